/*
 * Fills a language drop-down, preselects the device's current language and writes the player's
 * choice to the global settings.
 */
#include "ui/menus/LanguageSettings.h"

#include "core/content/LocalisationManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "platform/DeviceManager.h"
#include "platform/IGlobalSettings.h"

namespace Quillmere {

// Filled at injection: the options need the text table, which the container hands over here.
void LanguageSettings::Initialise(Tarnwick::IGlobalSettings& globalSettings,
                                  Tarnwick::DeviceManager& deviceManager,
                                  LocalisationManager& localisationManager) {
    _globalSettings = &globalSettings;
    _localisationManager = &localisationManager;
    _dropdown = GetSceneObject().GetComponent<Engine::Dropdown>();
    // Without a drop-down on this object nothing is subscribed.
    if (!_dropdown) return;
    // Cleared first so that a repeated call does not double the entries; the options must be in
    // place before an index into them is selected.
    _dropdown->ClearOptions();
    _dropdown->AddOptions(localisationManager.GetAvailableLanguages());
    // Set without notifying, so preselection is not taken for a choice by the player, which would
    // turn the language override on.
    _dropdown->SetValueWithoutNotify(
        localisationManager.GetLanguageIndexForDropdown(deviceManager.GetCurrentLanguage()));
    _changed = _dropdown->OnValueChanged.SubscribeScoped([this](int index) { DropdownValueChanged(index); });
}

void LanguageSettings::DropdownValueChanged(int index) {
    _globalSettings->SetOverrideLanguage(true);
    _globalSettings->SetLanguage(_localisationManager->GetSystemLanguageForDropdownIndex(index));
}

} // namespace Quillmere
