#pragma once
// Port: implemented by SettingsManager (ui/framework); test double: Guests (NotificationsTest).
// The player's switch for local notifications, as the settings service keeps it.

namespace Quillmere {

class INotificationSettings {
public:
    virtual ~INotificationSettings() = default;
    virtual bool AllowNotifications() const = 0;
};

} // namespace Quillmere
