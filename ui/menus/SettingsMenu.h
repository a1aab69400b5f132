#pragma once
// The player's settings: a scrolling column of sections, each filling itself whenever the menu opens.
// The menu opens and closes as every menu does.

#include "ui/framework/MenuBase.h"

namespace Quillmere {

class ARModeSettings;
class AudioSettings;
class DebugSettings;
class HelpAndSocialSettings;
class NotificationSettings;
class TarnwickShelf;
class TermsOfServicePrivacySettings;
class UserSettings;

class SettingsMenu : public MenuBase {
public:
    static constexpr const char* ContentPath = "Container/BackingMask/ScrollView/Viewport/Content";

    // The sections; null when the template lacks one.
    Quillmere::UserSettings* UserSettings() const { return _userSettings; }
    Quillmere::HelpAndSocialSettings* HelpAndSocialSettings() const { return _helpAndSocialSettings; }
    Quillmere::ARModeSettings* ARModeSettings() const { return _arModeSettings; }
    Quillmere::NotificationSettings* NotificationSettings() const { return _notificationSettings; }
    Quillmere::AudioSettings* AudioSettings() const { return _audioSettings; }
    Quillmere::TarnwickShelf* TarnwickShelf() const { return _tarnwickShelf; }
    Quillmere::TermsOfServicePrivacySettings* TermsOfServicePrivacySettings() const { return _termsSettings; }
    Quillmere::DebugSettings* DebugSettings() const { return _debugSettings; }

protected:
    void Awake() override;

private:
    Quillmere::UserSettings* _userSettings = nullptr;
    Quillmere::HelpAndSocialSettings* _helpAndSocialSettings = nullptr;
    Quillmere::ARModeSettings* _arModeSettings = nullptr;
    Quillmere::NotificationSettings* _notificationSettings = nullptr;
    Quillmere::AudioSettings* _audioSettings = nullptr;
    Quillmere::TarnwickShelf* _tarnwickShelf = nullptr;
    Quillmere::TermsOfServicePrivacySettings* _termsSettings = nullptr;
    Quillmere::DebugSettings* _debugSettings = nullptr;
};

} // namespace Quillmere
