#pragma once
// The augmented-reality mode of the game: whether the device's AR check has finished, whether the device
// can do AR at all, and whether the game is in AR mode. Switching the mode saves the world, stores the
// setting and loads the main scene again, since the mode is fixed for the life of a scene.

#include <memory>

#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"

namespace Engine {
class IARTracking;
class SceneManager;
} // namespace Engine

namespace Quillmere {

class GameHelperManager;
class IWorldPersistence;
class PrioritizedStartManager;
class RoutineContainer;
class SettingsManager;

class ARManager : public IStartable {
public:
    static constexpr float SWITCH_DELAY = 1.0f; // seconds before a mode switch saves

    ARManager() = default;
    ~ARManager() override; // stops a check still running on the project-wide host
    ARManager(const ARManager&) = delete;
    ARManager& operator=(const ARManager&) = delete;

    // Injected: registers last of the ordered start.
    void Initialize(SettingsManager& settingsManager, RoutineContainer& routineEntity,
                    GameHelperManager& gameHelperManager, IWorldPersistence& persistenceManager,
                    PrioritizedStartManager& startManager, Engine::IARTracking& tracking,
                    Engine::SceneManager& sceneManager);

    // Starts the availability check on the project-wide host and ends at once, without waiting for it;
    // logs the session's state changes from then on.
    Engine::Routine DoPrioritizedStart() override;
    // Runs the platform's check until the session leaves none and checking availability.
    Engine::Routine DoWaitForARInitialization();

    // True once the availability check has finished.
    bool ARInitialized() const { return _arInitialized; }
    // True unless the check found AR unsupported; also true before it has finished.
    bool IsDeviceARCapable() const;
    // The player's stored AR-mode setting.
    bool IsARModeOn() const;

    // One second later saves the world; once the save has answered, stores the setting and loads the
    // main scene again. A request while one is pending is ignored; a save that fails stays with the
    // save's error handling and switches nothing until it succeeds.
    void EnableARMode(bool enable);

    // Raised once, when the availability check has finished.
    Engine::Event<>& OnARInitialized() { return _onARInitialized; }

private:
    void SaveAndSwitch(bool enable);

    Engine::Event<> _onARInitialized;
    bool _arInitialized = false;
    bool _switchPending = false;
    Engine::Handle<RoutineContainer> _routineEntity;
    Engine::RoutineId _check;
    SettingsManager* _settingsManager = nullptr;
    GameHelperManager* _gameHelperManager = nullptr;
    IWorldPersistence* _persistenceManager = nullptr;
    Engine::IARTracking* _tracking = nullptr;
    Engine::SceneManager* _sceneManager = nullptr;
    Engine::Subscription _stateLog;
};

} // namespace Quillmere
