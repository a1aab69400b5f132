#pragma once
// The entry point of the login: logs in a stored, new, picked or social account, marks the game as
// logged in, keeps the account file "PlayerAccountInstance.json" and logs out. Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/device/ICredentialStore.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "platform/AccountFile.h"
#include "platform/EventArgs.h"
#include "platform/IWorldManager.h"
#include "platform/LoginSettings.h"
#include "platform/PersistenceManager.h"
#include "platform/PlayerAccountManager.h"

namespace Tarnwick {

template <class W, class P> class LoginManager {
public:
    using Record = AccountInformationInstance<P>;
    using Callback = std::function<void()>;
    static constexpr const char* SAVE_FILE_NAME = "PlayerAccountInstance.json";

    virtual ~LoginManager() = default;

    // The world manager is taken for the container's sake and not used. `credentials` keeps the token.
    void Initialize(IWorldManager<P>&, PlayerAccountManager<W, P>& playerAccountManager,
                    PersistenceManager<W, P>& persistenceManager, const LoginSettings& loginSettings,
                    Engine::ICredentialStore& credentials) {
        _playerAccountManager = &playerAccountManager;
        _persistenceManager = &persistenceManager;
        _loginSettings = &loginSettings;
        _credentials = &credentials;
        _cancelled = _playerAccountManager->OnFacebookLoginCancelled.SubscribeScoped(
            [this] { OnFacebookLoginCancelled.Raise(this, EventArgs{}); });
    }

    std::filesystem::path SavePath() const {
        return Engine::AppFolders::PersistentDataPath() / SAVE_FILE_NAME;
    }
    bool LoggedIn = false;

    // Logging in
    virtual void Login(std::shared_ptr<Record> record, Callback onLoginSuccessful) {
        if (_loginSettings->SaveLocally) {
            HandleLoggedIn(std::move(onLoginSuccessful));
            return;
        }
        _playerAccountManager->Login(std::move(record),
                                     [this, onLoginSuccessful] { HandleLoggedIn(onLoginSuccessful); });
    }
    virtual void LoginNewUser(Callback onLoginSuccessful) {
        _persistenceManager->NewGame();
        Login(std::make_shared<Record>(), std::move(onLoginSuccessful));
    }
    virtual void LoginFacebook(Callback onLoginSuccessful) {
        std::shared_ptr<Record> record = LoadLocalAccountInformation();
        if (!record) record = std::make_shared<Record>();
        record->AccountType = Constants::AccountTypes::FACEBOOK;
        Login(std::move(record), std::move(onLoginSuccessful));
    }
    virtual void LoginGuestWithFacebook(Callback onLoginSuccessful, Callback onFacebookAlreadyRegistered) {
        _playerAccountManager->LoginCurrentGuestWithFacebook(
            [this, onLoginSuccessful] {
                if (const auto& record = _playerAccountManager->AccountInformation())
                    SaveLocalAccountInformation(*record);
                if (onLoginSuccessful) onLoginSuccessful();
            },
            std::move(onFacebookAlreadyRegistered));
    }
    virtual void HandleLoggedIn(Callback onLoginSuccessful) {
        LoggedIn = true;
        if (onLoginSuccessful) onLoginSuccessful();
    }

    // The account file
    bool SaveLocalAccountInformation(const Record& record) {
        return File().Write(
            {record.UserID, record.AccountID, record.AccessToken, record.AccountType, record.WorldSavedHere});
    }
    std::shared_ptr<Record> LoadLocalAccountInformation() {
        auto record = ReadRecord();
        if (record) Engine::Log::Info("Account information exists locally");
        return record;
    }
    bool LocalAccountInformationExists() { return ReadRecord() != nullptr; }
    virtual void DisgardLocalAccountInformation() { File().Delete(); }

    // Logs out and forgets the stored account, its token included.
    void LogOut() {
        LoggedIn = false;
        if (const auto& record = _playerAccountManager->AccountInformation())
            File().ForgetToken(record->UserID);
        DisgardLocalAccountInformation();
        _playerAccountManager->LogOut();
    }

    // Privacy terms
    virtual void ShowGDPRDialogueModal(Callback onComplete) { OnShowGDPRModal.Raise(std::move(onComplete)); }

    // Events
    Engine::Event<Callback> OnShowGDPRModal;
    Engine::Event<const void*, const EventArgs&> OnFacebookLoginCancelled;
    // The account file could not be read (it is kept aside); the game goes on as without one.
    Engine::Event<> OnLocalAccountInformationUnreadable;

private:
    AccountFile File() const { return AccountFile(SavePath(), *_credentials); }
    // The stored record over a fresh one, or nothing when there is no usable file.
    std::shared_ptr<Record> ReadRecord() {
        AccountFile file = File();
        if (!file.Exists()) return nullptr;
        auto record = std::make_shared<Record>();
        AccountFile::Fields fields{record->UserID, record->AccountID, record->AccessToken,
                                   record->AccountType, record->WorldSavedHere};
        std::string error;
        if (!file.Read(fields, error)) {
            Engine::Log::Error("Error while retrieving local save information");
            Engine::Log::Error(error);
            // Kept for inspection, and out of the way of the record the next login stores.
            if (auto aside = Engine::Files::KeepAside(file.Path()))
                Engine::Log::Error("The unreadable account file was kept as " + aside->string());
            OnLocalAccountInformationUnreadable.Raise();
            return nullptr;
        }
        if (fields.UserID.empty()) return nullptr;
        record->UserID = fields.UserID;
        record->AccountID = fields.AccountID;
        record->AccessToken = fields.AccessToken;
        record->AccountType = fields.AccountType;
        record->WorldSavedHere = fields.WorldSavedHere;
        return record;
    }

    PlayerAccountManager<W, P>* _playerAccountManager = nullptr;
    PersistenceManager<W, P>* _persistenceManager = nullptr;
    const LoginSettings* _loginSettings = nullptr;
    Engine::ICredentialStore* _credentials = nullptr;
    Engine::Subscription _cancelled;
};

} // namespace Tarnwick
