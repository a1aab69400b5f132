#pragma once
// Carries the player from the launch to the main scene: connection check, platform settings, version
// gates, content download, login, world load, a validating save, the privacy terms, then the
// background load of "MainScene", activated once its loading has reached 0.9. Every step continues in
// a callback; failures of server calls go to the remote-error policy through the client's events.
// Also offers restart, logout and account recovery to the rest of the game.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/startup/ILoginFlow.h"
#include "engine/base/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/SceneManager.h"
#include "platform/DeviceManager.h"
#include "platform/GDPRAcceptanceRequiredEventArgs.h"
#include "platform/IGlobalSettings.h"
#include "platform/LoginSettings.h"
#include "platform/PlatformServerBase.h"
#include "platform/PlatformSettingsErrorEventArgs.h"
#include "platform/PlatformSettingsManager.h"

namespace Quillmere {

class AnalyticsManager;
class IContentDownload;
class IWorldPersistence;
class IWorldRecordHolder;
class RoutineContainer;

class GameLoadManager {
public:
    using Action = std::function<void()>;

    static constexpr const char* MAIN_SCENE_NAME = "MainScene";
    static constexpr const char* LOGIN_SCENE_NAME = "LoginScene";
    static constexpr std::int32_t NUKE_TUTORIAL_SAVE_VERSION = 3;
    static constexpr float ActivationProgress = 0.9f;

    GameLoadManager() = default;
    GameLoadManager(const GameLoadManager&) = delete;
    GameLoadManager& operator=(const GameLoadManager&) = delete;

    // Injected: sends "AppOpen" and registers the save upgrade that completes every tutorial.
    void Initialize(Tarnwick::PlatformServerBase& platformServer, IContentDownload& contentDownload,
                    ILoginFlow& loginFlow, const Tarnwick::LoginSettings& loginSettings,
                    IWorldPersistence& worldPersistence,
                    Tarnwick::PlatformSettingsManager& platformSettingsManager,
                    const Tarnwick::IGlobalSettings& globalSettings, RoutineContainer& routineContainer,
                    Tarnwick::DeviceManager& deviceManager, AnalyticsManager& analyticsManager,
                    IWorldRecordHolder& worldRecordHolder, Engine::SceneManager& sceneManager);

    // The sequence. A new start abandons the previous pass: replies of an earlier pass are ignored.
    void StartGameLoadSequence();
    void CheckForInternetConnection();
    void StartDLCDownload();
    // The player's choices in the login scene.
    void StartNewGame();
    void StartFacebookGame();
    void RecoverAccount(const DeviceAccount& account);
    // Reload the login scene so that the sequence runs anew; Logout ends the login first.
    void Restart();
    void Logout();

    // 0 to 1; stops at 0.9 while activation is held back; 0 before the main scene's load.
    float GameSceneLoadProgress() const;

    // Events
    Engine::Event<> OnNoInternetForFirstSession;
    Engine::Event<> OnDownloadingPlatformSettings;
    Engine::Event<const Tarnwick::PlatformSettingsErrorEventArgs&> OnGetPlatformSettingsError;
    Engine::Event<> OnGameVersionInvalid;
    // The build is at least the minimum but below the recommended version. The argument goes on to
    // the content step, once however often it is called; with nobody listening the sequence goes on
    // by itself.
    Engine::Event<const Action&> OnGameVersionBehind;
    Engine::Event<> OnDownloadingDLC;
    Engine::Event<> OnDownloadingDLCComplete;
    Engine::Event<> OnLoggingIn;
    Engine::Event<> OnRetrievingAccountsForDevice;
    Engine::Event<> OnAccountsFoundForDevice;
    Engine::Event<> OnGameDataDownloading;
    Engine::Event<> OnValidatingGameData;
    // Its action accepts the privacy terms and goes on.
    Engine::Event<const Tarnwick::GDPRAcceptanceRequiredEventArgs&> OnGDPRAcceptanceRequired;
    Engine::Event<> OnGameSceneLoading;

private:
    struct Services {
        Tarnwick::PlatformServerBase* platformServer = nullptr;
        IContentDownload* contentDownload = nullptr;
        ILoginFlow* loginFlow = nullptr;
        const Tarnwick::LoginSettings* loginSettings = nullptr;
        IWorldPersistence* worldPersistence = nullptr;
        Tarnwick::PlatformSettingsManager* platformSettingsManager = nullptr;
        const Tarnwick::IGlobalSettings* globalSettings = nullptr;
        RoutineContainer* routineContainer = nullptr;
        Tarnwick::DeviceManager* deviceManager = nullptr;
        AnalyticsManager* analyticsManager = nullptr;
        IWorldRecordHolder* worldRecordHolder = nullptr;
        Engine::SceneManager* sceneManager = nullptr;
    };

    // A continuation of this pass; it does nothing once a new pass began or the manager went.
    template <class F> auto ThisPass(F continuation) {
        return [self = std::weak_ptr<GameLoadManager*>(_self), pass = _pass, continuation](auto&&... args) {
            auto alive = self.lock();
            if (alive && (*alive)->_pass == pass) continuation(args...);
        };
    }
    Action ThisPass(void (GameLoadManager::*step)()) {
        return ThisPass([this, step] { (this->*step)(); });
    }

    // The settings are asked for together with the connection check; their reply is taken up only
    // once the check says the service can be reached, so the steps keep their order.
    struct SettingsRequest {
        std::optional<Tarnwick::JsonData> reply;
        std::function<void()> onArrival; // set while the check has answered and the reply has not
        bool unreachable = false;
    };
    void GetPlatformSettings();
    void HandlePlatformSettings(Tarnwick::JsonData& reply);
    void HandleGetPlatformSettingsSuccess();
    void HandleDLCDownloadedSuccess();
    void HandleLoggedIn();
    void HandleGameDataLoaded();
    void GameDataValidated();
    void GDPRAccepted();
    void LoadMainScene();
    Engine::Routine WaitToActivate(std::shared_ptr<Engine::SceneManager::LoadOperation> load);

    Services _services;
    std::shared_ptr<Engine::SceneManager::LoadOperation> _gameSceneLoad;
    std::shared_ptr<SettingsRequest> _settingsRequest; // this pass's; its reply's callbacks hold it weakly
    std::uint64_t _pass = 0;
    std::shared_ptr<GameLoadManager*> _self = std::make_shared<GameLoadManager*>(this);
};

} // namespace Quillmere
