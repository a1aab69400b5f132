/*
 * Joins the start-up and the error policy to the login, persistence and content managers, in both
 * directions. Requests mostly pass straight through to a manager, while the managers' error events
 * are turned into RemoteReply values and handed to RemoteErrorHandler, which can act on them
 * through the policy actions at the end. Initialize must run first, since the other methods use
 * the pointers it stores. Two pieces of state live between calls: the stored account waiting for
 * its login, and the failure callback of an account listing in progress.
 */
#include "core/startup/StartUpServices.h"

#include "core/content/DLCManager.h"
#include "core/content/LocalisationManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/GlobalSettings.h"
#include "core/startup/RemoteErrorHandler.h"

namespace Quillmere {

// Keeps addresses only and owns none of these services, so they have to outlive this object. It is
// meant to run once: a second run would add a second set of subscriptions, and each failure would
// then reach its handler twice.
void StartUpServices::Initialize(GameLoginManager& loginManager,
                                 GamePlayerAccountManager& playerAccountManager,
                                 GamePersistenceManager& persistenceManager, DLCManager& dlcManager,
                                 LocalisationManager& localisationManager,
                                 const GlobalSettings& globalSettings, Tarnwick::DeviceManager& deviceManager,
                                 GameLoadManager& gameLoadManager, RemoteErrorHandler& remoteErrorHandler) {
    _loginManager = &loginManager;
    _playerAccountManager = &playerAccountManager;
    _persistenceManager = &persistenceManager;
    _dlcManager = &dlcManager;
    _localisationManager = &localisationManager;
    _globalSettings = &globalSettings;
    _deviceManager = &deviceManager;
    _gameLoadManager = &gameLoadManager;

    // The callbacks copy this pointer, and nothing here calls the handler before an event is
    // raised, so it may still be waiting for its own Initialize.
    RemoteErrorHandler* policy = &remoteErrorHandler;
    // The handles are stored so that the scoped subscriptions outlast this call.
    _subscriptions.push_back(loginManager.OnLocalAccountInformationUnreadable.SubscribeScoped(
        [policy] { policy->_loginManager_OnLocalAccountInformationUnreadable(); }));
    _subscriptions.push_back(playerAccountManager.OnErrorDuringLogin.SubscribeScoped(
        [policy](const void*, const Tarnwick::LoginErrorEventArgs& e) {
            // Stays empty when the event has no login data, which tells the policy that no answer
            // came. A default RemoteReply would instead look like an answer with status 0 and no
            // error codes.
            std::optional<RemoteReply> reply;
            if (e.LoginData_) reply = RemoteReply::From(*e.LoginData_);
            policy->_playerAccountManager_OnErrorDuringLogin(reply, e.InterruptedAction);
        }));
    _subscriptions.push_back(playerAccountManager.OnErrorDuringAddAccount.SubscribeScoped(
        [policy](const void*, const Tarnwick::AddAccountErrorEventArgs& e) {
            // Neither this event nor the e-mail one below passes an interrupted action, so the
            // policy receives only the reply.
            policy->_playerAccountManager_OnErrorDuringAddAccount(RemoteReply::From(e.AddAccountData));
        }));
    _subscriptions.push_back(playerAccountManager.OnErrorDuringEmailSubscribe.SubscribeScoped(
        [policy](const void*, const Tarnwick::RemoteErrorEventArgs<Tarnwick::SubscriptionData>& e) {
            policy->_playerAccountManager_OnErrorDuringEmailSubscribe(RemoteReply::From(e.RemoteData()));
        }));
    _subscriptions.push_back(playerAccountManager.OnErrorDuringRecoverUser.SubscribeScoped(
        [this](const void*, const Tarnwick::RecoverUserErrorEventArgs<QuillmerePublicData>&) {
            // A failed recovery goes to whoever asked for the account list, not to the policy. The
            // callback is taken out before it is called: it runs at most once, and if it starts a
            // new listing, the callback stored by that listing is not wiped afterwards. With no
            // listing waiting, the event is ignored.
            if (Action failed = std::exchange(_listingFailed, nullptr)) failed();
        }));
    _subscriptions.push_back(persistenceManager.OnErrorDuringLoad.SubscribeScoped(
        [policy](const void*, const GamePersistenceManager::ErrorArgs& e) {
            // FromUserData, unlike From, also fills in the server version and the maintenance and
            // reset flags, which the policy can read for loads and saves.
            policy->_persistenceManager_OnErrorDuringLoad(RemoteReply::FromUserData(e.GetUserData()),
                                                          e.InterruptedAction());
        }));
    _subscriptions.push_back(persistenceManager.OnErrorDuringSave.SubscribeScoped(
        [policy](const void*, const GamePersistenceManager::ErrorArgs& e) {
            policy->_persistenceManager_OnErrorDuringSave(RemoteReply::FromUserData(e.GetUserData()),
                                                          e.InterruptedAction());
        }));
    _subscriptions.push_back(dlcManager.OnRetrieveManifestError.SubscribeScoped(
        [policy](DLCManager&, const DLCManager::ErrorEventArgs& e) {
            policy->_dlcManager_OnRetrieveManifestError(e.InterruptedAction);
        }));
    _subscriptions.push_back(dlcManager.OnRetrieveFileError.SubscribeScoped(
        [policy](DLCManager& dlc, const DLCManager::ErrorEventArgs& e) {
            // Copied out of the event arguments because the policy may run the callback after the
            // event has ended. An event without an item gives a callback that does nothing.
            auto item = e.Item;
            policy->_dlcManager_OnRetrieveFileError(
                [&dlc, item] {
                    if (item) dlc.AddFileToRetrievalStack(*item);
                },
                e.InterruptedAction);
        }));
}

// Login

bool StartUpServices::LoggedIn() const {
    return _loginManager->LoggedIn;
}

bool StartUpServices::LoadLocalAccountInformation() {
    // Each call replaces the remembered record, so a failed read also forgets an earlier one.
    _storedAccount = _loginManager->LoadLocalAccountInformation();
    return _storedAccount != nullptr;
}

// Call it after LoadLocalAccountInformation has returned true; otherwise the record passed on is
// null. The record is not moved out, so the same login can be repeated.
void StartUpServices::LoginStoredAccount(Action onLoggedIn) {
    _loginManager->Login(_storedAccount, std::move(onLoggedIn));
}

void StartUpServices::LoginNewUser(Action onLoggedIn) {
    _loginManager->LoginNewUser(std::move(onLoggedIn));
}
void StartUpServices::LoginFacebook(Action onLoggedIn) {
    _loginManager->LoginFacebook(std::move(onLoggedIn));
}

// Builds a fresh guest record from a listed account and leaves the stored account untouched.
void StartUpServices::RecoverAccount(const DeviceAccount& account, Action onLoggedIn) {
    auto record = std::make_shared<GameLoginManager::Record>();
    record->GameUserData = account.userGame;
    record->AccountType = Tarnwick::Constants::AccountTypes::GUEST;
    record->AccountID = account.userAccount.account_id;
    _loginManager->Login(std::move(record), std::move(onLoggedIn));
}

void StartUpServices::LogOut() {
    _loginManager->LogOut();
}

void StartUpServices::GetAccountsRegisteredToDevice(
    std::function<void(const std::vector<DeviceAccount>&)> onListed, Action onFailed) {
    // Set before the request, so that a failure raised while the call is still running finds it.
    // There is room for one callback, so a listing should end before the next begins.
    _listingFailed = std::move(onFailed);
    _playerAccountManager->GetAccountsRegisteredToDevice(
        [this, onListed = std::move(onListed)](const std::vector<DeviceAccount>& accounts) {
            // Cleared before the caller is told, so a later recovery failure cannot reach a
            // listing that has succeeded, and a listing started from onListed keeps its own
            // callback.
            _listingFailed = nullptr;
            if (onListed) onListed(accounts);
        });
}

void StartUpServices::SaveLocalAccountInformation() {
    // Without a current account record nothing is written and the caller is not told.
    if (const auto& record = _playerAccountManager->AccountInformation())
        _loginManager->SaveLocalAccountInformation(*record);
}

// Has three answers: empty while no user data is known, otherwise accepted or not. Compare the
// value itself, because an optional holding false still counts as true in a condition.
std::optional<bool> StartUpServices::PrivacyTermsAccepted() const {
    const auto& record = _playerAccountManager->AccountInformation();
    if (!record || !record->GameUserData) return std::nullopt;
    return _playerAccountManager->PrivacyTermsAccepted();
}

void StartUpServices::AcceptPrivacyTerms() {
    _playerAccountManager->AcceptPrivacyTerms();
}

// World persistence

void StartUpServices::LoadGame(Action onLoaded) {
    _persistenceManager->LoadGame(std::move(onLoaded));
}
void StartUpServices::SaveGame(Action onSaved) {
    _persistenceManager->SaveGame(std::move(onSaved));
}
void StartUpServices::SaveUserGame() {
    _persistenceManager->SaveUserGame(nullptr);
}
void StartUpServices::AddUpgradeSaveFunction(std::int32_t version, Action upgrade) {
    // The manager takes the function first and the version second, the reverse of this method.
    _persistenceManager->AddUpgradeSaveFunction(std::move(upgrade), version);
}

// Content

bool StartUpServices::DownloadDLC() const {
    return _globalSettings->DownloadDLC;
}
void StartUpServices::RetrieveManifestAndRequiredDLC(bool forceAll, Action onComplete) {
    _dlcManager->RetrieveManifestAndRequiredDLC(forceAll, std::move(onComplete));
}
void StartUpServices::RetrieveRequiredDLC(bool forceAll, Action onComplete) {
    _dlcManager->RetrieveRequiredDLC(forceAll, std::move(onComplete));
}

// The policy's actions

void StartUpServices::StartGameLoadSequence() {
    _gameLoadManager->StartGameLoadSequence();
}
void StartUpServices::Restart() {
    _gameLoadManager->Restart();
}
void StartUpServices::Logout() {
    _gameLoadManager->Logout();
}
void StartUpServices::Login(Action interruptedAction) {
    // Uses the record the player account manager holds at this moment, not the one remembered by
    // LoadLocalAccountInformation.
    _playerAccountManager->Login(_playerAccountManager->AccountInformation(), std::move(interruptedAction));
}
// Ends the login only, exactly as LogOut does, whereas Logout goes through GameLoadManager.
void StartUpServices::LogOutLoginOnly() {
    _loginManager->LogOut();
}
void StartUpServices::CheckInternetAvailable(std::function<void(bool)> answer) {
    _deviceManager->CheckInternetAvailable(std::move(answer));
}
std::string StartUpServices::GetStringByID(const std::string& key) {
    return _localisationManager->GetStringByID(key);
}

} // namespace Quillmere
