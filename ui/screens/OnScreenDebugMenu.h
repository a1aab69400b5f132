#pragma once
// The developer overlay of the main scene: the frame rate and the time elapsed since the player record
// was built (clock advances count), with buttons to move the clock an hour on and to rebuild the tree.
// Active only in a debug build.

#include <cstdint>
#include <string>

#include "engine/base/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Quillmere {

class ARControllerDesktop;
class GameTreeManager;
class GlobalSettings;
class IARController;
class SettingsManager;
class TimeManager;
class UIManager;
class WorldManager;

class OnScreenDebugMenu : public Engine::Component {
public:
    static constexpr float updateRate = 4.0f; // frame-rate measurements a second

    // Injected; deactivates the overlay outside a debug build.
    void Initialise(SettingsManager& settingsManager, GameTreeManager& gameTreeManager, UIManager& uiManager,
                    TimeManager& timeManager, WorldManager& worldManager, GlobalSettings& globalSettings,
                    IARController& arController);

    void AdvanceTime();
    void ReloadTree();
    float GetFPS() const { return _fps; }
    // The overlay's text for a frame rate and the seconds elapsed.
    static std::string ElapsedText(float fps, std::int64_t elapsedSeconds);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Routine ElapsedTime();

    SettingsManager* _settingsManager = nullptr;
    GameTreeManager* _gameTreeManager = nullptr;
    TimeManager* _timeManager = nullptr;
    WorldManager* _worldManager = nullptr;
    ARControllerDesktop* _desktopController = nullptr; // only when the bound controller is the desktop one
    Engine::Text* _elapsedTime = nullptr;
    Engine::Subscription _advance, _reload;
    int _frames = 0;
    float _accumulated = 0.0f;
    float _fps = 0.0f;
    std::int64_t _origin = 0;
};

} // namespace Quillmere
