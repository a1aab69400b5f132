#pragma once
// The settings' help and community buttons, each opening its page of the build's settings in the
// device's browser.

#include "engine/base/Event.h"
#include "ui/menus/SettingsBase.h"

namespace Engine {
class Button;
class IBrowserLinks;
} // namespace Engine

namespace Quillmere {

class GlobalSettings;
class HelpshiftManager;

class HelpAndSocialSettings : public SettingsBase {
public:
    void Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                    GameManager& gameManager, HelpshiftManager& helpshiftManager,
                    GlobalSettings& globalSettings, Engine::IBrowserLinks& browserLinks);

    void OpenHelpURL();
    void OpenFacebookCommunity();
    void OpenTwitterCommunity();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void FindButtons();

    HelpshiftManager* _helpshiftManager = nullptr; // the support desk; the section opens pages only
    GlobalSettings* _globalSettings = nullptr;
    Engine::IBrowserLinks* _browserLinks = nullptr;
    Engine::Button* _helpButton = nullptr;
    Engine::Button* _facebookButton = nullptr;
    Engine::Button* _twitterButton = nullptr;
    Engine::Subscription _help, _facebook, _twitter;
};

} // namespace Quillmere
