#pragma once
// The settings' notification toggle: shows the stored choice; turning it off also cancels every
// scheduled notification.

#include "engine/base/Event.h"
#include "ui/menus/SettingsBase.h"

namespace Engine {
class Toggle;
}

namespace Quillmere {

class NotificationsManager;

class NotificationSettings : public SettingsBase {
public:
    static constexpr const char* TogglePath = "AllowNotifications";
    static constexpr const char* ToggleTextPath = "AllowNotifications/AllowNotificationsText";

    void Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                    GameManager& gameManager, NotificationsManager& notificationsManager);

    void AllowNotifications(bool enable);
    Engine::Toggle* Toggle() const { return _toggle; }

protected:
    // Binds the toggle's change to AllowNotifications once.
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override {}

private:
    NotificationsManager* _notificationsManager = nullptr;
    Engine::Toggle* _toggle = nullptr;
    Engine::Text* _toggleText = nullptr;
    Engine::Subscription _changed;
};

} // namespace Quillmere
