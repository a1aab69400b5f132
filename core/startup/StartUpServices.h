#pragma once
// The start-up's and the remote-error policy's view of the platform client and the content code:
// the login, accounts, world persistence, content download, connection check and texts, over the
// managers that own them. It also hands the client's and the download's error events to the policy.

#include <functional>
#include <memory>
#include <vector>

#include "core/data/GamePlatformTypes.h"
#include "core/startup/IContentDownload.h"
#include "core/startup/ILoginFlow.h"
#include "core/startup/IRemoteErrorActions.h"
#include "core/startup/IWorldPersistence.h"
#include "engine/base/Event.h"
#include "platform/DeviceManager.h"

namespace Quillmere {

class DLCManager;
class GameLoadManager;
class GlobalSettings;
class LocalisationManager;
class RemoteErrorHandler;

class StartUpServices : public ILoginFlow,
                        public IWorldPersistence,
                        public IContentDownload,
                        public IRemoteErrorActions {
public:
    using Action = std::function<void()>;

    // Injected: subscribes the policy's handlers to the error events of the accounts, the persistence
    // and the content download.
    void Initialize(GameLoginManager& loginManager, GamePlayerAccountManager& playerAccountManager,
                    GamePersistenceManager& persistenceManager, DLCManager& dlcManager,
                    LocalisationManager& localisationManager, const GlobalSettings& globalSettings,
                    Tarnwick::DeviceManager& deviceManager, GameLoadManager& gameLoadManager,
                    RemoteErrorHandler& remoteErrorHandler);

    // Login
    bool LoggedIn() const override;
    bool LoadLocalAccountInformation() override;
    void LoginStoredAccount(Action onLoggedIn) override;
    void LoginNewUser(Action onLoggedIn) override;
    void LoginFacebook(Action onLoggedIn) override;
    void RecoverAccount(const DeviceAccount& account, Action onLoggedIn) override;
    void LogOut() override;
    void GetAccountsRegisteredToDevice(std::function<void(const std::vector<DeviceAccount>&)> onListed,
                                       Action onFailed) override;
    void SaveLocalAccountInformation() override;
    std::optional<bool> PrivacyTermsAccepted() const override;
    void AcceptPrivacyTerms() override;

    // World persistence
    void LoadGame(Action onLoaded) override;
    void SaveGame(Action onSaved) override;
    void SaveUserGame() override;
    void AddUpgradeSaveFunction(std::int32_t version, Action upgrade) override;

    // Content
    bool DownloadDLC() const override;
    void RetrieveManifestAndRequiredDLC(bool forceAll, Action onComplete) override;
    void RetrieveRequiredDLC(bool forceAll, Action onComplete) override;

    // The policy's actions
    void StartGameLoadSequence() override;
    void Restart() override;
    void Logout() override;
    void Login(Action interruptedAction) override;
    void LogOutLoginOnly() override;
    void CheckInternetAvailable(std::function<void(bool)> answer) override;
    std::string GetStringByID(const std::string& key) override;

private:
    GameLoginManager* _loginManager = nullptr;
    GamePlayerAccountManager* _playerAccountManager = nullptr;
    GamePersistenceManager* _persistenceManager = nullptr;
    DLCManager* _dlcManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    const GlobalSettings* _globalSettings = nullptr;
    Tarnwick::DeviceManager* _deviceManager = nullptr;
    GameLoadManager* _gameLoadManager = nullptr;
    std::shared_ptr<GameLoginManager::Record> _storedAccount;
    Action _listingFailed; // the listing in flight, told when its reply has errors
    std::vector<Engine::Subscription> _subscriptions;
};

} // namespace Quillmere
