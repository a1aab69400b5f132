#pragma once
// Port: implemented by SettingsManager (ui/framework); test double: Volumes (AudioManagerTest).
// The player's four audio volumes (0 to 1 each), as the settings service keeps them.

namespace Quillmere {

class IVolumeSettings {
public:
    virtual ~IVolumeSettings() = default;

    virtual float GetMusicVolume() const = 0;
    virtual float GetSFXVolume() const = 0;
    virtual float GetBirdVolume() const = 0;
    virtual float GetAmbienceVolume() const = 0;
};

} // namespace Quillmere
