/*
 * Runs the AR availability check as a routine on a shared host and switches the AR mode by way of
 * a save and a scene reload. Initialize must come first, since it stores the collaborators and
 * queues this object for the ordered start, which launches the check. A mode switch passes through
 * a delay, then the save, then the setting, and ends with the scene load.
 */
#include "interaction/ar/ARManager.h"

#include <string>

#include "core/services/PrioritizedStartManager.h"
#include "core/services/RoutineContainer.h"
#include "core/services/StartOrder.h"
#include "core/startup/GameHelperManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/IWorldPersistence.h"
#include "engine/base/Log.h"
#include "engine/device/ar/IARTracking.h"
#include "engine/scene/SceneManager.h"
#include "ui/framework/SettingsManager.h"

namespace Quillmere {

using Engine::ARSessionState;
using Engine::ARSessionStateName;

void ARManager::Initialize(SettingsManager& settingsManager, RoutineContainer& routineEntity,
                           GameHelperManager& gameHelperManager, IWorldPersistence& persistenceManager,
                           PrioritizedStartManager& startManager, Engine::IARTracking& tracking,
                           Engine::SceneManager& sceneManager) {
    _settingsManager = &settingsManager;
    _routineEntity = Engine::Handle<RoutineContainer>(&routineEntity);
    _gameHelperManager = &gameHelperManager;
    _persistenceManager = &persistenceManager;
    _tracking = &tracking;
    _sceneManager = &sceneManager;
    startManager.RegisterForInitWithPriority(*this, StartOrder::SoLast);
}

ARManager::~ARManager() {
    // The routine works on this object's members but runs on a host with its own lifetime, so it
    // must not outlast this object. The handle is tested because the host may already be gone.
    if (_routineEntity && _check) _routineEntity->StopRoutine(_check);
}

Engine::Routine ARManager::DoPrioritizedStart() {
    _check = _routineEntity->StartRoutine(DoWaitForARInitialization());
    _stateLog = _tracking->OnStateChanged.SubscribeScoped([](ARSessionState state) {
        Engine::Log::Info(std::string("ARSession state changed to ") + ARSessionStateName(state));
    });
    return {}; // the parts that start after this one need not wait for the check
}

Engine::Routine ARManager::DoWaitForARInitialization() {
    Engine::Log::Info("Checking AR availability");
    while (true) {
        const ARSessionState state = _tracking->State();
        // Unsupported also ends the loop: a finished check means the answer is known, not that AR
        // is available.
        if (state != ARSessionState::None && state != ARSessionState::CheckingAvailability) {
            Engine::Log::Info(std::string("AR check complete status = ") + ARSessionStateName(state));
            // Set before the event, so a listener that asks IsDeviceARCapable gets the checked
            // answer instead of the provisional true.
            _arInitialized = true;
            _onARInitialized.Raise();
            co_return;
        }
        Engine::Log::Info(std::string("AR checking availability. Status = ") + ARSessionStateName(state));
        // The state is read again after each wait, so a check that ends without settling it is
        // simply run again.
        co_await _tracking->CheckAvailability();
    }
}

bool ARManager::IsDeviceARCapable() const {
    return !_arInitialized || _tracking->State() != ARSessionState::Unsupported;
}

bool ARManager::IsARModeOn() const {
    return _settingsManager && _settingsManager->EnableARMode();
}

void ARManager::EnableARMode(bool enable) {
    if (_switchPending) {
        Engine::Log::Info("A switch of the AR mode is under way: this one is ignored");
        return;
    }
    _switchPending = true;
    Engine::Log::Info(std::string("EnableARMode ") + (enable ? "true" : "false"));
    _gameHelperManager->CallActionAfterDelay([this, enable] { SaveAndSwitch(enable); }, SWITCH_DELAY);
}

void ARManager::SaveAndSwitch(bool enable) {
    // The new scene must load the world as it is now: store and reload only once the save has landed.
    std::weak_ptr<const void> alive = StartLifetime();
    _persistenceManager->SaveGame([this, alive, enable] {
        // The save can answer after this object is destroyed; the expired token then stops the
        // callback before it touches a member.
        if (alive.expired()) return;
        // Stored before the load, so that the new scene reads the new mode.
        _settingsManager->SetEnableARMode(enable);
        _sceneManager->LoadScene(GameLoadManager::MAIN_SCENE_NAME);
    });
}

} // namespace Quillmere
