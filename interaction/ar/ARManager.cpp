#include "interaction/ar/ARManager.h"

#include <string>

#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "engine/base/Log.h"
#include "ui/framework/SettingsManager.h"

namespace Quillmere {

void ARManager::Initialize(SettingsManager& settingsManager, PrioritizedStartManager& startManager) {
    _settingsManager = &settingsManager;
    startManager.RegisterForInitWithPriority(*this, StartOrder::SoLast);
}

Engine::Routine ARManager::DoPrioritizedStart() {
    Engine::Log::Info("Checking AR availability");
    CompleteAvailabilityCheck(false); // no AR tracking on this machine
    return {};
}

void ARManager::CompleteAvailabilityCheck(bool deviceCapable) {
    if (_arInitialized) return;
    _deviceCapable = deviceCapable;
    Engine::Log::Info(std::string("AR check complete status = ") + (deviceCapable ? "Ready" : "Unsupported"));
    _arInitialized = true;
    _onARInitialized.Raise();
}

bool ARManager::IsARModeOn() const {
    return _settingsManager && _settingsManager->EnableARMode();
}

void ARManager::EnableARMode(bool enable) {
    Engine::Log::Info(std::string("EnableARMode ") + (enable ? "true" : "false"));
    if (_settingsManager) _settingsManager->SetEnableARMode(enable);
}

} // namespace Quillmere
