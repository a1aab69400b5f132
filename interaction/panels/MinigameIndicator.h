#pragma once
// The minigame marker of the main scene: it stands on a piece of furniture for a while when a minigame
// is ready, swallows a tap on it, and announces the end of every minigame with a random win or lose
// text in the minigame banner. Its object starts inactive; a NonARFocusObject beside it never asks the
// camera to focus.

#include "engine/base/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "world/entities/IInteractable.h"
#include "world/minigames/MinigameType.h"

namespace Quillmere {

class EffectsManager;
class FurnitureEntity;
class FurnitureEntityManager;
class LocalisationManager;
class MinigameManager;

class MinigameIndicator : public Engine::Component, public IInteractable {
public:
    static constexpr float SHOW_DURATION = 15.0f; // seconds the marker stands before it hides
    static constexpr int WIN_TEXT_COUNT = 7;      // "GAME_WIN_TEXT_POOL_01".."07"
    static constexpr int LOSE_TEXT_COUNT = 6;     // "GAME_LOSE_TEXT_POOL_01".."06"
    static constexpr const char* WIN_TEXT_PREFIX = "GAME_WIN_TEXT_POOL_0";
    static constexpr const char* LOSE_TEXT_PREFIX = "GAME_LOSE_TEXT_POOL_0";

    // Injected: follows the minigames' readiness and results.
    void Initialize(MinigameManager& minigameManager, FurnitureEntityManager& furnitureEntityManager,
                    EffectsManager& effectsManager, LocalisationManager& localisationManager);

    // Consumes the tap, nothing else.
    bool Interact() override { return true; }

    // False while shown already, or with no furniture given and none registered; otherwise stands on
    // the furniture's first attach point (a random piece's when none is given) for SHOW_DURATION.
    bool Show(FurnitureEntity* furniture);
    // Deactivates the marker, which ends its countdown.
    void Hide();
    void HandleOnMinigameReady() { Show(nullptr); }
    void HandleOnMinigameResult(MinigameType type, bool win);

private:
    Engine::Routine Countdown();

    MinigameManager* _minigameManager = nullptr;
    FurnitureEntityManager* _furnitureEntityManager = nullptr;
    EffectsManager* _effectsManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    Engine::Subscription _ready;
    Engine::Subscription _result;
};

} // namespace Quillmere
