/*
 * Connects the help and social buttons of a settings page to web pages opened through the browser
 * service. The buttons are looked up on creation and again on enabling, and their clicks are
 * subscribed only between OnEnabled and OnDisabled. Each click reads its address from the global
 * settings, so Initialise must have run before a button can be used.
 */
#include "ui/menus/HelpAndSocialSettings.h"

#include "core/startup/GlobalSettings.h"
#include "engine/device/IBrowserLinks.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Quillmere {
namespace {

Engine::Button* FindButton(Engine::SceneObject& root, const char* name) {
    // A missing child and a child without a button both give null, which callers treat as an
    // absent button.
    Engine::SceneObject* found = root.FindChild(name);
    return found ? found->GetComponent<Engine::Button>() : nullptr;
}

} // namespace

void HelpAndSocialSettings::Initialise(LocalisationManager& localisationManager,
                                       SettingsManager& settingsManager, GameManager& gameManager,
                                       HelpshiftManager& helpshiftManager, GlobalSettings& globalSettings,
                                       Engine::IBrowserLinks& browserLinks) {
    // The base receives its own collaborators first; only the additional ones are kept here.
    SettingsBase::Initialise(localisationManager, settingsManager, gameManager);
    _helpshiftManager = &helpshiftManager;
    _globalSettings = &globalSettings;
    _browserLinks = &browserLinks;
}

void HelpAndSocialSettings::OnCreated() {
    SettingsBase::OnCreated();
    FindButtons();
}

void HelpAndSocialSettings::FindButtons() {
    // Only buttons still null are searched for, so a repeated call is cheap and can pick up one
    // that was absent earlier.
    if (!_helpButton) _helpButton = FindButton(GetSceneObject(), "HelpButton");
    if (!_facebookButton) _facebookButton = FindButton(GetSceneObject(), "FacebookButton");
    if (!_twitterButton) _twitterButton = FindButton(GetSceneObject(), "TwitterButton");
}

void HelpAndSocialSettings::OnEnabled() {
    FindButtons();
    // Assigning to the member keeps the subscription alive after this method; a button that was
    // not found is skipped, and the others still work.
    if (_helpButton) _help = _helpButton->OnClick.SubscribeScoped([this] { OpenHelpURL(); });
    if (_facebookButton)
        _facebook = _facebookButton->OnClick.SubscribeScoped([this] { OpenFacebookCommunity(); });
    if (_twitterButton)
        _twitter = _twitterButton->OnClick.SubscribeScoped([this] { OpenTwitterCommunity(); });
}

void HelpAndSocialSettings::OnDisabled() {
    // Dropping the subscriptions stops clicks from opening pages while the page is disabled; the
    // button pointers are kept for the next OnEnabled.
    _help.Reset();
    _facebook.Reset();
    _twitter.Reset();
}

void HelpAndSocialSettings::OpenHelpURL() {
    // The address is read at the click, so a change to the settings after Initialise takes effect.
    _browserLinks->OpenURL(_globalSettings->SupportPageURL);
}

void HelpAndSocialSettings::OpenFacebookCommunity() {
    _browserLinks->OpenURL(_globalSettings->FacebookPageURL);
}

void HelpAndSocialSettings::OpenTwitterCommunity() {
    _browserLinks->OpenURL(_globalSettings->TwitterPageURL);
}

} // namespace Quillmere
