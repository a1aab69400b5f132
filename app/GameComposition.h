#pragma once
// The whole game wired for this machine: the desktop device services, the build settings, every
// installer's slot the layers fill, the component types of the templates and scenes, the scene
// manager and the project-wide container. Start loads "LoginScene", from where the start-up runs into
// "MainScene"; the application's focus and pause reach the main scene's GameManager. It tells its
// runner when the game is under way: the main scene runs, or the start-up stops to wait for the player.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/UnattendedPlayer.h"
#include "core/composition/CompositionRoot.h"
#include "core/services/SupportDeskSettings.h"
#include "core/startup/GlobalSettings.h"
#include "engine/base/Event.h"
#include "engine/device/DesktopAnalyticsService.h"
#include "engine/device/DesktopAppVersion.h"
#include "engine/device/DesktopBrowserLinks.h"
#include "engine/device/DesktopCredentialStore.h"
#include "engine/device/DesktopDeviceIdentity.h"
#include "engine/device/DesktopDeviceLanguage.h"
#include "engine/device/DesktopLocalNotifications.h"
#include "engine/device/DesktopNetworkReachability.h"
#include "engine/device/DesktopSafeArea.h"
#include "engine/device/DesktopShareSheet.h"
#include "engine/device/DesktopSocialLogin.h"
#include "engine/device/DesktopSupportDesk.h"
#include "engine/device/DesktopToast.h"
#include "engine/device/IApplicationLife.h"
#include "engine/device/IAudioEngine.h"
#include "engine/device/ar/DesktopARTracking.h"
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
        // Nobody at the screen (headless): the privacy terms are accepted, the optional update notice
        // passed and an account of the device chosen on the player's behalf (UnattendedPlayer); the
        // dialog still shows.
        bool unattended = false;
        // A saved world to start from: copied to the data folder's world file, and the run saves
        // locally; the file itself is never written.
        std::filesystem::path world;
        // The AR tracking; none: the desktop's, which has none (unsupported).
        Engine::IARTracking* arTracking = nullptr;
        // The folder of packed bundles whose sounds are heard through the sound device; empty, or a
        // device that does not open, keeps the game silent.
        std::filesystem::path soundBundles;
        // The engine the sounds are played on instead (not owned); none: the one soundBundles opens.
        Engine::IAudioEngine* audioEngine = nullptr;
        // Where the credential store keeps its key and entries; empty: the config folder. A run given a
        // data folder keeps them there, beside the account they belong to.
        std::filesystem::path credentialFolder;
    };

    explicit GameComposition(Options options);
    ~GameComposition();
    GameComposition(const GameComposition&) = delete;
    GameComposition& operator=(const GameComposition&) = delete;

    // Starts the project-wide container and loads "LoginScene"; the start-up runs on the frames. False,
    // with the reason logged, when the given world cannot be copied to the data folder.
    bool Start();

    // Every layer's component types, with the animator controllers of `assetsFolder`/animators; the
    // model-capture tool makes its scene with the same.
    static void RegisterComponentTypes(Engine::ComponentRegistry& registry,
                                       const std::filesystem::path& assetsFolder);

    Engine::Container& Project() { return *_project; }
    Engine::SceneManager& Scenes() { return *_scenes; }
    Engine::TemplateLoader& Templates() { return *_templates; }
    const CompositionRoot& Root() const { return *_root; }
    // The main scene's GameManager, while the main scene is loaded.
    GameManager* FindGameManager() const;

    // Quitting: saves the running world and delivers the main thread's replies until the save has
    // finished, for at most `maxSeconds` of wall clock. True when saved, or when no world runs yet.
    bool SaveBeforeQuit(float maxSeconds);

    // Events
    Engine::Event<> OnMainSceneRunning; // the main scene's start has finished ("GameLoaded")
    // The start-up waits for the player at an error or notice; the argument says which.
    Engine::Event<const std::string&> OnStartUpStopped;

private:
    // The game quits through the engine's application state; desktops never background the game.
    struct ApplicationLife : Engine::IApplicationLife {
        void Quit() override;
        void MoveTaskToBack() override {}
    };

    void FillSlots();
    void BindDeviceServices();
    void WatchStartUp();

    Options _options;
    std::shared_ptr<Engine::CurlHttpClient> _http;
    Engine::DesktopDeviceIdentity _identity;
    std::unique_ptr<Engine::IAudioEngine> _audio;
    Engine::DesktopDeviceLanguage _language;
    Engine::DesktopNetworkReachability _reachability{true}; // the local service is on loopback
    Engine::DesktopAppVersion _appVersion;
    Engine::DesktopSafeArea _safeArea;
    Engine::DesktopAnalyticsService _analytics;
    Engine::DesktopBrowserLinks _browser;
    Engine::DesktopShareSheet _shareSheet;
    Engine::DesktopLocalNotifications _notifications;
    Engine::DesktopSupportDesk _supportDesk;
    Engine::DesktopCredentialStore _credentials;
    Engine::DesktopSocialLogin _socialLogin;
    Engine::DesktopARTracking _desktopTracking;
    Engine::DesktopToast _toast;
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
    std::vector<Engine::Subscription> _startUp;
    Engine::Subscription _gameLoaded;
    std::unique_ptr<UnattendedPlayer> _unattendedPlayer;
};

} // namespace Quillmere
