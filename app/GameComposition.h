#pragma once
// The whole game wired for this machine: the desktop device services, the build settings, every
// installer's slot the layers fill, the component types of the templates and scenes, the scene
// manager and the project-wide container. Start loads "LoginScene", from where the start-up runs into
// "MainScene"; the application's focus and pause reach the main scene's GameManager.

#include <filesystem>
#include <memory>
#include <string>

#include "core/composition/CompositionRoot.h"
#include "core/services/SupportDeskSettings.h"
#include "core/startup/GlobalSettings.h"
#include "engine/base/Event.h"
#include "engine/device/DesktopAnalyticsService.h"
#include "engine/device/DesktopAppVersion.h"
#include "engine/device/DesktopAudioEngine.h"
#include "engine/device/DesktopBrowserLinks.h"
#include "engine/device/DesktopCredentialStore.h"
#include "engine/device/DesktopDeviceIdentity.h"
#include "engine/device/DesktopDeviceLanguage.h"
#include "engine/device/DesktopLocalNotifications.h"
#include "engine/device/DesktopNetworkReachability.h"
#include "engine/device/DesktopSafeArea.h"
#include "engine/device/DesktopSocialLogin.h"
#include "engine/device/DesktopSupportDesk.h"
#include "engine/device/IApplicationLife.h"
#include "engine/di/Container.h"
#include "engine/io/CurlHttpClient.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLoader.h"

namespace Quillmere {

class GameManager;

class GameComposition {
public:
    struct Options {
        std::string serverUrl;              // the platform service's base address
        std::filesystem::path assetsFolder; // holds templates/ and scenes/
        GlobalSettings globalSettings;      // the build's settings
        // With nobody at the screen (headless): the privacy terms are accepted on the player's behalf,
        // as the player's tap on the dialog would (the dialog still shows), and the optional update
        // notice does not hold the start-up.
        bool unattended = false;
    };

    explicit GameComposition(Options options);
    ~GameComposition();
    GameComposition(const GameComposition&) = delete;
    GameComposition& operator=(const GameComposition&) = delete;

    // Starts the project-wide container and loads "LoginScene"; the start-up runs on the frames.
    void Start();

    Engine::Container& Project() { return *_project; }
    Engine::SceneManager& Scenes() { return *_scenes; }
    const CompositionRoot& Root() const { return *_root; }
    // The main scene's GameManager, while the main scene is loaded.
    GameManager* FindGameManager() const;

    // Quitting: saves the running world and delivers the main thread's replies until the save has
    // finished, for at most `maxSeconds` of wall clock. True when saved, or when no world runs yet.
    bool SaveBeforeQuit(float maxSeconds);

private:
    // The game quits through the engine's application state; desktops never background the game.
    struct ApplicationLife : Engine::IApplicationLife {
        void Quit() override;
        void MoveTaskToBack() override {}
    };

    void RegisterComponentTypes();
    void FillSlots();
    void BindDeviceServices();

    Options _options;
    std::shared_ptr<Engine::CurlHttpClient> _http;
    Engine::DesktopDeviceIdentity _identity;
    Engine::DesktopAudioEngine _audio;
    Engine::DesktopDeviceLanguage _language;
    Engine::DesktopNetworkReachability _reachability{true}; // the local service is on loopback
    Engine::DesktopAppVersion _appVersion;
    Engine::DesktopSafeArea _safeArea;
    Engine::DesktopAnalyticsService _analytics;
    Engine::DesktopBrowserLinks _browser;
    Engine::DesktopLocalNotifications _notifications;
    Engine::DesktopSupportDesk _supportDesk;
    Engine::DesktopCredentialStore _credentials;
    Engine::DesktopSocialLogin _socialLogin;
    ApplicationLife _application;
    GlobalSettings _globalSettings;
    SupportDeskSettings _supportDeskSettings;
    std::unique_ptr<CompositionRoot> _root;
    Engine::ComponentRegistry _registry;
    std::unique_ptr<Engine::TemplateLoader> _templates;
    std::unique_ptr<Engine::Container> _project;
    std::unique_ptr<Engine::SceneManager> _scenes;
    Engine::Subscription _focus;
    Engine::Subscription _pause;
    Engine::Subscription _privacyTerms;
    Engine::Subscription _updateNotice;
};

} // namespace Quillmere
