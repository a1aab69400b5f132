#pragma once
// Opens a minigame over the main scene: loads the minigame's scene additively (its container falls
// back to the main scene's, and it unloads with the main scene), shows the scene's minigame panel,
// reports the panel's result to the game and unloads the scene once the panel has hidden. One minigame
// at a time. It also stamps the time of the last result for a cooldown that nothing consults yet.

#include <cstdint>
#include <functional>
#include <memory>

#include "core/services/TickableManager.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/SceneManager.h"
#include "world/minigames/MinigameType.h"

namespace Quillmere {

class BirdEntity;
class MinigameBase;
class PrioritizedStartManager;

class MinigameManager : public TickableManager {
public:
    static constexpr std::int64_t Cooldown = 120; // seconds

    // Injected: registers for the ordered start.
    void Initialize(PrioritizedStartManager& startManager, Engine::SceneManager& sceneManager);

    // Opening and closing. Show loads the type's scene and shows its panel once the panel is
    // initialised; `onWin` runs after OnMinigameResult of a win. While another minigame loads, shows or
    // unloads, Show refuses with a warning and answers false. Hide hides the current panel, which then
    // unloads its scene.
    bool Show(MinigameType type, std::function<void()> onWin);
    void Hide();
    // A minigame panel is current and not yet gone with its scene.
    bool MinigameInProgress() const { return static_cast<bool>(_currentMinigame); }

    // The cooldown, in game-clock seconds: before any result SpentCooldown is 120 and
    // CooldownRemaining 0; CooldownRemaining goes negative once the cooldown has passed.
    std::int64_t SpentCooldown() const;
    std::int64_t CooldownRemaining() const { return Cooldown - SpentCooldown(); }
    bool CanStartMinigame() const { return false; }
    // A guest's cooldown changes nothing here: minigames keep their own.
    void HandleOnBirdBeginCooldown(BirdEntity& /*bird*/) {}

    Engine::Event<MinigameType, bool> OnMinigameResult; // (type, won): the first result of a showing
    Engine::Event<> OnMinigameReady;                    // never raised yet

protected:
    void DoTick() override {}

private:
    enum class State { Idle, Loading, Showing, Unloading };

    void HandleOnSceneLoaded();
    void HandleOnMinigameWon();
    void HandleOnMinigameLost();
    void HandleOnMinigameHidden();
    // Stamps the time and raises the result; false for a result after the first of a showing.
    bool ReportResult(bool won);
    void UnloadScene();

    Engine::SceneManager* _sceneManager = nullptr;
    State _state = State::Idle;
    MinigameType _currentMinigameType = MinigameType::Cleaning;
    std::shared_ptr<Engine::SceneManager::LoadOperation> _minigameSceneLoading;
    Engine::Handle<MinigameBase> _currentMinigame;
    // Game-clock seconds of the last result; not saved. Mutable: a reading pulls it back to a clock set back.
    mutable std::int64_t _lastMinigameTime = -1;
    std::function<void()> _onWin;
    bool _resultReported = false;
    Engine::Subscription _loaded, _won, _lost, _hidden;
    std::shared_ptr<MinigameManager*> _self =
        std::make_shared<MinigameManager*>(this); // for the unload's callback
};

} // namespace Quillmere
