// Least form: reads the record on first use and answers from it; the settings panel that changes and saves it
// comes later, completing it in place.
#pragma once
// The player's device settings ("SettingsInstance.json") as the game reads them: AR mode, the
// notification switch and the volumes.

#include "core/data/SettingsData.h"
#include "core/ports/INotificationSettings.h"
#include "core/ports/IVolumeSettings.h"

namespace Quillmere {

class SettingsManager : public IVolumeSettings, public INotificationSettings {
public:
    bool EnableARMode() const { return Settings().EnableARMode; }
    // Any of the three visitor and watering switches allows local notifications.
    bool AllowNotifications() const override;

    float GetMusicVolume() const override { return Settings().MusicVolumeValue; }
    float GetSFXVolume() const override { return Settings().SFXVolumeValue; }
    float GetBirdVolume() const override { return Settings().BirdVolumeValue; }
    float GetAmbienceVolume() const override { return Settings().AmbienceVolumeValue; }

private:
    const SettingsData& Settings() const;

    mutable SettingsData _settings;
    mutable bool _loaded = false;
};

} // namespace Quillmere
