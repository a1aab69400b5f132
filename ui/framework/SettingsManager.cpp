/*
 * Keeps the settings record in memory and writes changes back along two paths. Each setter names
 * its field by a member pointer and passes it to SetSwitch or SetVolume, which both reach the
 * record through Settings(), so it is loaded before it is changed. _savingState marks the one
 * delayed save that may be waiting.
 */
#include "ui/framework/SettingsManager.h"

namespace Quillmere {

void SettingsManager::Initialise(RoutineContainer& routineContainer) {
    _routineContainer = &routineContainer;
}

SettingsManager::~SettingsManager() {
    // The delayed save must not run on a manager that is gone.
    if (_savingState && _routineContainer) _routineContainer->StopRoutine(_save);
}

SettingsData& SettingsManager::Settings() const {
    if (!_loaded) {
        _settingsData.LoadState(); // a missing or unreadable file leaves the defaults
        _loaded = true;
    }
    return _settingsData;
}

void SettingsManager::SetSwitch(bool SettingsData::*field, bool value) {
    // Without the load in Settings(), the first later read would overwrite this value with the
    // stored one.
    Settings().*field = value;
    _settingsData.SaveState();
}

void SettingsManager::SetVolume(float SettingsData::*field, float value) {
    Settings().*field = value;
    // A waiting save picks this value up too: of changes at 0, 0.04 and 0.08 s, the first starts
    // the wait and one write covers all three. Without a routine host the value stays in memory
    // until some later save.
    if (_savingState || !_routineContainer) return;
    _savingState = true;
    _save = _routineContainer->StartRoutine(DelayedSave());
}

Engine::Routine SettingsManager::DelayedSave() {
    co_await Engine::WaitForSeconds{0.1f};
    _settingsData.SaveState(); // every value stored meanwhile
    _savingState = false;
}

void SettingsManager::SetEnableARMode(bool value) {
    SetSwitch(&SettingsData::EnableARMode, value);
}
void SettingsManager::SetAllowNotifications(bool value) {
    SetSwitch(&SettingsData::AllowNewVisitorNotification, value);
}
void SettingsManager::SetAllowOldVisitorNotifications(bool value) {
    SetSwitch(&SettingsData::AllowOldVisitorNotification, value);
}
void SettingsManager::SetAllowWaterTreeNotifications(bool value) {
    SetSwitch(&SettingsData::AllowWaterTreeNotification, value);
}
void SettingsManager::SetSFXVolumeValue(float value) {
    SetVolume(&SettingsData::SFXVolumeValue, value);
}
void SettingsManager::SetMusicVolumeValue(float value) {
    SetVolume(&SettingsData::MusicVolumeValue, value);
}
void SettingsManager::SetBirdVolume(float value) {
    SetVolume(&SettingsData::BirdVolumeValue, value);
}
void SettingsManager::SetAmbienceVolume(float value) {
    SetVolume(&SettingsData::AmbienceVolumeValue, value);
}

} // namespace Quillmere
