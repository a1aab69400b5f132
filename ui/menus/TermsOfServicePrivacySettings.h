#pragma once
// The settings' terms-of-service and privacy-policy buttons, each opening its page of the build's
// settings in the device's browser.

#include "engine/base/Event.h"
#include "ui/menus/SettingsBase.h"

namespace Engine {
class Button;
class IBrowserLinks;
} // namespace Engine

namespace Quillmere {

class GlobalSettings;

class TermsOfServicePrivacySettings : public SettingsBase {
public:
    void Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                    GameManager& gameManager, GlobalSettings& globalSettings,
                    Engine::IBrowserLinks& browserLinks);

    void OpenTermsOfServiceWebsite();
    void OpenPrivacyPolicyWebsite();

protected:
    // This section has no subheading.
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    GlobalSettings* _globalSettings = nullptr;
    Engine::IBrowserLinks* _browserLinks = nullptr;
    Engine::Button* _termsButton = nullptr;
    Engine::Button* _privacyButton = nullptr;
    Engine::Subscription _terms, _privacy;
};

} // namespace Quillmere
