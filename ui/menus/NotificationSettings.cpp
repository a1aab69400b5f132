/*
 * Links the notification toggle to the stored setting in both directions. OnCreated finds the
 * toggle and subscribes to its changes, OnEnabled copies the stored choice into it, and a change
 * by the player goes through AllowNotifications to the settings manager.
 */
#include "ui/menus/NotificationSettings.h"

#include "core/services/NotificationsManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/framework/SettingsManager.h"

namespace Quillmere {

void NotificationSettings::Initialise(LocalisationManager& localisationManager,
                                      SettingsManager& settingsManager, GameManager& gameManager,
                                      NotificationsManager& notificationsManager) {
    SettingsBase::Initialise(localisationManager, settingsManager, gameManager);
    _notificationsManager = &notificationsManager;
}

void NotificationSettings::OnCreated() {
    SettingsBase::OnCreated();
    if (Engine::SceneObject* toggle = GetSceneObject().FindChild(TogglePath))
        _toggle = toggle->GetComponent<Engine::Toggle>();
    if (Engine::SceneObject* text = GetSceneObject().FindChild(ToggleTextPath))
        _toggleText = text->GetComponent<Engine::Text>();
    if (_toggle)
        _changed = _toggle->OnValueChanged.SubscribeScoped([this](bool on) { AllowNotifications(on); });
}

void NotificationSettings::OnEnabled() {
    // Set without notifying, because a notification would run AllowNotifications, writing the
    // value just read back to the settings and, when it is off, clearing the notifications again.
    if (_toggle) _toggle->SetIsOnWithoutNotify(_settingsManager->AllowNotifications());
}

void NotificationSettings::AllowNotifications(bool enable) {
    _settingsManager->SetAllowNotifications(enable);
    // Turning the setting on only stores the choice; nothing is scheduled here.
    if (!enable) _notificationsManager->ClearAllNotifications();
}

} // namespace Quillmere
