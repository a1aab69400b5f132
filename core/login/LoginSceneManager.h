#pragma once
// Starts the login scene on its first frame (the loading overlay, the start-up sequence, the login
// music) and switches the few choices the start-up may need: the two rows of login buttons and the
// privacy dialog. A button's index among the manager's buttons is its code.

#include <cstddef>
#include <vector>

#include "core/startup/StartUpServices.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class SceneManager;
} // namespace Engine

namespace Quillmere {

class AccountSelectionPanel;
class AnalyticsManager;
class AudioManager;
class GameLoadManager;
class ModalDialogueGDPR;
class SplashScreenLoader;

class LoginSceneManager : public Engine::Component {
public:
    static constexpr int BUTTON_NEW_GAME = 0;
    static constexpr int BUTTON_LOGIN = 1;
    static constexpr int BUTTON_FACEBOOK = 2;
    static constexpr int BUTTON_RECOVER = 3;
    static constexpr int BUTTON_BACK = 4;

    // Injected: collects the buttons, hides them and the privacy dialog ("GDPRPrivacyPanel" beside
    // this object) and listens to the start-up; the subscriptions end with the scene.
    void Initialise(AnalyticsManager& analyticsManager, GameLoginManager& loginManager,
                    GameLoadManager& gameLoadManager, AccountSelectionPanel& accountSelectionPanel,
                    SplashScreenLoader& splashScreenLoader, AudioManager& audioManager,
                    Engine::SceneManager& sceneManager);

    void OnStarted();
    void ButtonPress(int buttonType);
    void ShowMainButtons();
    void ShowLoginButtons();
    void DisableAllButtons();
    void HandleGDPRAcceptance(const std::function<void()>& onAccept);
    // Loads at once the scene after the active one in the build's order (an error when none follows);
    // the start-up loads the main scene its own way.
    void LoadMainScene();

    bool IsButtonShown(int buttonType) const;

protected:
    void Start() override { OnStarted(); }
    void OnDestroy() override { _subscriptions.clear(); }

private:
    void ShowButtons(std::initializer_list<int> shown);

    AnalyticsManager* _analyticsManager = nullptr;
    GameLoadManager* _gameLoadManager = nullptr;
    AccountSelectionPanel* _accountSelectionPanel = nullptr;
    SplashScreenLoader* _splashScreenLoader = nullptr;
    AudioManager* _audioManager = nullptr;
    Engine::SceneManager* _sceneManager = nullptr;
    std::vector<Engine::Button*> _loginButtons;
    ModalDialogueGDPR* _modalDialogueGDPR = nullptr;
    std::vector<Engine::Subscription> _subscriptions;
};

} // namespace Quillmere
