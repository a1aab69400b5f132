/*
 * Connects two settings buttons to web pages. The buttons are found once on creation, their taps
 * are subscribed while the section is enabled, and each tap passes an address from the global
 * settings to the browser service. Initialise must run before a tap, since both openers use its
 * pointers unchecked.
 */
#include "ui/menus/TermsOfServicePrivacySettings.h"

#include "core/startup/GlobalSettings.h"
#include "engine/device/IBrowserLinks.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Quillmere {

void TermsOfServicePrivacySettings::Initialise(LocalisationManager& localisationManager,
                                               SettingsManager& settingsManager, GameManager& gameManager,
                                               GlobalSettings& globalSettings,
                                               Engine::IBrowserLinks& browserLinks) {
    SettingsBase::Initialise(localisationManager, settingsManager, gameManager);
    _globalSettings = &globalSettings;
    _browserLinks = &browserLinks;
}

void TermsOfServicePrivacySettings::OnCreated() {
    // A missing child or Button component leaves the pointer null, and OnEnabled then skips that
    // button.
    if (Engine::SceneObject* terms = GetSceneObject().FindChild("TermsOfServiceButton"))
        _termsButton = terms->GetComponent<Engine::Button>();
    if (Engine::SceneObject* privacy = GetSceneObject().FindChild("PrivacyPolicyButton"))
        _privacyButton = privacy->GetComponent<Engine::Button>();
}

void TermsOfServicePrivacySettings::OnEnabled() {
    if (_termsButton) _terms = _termsButton->OnClick.SubscribeScoped([this] { OpenTermsOfServiceWebsite(); });
    if (_privacyButton)
        _privacy = _privacyButton->OnClick.SubscribeScoped([this] { OpenPrivacyPolicyWebsite(); });
}

// Releasing the subscriptions stops taps while the section is closed; OnEnabled makes new ones.
void TermsOfServicePrivacySettings::OnDisabled() {
    _terms.Reset();
    _privacy.Reset();
}

// The address is read at each tap, so a later change to the settings takes effect without
// subscribing again.
void TermsOfServicePrivacySettings::OpenTermsOfServiceWebsite() {
    _browserLinks->OpenURL(_globalSettings->TermsOfServiceURL);
}

void TermsOfServicePrivacySettings::OpenPrivacyPolicyWebsite() {
    _browserLinks->OpenURL(_globalSettings->PrivacyPolicyURL);
}

} // namespace Quillmere
