#include "ui/framework/SettingsManager.h"

namespace Quillmere {

bool SettingsManager::AllowNotifications() const {
    const SettingsData& settings = Settings();
    return settings.AllowNewVisitorNotification || settings.AllowOldVisitorNotification ||
           settings.AllowWaterTreeNotification;
}

const SettingsData& SettingsManager::Settings() const {
    if (!_loaded) {
        _settings.LoadState(); // a missing or unreadable file leaves the defaults
        _loaded = true;
    }
    return _settings;
}

} // namespace Quillmere
