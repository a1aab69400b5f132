#pragma once
// The device settings ("SettingsInstance.json"): AR mode, notification switches and the four volumes.

#include "engine/io/JsonRecord.h"

namespace Quillmere {

struct SettingsData {
    bool DataValid = true; // false blocks saving
    bool EnableARMode = false;
    bool AllowNewVisitorNotification = false;
    bool AllowOldVisitorNotification = false;
    bool AllowWaterTreeNotification = false;
    float SFXVolumeValue = 0.8f; // each 0 to 1
    float MusicVolumeValue = 0.8f;
    float BirdVolumeValue = 0.8f;
    float AmbienceVolumeValue = 0.8f;

    // Saving and loading in the persistent data folder. An invalid record refuses to save; an unreadable
    // file is kept aside and the settings start from defaults, so the next save works.
    bool SaveState();
    bool LoadState();

    ROOSTEL_RECORD(SettingsData, DataValid, EnableARMode, AllowNewVisitorNotification,
                   AllowOldVisitorNotification, AllowWaterTreeNotification, SFXVolumeValue, MusicVolumeValue,
                   BirdVolumeValue, AmbienceVolumeValue)
};

} // namespace Quillmere
