/*
 * Looks up the menu's sections once on waking and keeps plain pointers to them for the accessors,
 * which give null until then.
 */
#include "ui/menus/SettingsMenu.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "ui/menus/ARModeSettings.h"
#include "ui/menus/AudioSettings.h"
#include "ui/menus/DebugSettings.h"
#include "ui/menus/HelpAndSocialSettings.h"
#include "ui/menus/NotificationSettings.h"
#include "ui/menus/TarnwickShelf.h"
#include "ui/menus/TermsOfServicePrivacySettings.h"
#include "ui/menus/UserSettings.h"

namespace Quillmere {
namespace {

// Joins the content path and the section's name, so "ARMode" is sought at
// "Container/BackingMask/ScrollView/Viewport/Content/ARMode". A missing child or component gives
// null.
template <class T> T* Section(const Engine::SceneObject& menu, const char* name) {
    Engine::SceneObject* found = menu.FindChild(std::string(SettingsMenu::ContentPath) + "/" + name);
    return found ? found->GetComponent<T>() : nullptr;
}

} // namespace

void SettingsMenu::Awake() {
    const Engine::SceneObject& self = GetSceneObject();
    // The namespace prefix is needed: inside SettingsMenu the bare name UserSettings means the
    // accessor method, not the class. The same holds for the sections below.
    _userSettings = Section<Quillmere::UserSettings>(self, "UserSettings");
    _helpAndSocialSettings = Section<Quillmere::HelpAndSocialSettings>(self, "HelpAndSocial");
    _arModeSettings = Section<Quillmere::ARModeSettings>(self, "ARMode");
    _notificationSettings = Section<Quillmere::NotificationSettings>(self, "NotificationSettings");
    _audioSettings = Section<Quillmere::AudioSettings>(self, "AudioSettings");
    _tarnwickShelf = Section<Quillmere::TarnwickShelf>(self, "TarnwickShelf");
    _termsSettings = Section<Quillmere::TermsOfServicePrivacySettings>(self, "TermsOfServicePrivacy");
    _debugSettings = Section<Quillmere::DebugSettings>(self, "DebugSettings");
}

} // namespace Quillmere
