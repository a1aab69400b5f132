/*
 * Connects the login buttons, the privacy dialog and the account list to the load manager.
 * Initialise gives each button its code and subscribes to the start-up events; OnStarted then
 * begins the load sequence, whose events decide what shows. Initialise therefore has to come
 * first, or OnStarted would have no services and the events no listener. Presses return through
 * ButtonPress, and each change of the button rows goes through ShowButtons.
 */
#include "core/login/LoginSceneManager.h"

#include "core/login/AccountSelectionPanel.h"
#include "core/login/ModalDialogueGDPR.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace Quillmere {

void LoginSceneManager::Initialise(AnalyticsManager& analyticsManager, GameLoginManager& loginManager,
                                   GameLoadManager& gameLoadManager,
                                   AccountSelectionPanel& accountSelectionPanel,
                                   SplashScreenLoader& splashScreenLoader, AudioManager& audioManager,
                                   Engine::SceneManager& sceneManager) {
    _analyticsManager = &analyticsManager;
    _gameLoadManager = &gameLoadManager;
    _accountSelectionPanel = &accountSelectionPanel;
    _splashScreenLoader = &splashScreenLoader;
    _audioManager = &audioManager;
    _sceneManager = &sceneManager;

    // The scene is injected before its objects are switched on, so "active" is each object's own flag
    // from the button up to this object.
    for (Engine::Button* button : GetSceneObject().GetComponentsInChildren<Engine::Button>(true)) {
        // A single switched-off object on the way up leaves the button out. Codes are positions
        // among the buttons that pass, so leaving one out moves the later ones down: with the
        // second button off, the third would get code 1, BUTTON_LOGIN.
        bool active = true;
        for (const Engine::SceneObject* object = &button->GetSceneObject();
             active && object != &GetSceneObject(); object = object->GetParent())
            active = object->IsActiveSelf();
        if (active) _loginButtons.push_back(button);
    }
    for (std::size_t code = 0; code < _loginButtons.size(); ++code) {
        // The code is captured by value, since the loop variable has moved on by the time a click
        // arrives.
        _subscriptions.push_back(_loginButtons[code]->OnClick.SubscribeScoped(
            [this, code] { ButtonPress(static_cast<int>(code)); }));
    }
    if (Engine::SceneObject* parent = GetSceneObject().GetParent()) {
        if (Engine::SceneObject* dialog = parent->FindChild("GDPRPrivacyPanel")) {
            _modalDialogueGDPR = dialog->GetComponent<ModalDialogueGDPR>();
            dialog->SetActive(false);
        }
    }
    _subscriptions.push_back(gameLoadManager.OnGDPRAcceptanceRequired.SubscribeScoped(
        [this](const Tarnwick::GDPRAcceptanceRequiredEventArgs& e) {
            HandleGDPRAcceptance(e.OnGDPRAcceptance);
        }));
    _subscriptions.push_back(
        gameLoadManager.OnAccountsFoundForDevice.SubscribeScoped([this] { ShowMainButtons(); }));
    _subscriptions.push_back(loginManager.OnFacebookLoginCancelled.SubscribeScoped(
        [this](const void*, const Tarnwick::EventArgs&) { ShowMainButtons(); }));
    // Has to follow the collection above: ShowButtons works on _loginButtons, which would still be
    // empty before the loop and hide nothing.
    DisableAllButtons();
}

void LoginSceneManager::OnStarted() {
    _splashScreenLoader->StartAnimation();
    _gameLoadManager->StartGameLoadSequence();
    _analyticsManager->SendOpenMenuEvent("Login");
    _audioManager->StartGameLoginAudio();
}

void LoginSceneManager::ButtonPress(int buttonType) {
    switch (buttonType) {
    case BUTTON_NEW_GAME:
        _gameLoadManager->StartNewGame();
        break;
    case BUTTON_LOGIN:
        ShowLoginButtons();
        break;
    case BUTTON_FACEBOOK:
        _gameLoadManager->StartFacebookGame();
        break;
    case BUTTON_RECOVER:
        // The login row is not switched off here, so it is still in place when the account list
        // closes.
        _accountSelectionPanel->Show(true);
        break;
    case BUTTON_BACK:
        ShowMainButtons();
        break;
    // A button beyond the five known ones, such as code 5, is subscribed like the others, but its
    // press ends here.
    default:
        break;
    }
}

// Sets every button, not just the listed ones, so changing rows needs no hiding step first. With
// five buttons, {0, 1} gives on, on, off, off, off, and an empty list turns all off.
void LoginSceneManager::ShowButtons(std::initializer_list<int> shown) {
    for (std::size_t code = 0; code < _loginButtons.size(); ++code) {
        const bool show = std::find(shown.begin(), shown.end(), static_cast<int>(code)) != shown.end();
        _loginButtons[code]->GetSceneObject().SetActive(show);
    }
}

void LoginSceneManager::ShowMainButtons() {
    ShowButtons({BUTTON_NEW_GAME, BUTTON_LOGIN});
}
void LoginSceneManager::ShowLoginButtons() {
    ShowButtons({BUTTON_FACEBOOK, BUTTON_RECOVER, BUTTON_BACK});
}
void LoginSceneManager::DisableAllButtons() {
    ShowButtons({});
}

void LoginSceneManager::HandleGDPRAcceptance(const std::function<void()>& onAccept) {
    // Keeps a choice from being pressed behind the dialog. Accepting does not itself bring the
    // buttons back here; the accounts-found event or a cancelled Facebook login shows the main row
    // again.
    DisableAllButtons();
    if (_modalDialogueGDPR) _modalDialogueGDPR->ShowGDPRWindow(onAccept);
}

void LoginSceneManager::LoadMainScene() {
    _sceneManager->LoadSceneAfterActive();
}

bool LoginSceneManager::IsButtonShown(int buttonType) const {
    // A negative code becomes a huge unsigned index and fails the range check, so -1 answers false
    // like any code past the end.
    const auto index = static_cast<std::size_t>(buttonType);
    return index < _loginButtons.size() && _loginButtons[index]->GetSceneObject().IsActiveSelf();
}

} // namespace Quillmere
