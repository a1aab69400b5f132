#pragma once
// The player's device settings ("SettingsInstance.json"), shared by both scenes: AR mode, three
// notification switches and four volumes. The record is read on first use. Switches are saved at
// once; volumes, which change in runs while a slider is dragged, are saved once, 0.1 s after the first
// change of a run.

#include "core/data/SettingsData.h"
#include "core/ports/INotificationSettings.h"
#include "core/ports/IVolumeSettings.h"
#include "core/services/RoutineContainer.h"
#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"

namespace Quillmere {

class SettingsManager : public IVolumeSettings, public INotificationSettings {
public:
    // Injected: the delayed save runs on the shared routine host.
    void Initialise(RoutineContainer& routineContainer);
    ~SettingsManager() override;

    bool EnableARMode() const { return Settings().EnableARMode; }
    void SetEnableARMode(bool value);
    // The new-visitor switch: the one that allows local notifications.
    bool AllowNotifications() const override { return Settings().AllowNewVisitorNotification; }
    void SetAllowNotifications(bool value);
    bool AllowOldVisitorNotifications() const { return Settings().AllowOldVisitorNotification; }
    void SetAllowOldVisitorNotifications(bool value);
    bool AllowWaterTreeNotifications() const { return Settings().AllowWaterTreeNotification; }
    void SetAllowWaterTreeNotifications(bool value);

    float SFXVolumeValue() const { return Settings().SFXVolumeValue; }
    void SetSFXVolumeValue(float value);
    float MusicVolumeValue() const { return Settings().MusicVolumeValue; }
    void SetMusicVolumeValue(float value);
    float BirdVolume() const { return Settings().BirdVolumeValue; }
    void SetBirdVolume(float value);
    float AmbienceVolume() const { return Settings().AmbienceVolumeValue; }
    void SetAmbienceVolume(float value);

    float GetMusicVolume() const override { return MusicVolumeValue(); }
    float GetSFXVolume() const override { return SFXVolumeValue(); }
    float GetBirdVolume() const override { return BirdVolume(); }
    float GetAmbienceVolume() const override { return AmbienceVolume(); }

private:
    SettingsData& Settings() const;
    void SetSwitch(bool SettingsData::*field, bool value);
    void SetVolume(float SettingsData::*field, float value);
    Engine::Routine DelayedSave();

    Engine::Handle<RoutineContainer> _routineContainer;
    mutable SettingsData _settingsData;
    mutable bool _loaded = false;
    bool _savingState = false;
    Engine::RoutineId _save;
};

} // namespace Quillmere
