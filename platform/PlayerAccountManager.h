#pragma once
// The account of the running game and every account call of the platform service: the login (by
// device, account id, account type and token), the social step of a social login, linking a guest to
// the social network, listing the accounts of this device, and the logout. Failures are reported only
// through the events; with no subscriber they have no effect. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/device/IDeviceIdentity.h"
#include "platform/AccountErrorEventArgs.h"
#include "platform/AccountInformationInstance.h"
#include "platform/FacebookManager.h"
#include "platform/IPlayerAccountManager.h"
#include "platform/LoginSettings.h"
#include "platform/PlatformServer.h"
#include "platform/RemoteErrorEventArgs.h"

namespace Tarnwick {

template <class W, class P> class PlayerAccountManager : public IPlayerAccountManager {
public:
    using Record = AccountInformationInstance<P>;
    using Callback = std::function<void()>;

    void Initialize(PlatformServer<W, P>& platformServer, const LoginSettings& loginSettings,
                    FacebookManager& facebookManager, const Engine::IDeviceIdentity& device) {
        _platformServer = &platformServer;
        _loginSettings = &loginSettings;
        _facebookManager = &facebookManager;
        _device = &device;
    }

    // Properties
    const std::shared_ptr<Record>& AccountInformation() const { return _accountInformation; }
    // Need a current record (std::logic_error otherwise).
    std::optional<UserGame<P>>& UserGameData() { return Current().GameUserData; }
    bool PrivacyTermsAccepted() const {
        const Record& record = Current();
        if (!record.GameUserData) throw std::logic_error("The account has no game-user record yet");
        return record.GameUserData->gdpr_acceptance;
    }
    // The decimal text of the game-user id; "" without a record or game-user record.
    std::string AccountID() const {
        if (!_accountInformation || !_accountInformation->GameUserData) return "";
        return std::to_string(_accountInformation->GameUserData->id);
    }
    std::optional<std::string> UserName() const {
        if (_loginSettings->SaveLocally || !IsAccountLinkedToFacebook()) return std::string("Guest");
        return _facebookManager->ProfileName;
    }
    bool IsAccountLinkedToFacebook() const {
        return _accountInformation && _accountInformation->AccountType == Constants::AccountTypes::FACEBOOK;
    }
    std::optional<std::string> UserID() const override {
        if (!_accountInformation) return std::nullopt;
        return _accountInformation->UserID;
    }

    // Operations
    void AcceptPrivacyTerms() {
        auto& game = UserGameData();
        if (!game) throw std::logic_error("The account has no game-user record yet");
        game->gdpr_acceptance = true;
    }

    void GetAccountsRegisteredToDevice(std::function<void(const std::vector<AccountUserData<P>>&)> callback) {
        _platformServer->RecoverUser(
            _device->DeviceUniqueIdentifier(), [this, callback](RecoveredUserData<P>& reply) {
                if (reply.HasErrors()) {
                    OnErrorDuringRecoverUser.Raise(this, RecoverUserErrorEventArgs<P>(reply));
                    return;
                }
                if (callback) callback(reply.users);
            });
    }

    // Makes `record` the current record and logs it in (through the social step for a social account).
    void Login(std::shared_ptr<Record> record, Callback loginSuccessfulCallback) {
        if (!record) throw std::invalid_argument("Login needs an account record");
        _accountInformation = record;
        if (record->AccountType != Constants::AccountTypes::FACEBOOK) {
            ServerLogin(record, std::move(loginSuccessfulCallback));
            return;
        }
        _facebookManager->Login(
            [this, record, loginSuccessfulCallback](const std::string& userId, const std::string& token) {
                record->AccountID = userId;
                record->AccessToken = token;
                ServerLogin(record, loginSuccessfulCallback);
            },
            [this] { OnFacebookLoginCancelled.Raise(); },
            [this, loginSuccessfulCallback] {
                OnErrorDuringLogin.Raise(this, LoginErrorEventArgs(std::nullopt, loginSuccessfulCallback));
            });
    }

    // Links the current account to the social network. `onAlreadyRegistered` runs when that social
    // account belongs to another account already.
    void LoginCurrentGuestWithFacebook(Callback onSuccess, Callback onAlreadyRegistered) {
        _facebookManager->Login(
            [this, onSuccess, onAlreadyRegistered](const std::string& userId, const std::string&) {
                UserAccountStruct account;
                account.user_id = _accountInformation ? _accountInformation->AccountID : std::string();
                account.account_type = static_cast<int>(Constants::AccountTypes::FACEBOOK);
                account.account_id = userId;
                _platformServer->AddAccount(
                    account, [this, onSuccess, onAlreadyRegistered](EmptyData& reply) {
                        if (reply.HasErrors()) {
                            if (reply.IsSuccessStatusCode &&
                                Contains(reply.errors, Constants::errors::ERROR_SOCIAL_ACCOUNT_EXISTS)) {
                                _facebookManager->Logout();
                                if (onAlreadyRegistered) onAlreadyRegistered();
                            }
                            OnErrorDuringAddAccount.Raise(this, AddAccountErrorEventArgs(reply));
                            return;
                        }
                        if (_accountInformation)
                            _accountInformation->AccountType = Constants::AccountTypes::FACEBOOK;
                        if (onSuccess) onSuccess();
                    });
            },
            [this] { _facebookManager->Logout(); }, [this] { _facebookManager->Logout(); });
    }

    // Drops the current record (after the social logout for a social account) and the platform token.
    void LogOut() {
        if (IsAccountLinkedToFacebook()) _facebookManager->Logout();
        _accountInformation.reset();
        _platformServer->AccessToken.reset();
    }

    // Events
    Engine::Event<const void*, const LoginErrorEventArgs&> OnErrorDuringLogin;
    Engine::Event<const void*, const AddAccountErrorEventArgs&> OnErrorDuringAddAccount;
    Engine::Event<const void*, const RecoverUserErrorEventArgs<P>&> OnErrorDuringRecoverUser;
    Engine::Event<const void*, const RemoteErrorEventArgs<SubscriptionData>&> OnErrorDuringEmailSubscribe;
    Engine::Event<> OnFacebookLoginCancelled;

private:
    Record& Current() const {
        if (!_accountInformation) throw std::logic_error("No account is logged in");
        return *_accountInformation;
    }
    static bool Contains(const std::vector<std::int32_t>& errors, Constants::errors code) {
        for (auto e : errors)
            if (e == static_cast<std::int32_t>(code)) return true;
        return false;
    }

    void ServerLogin(const std::shared_ptr<Record>& record, Callback loginSuccessfulCallback) {
        const std::string deviceId = _device->DeviceUniqueIdentifier();
        const std::string masked = Engine::IDeviceIdentity::Masked(deviceId);
        Engine::Log::Info("Sending login request to server with params:");
        Engine::Log::Info("DeviceID : " + masked);
        Engine::Log::Info("UserID : " + record->UserID);
        Engine::Log::Info("storeID : " + masked);
        Engine::Log::Info("AccountType : " + std::string(Constants::AccountTypeName(record->AccountType)));
        // A guest without an account id yet sends a new id per attempt; it is not kept.
        const std::string userId =
            record->AccountID.empty() ? Engine::Guid::NewGuidText() : record->AccountID;
        _platformServer->Login(
            deviceId, userId, deviceId, record->AccountType, record->AccessToken,
            [this, sent = std::weak_ptr<Record>(record), loginSuccessfulCallback](LoginData& reply) {
                // Logged out meanwhile, perhaps into another account: the reply belongs to no current record.
                if (!_accountInformation || _accountInformation != sent.lock()) return;
                if (!reply.HasErrors() && reply.access_token.empty()) {
                    // Without a token every protected call would be refused: this is no login.
                    Engine::Log::Warning("The login reply holds no access token");
                    reply.errors = {static_cast<std::int32_t>(Constants::errors::ERROR_UNKNOWN)};
                }
                if (reply.HasErrors()) {
                    OnErrorDuringLogin.Raise(this, LoginErrorEventArgs(reply, loginSuccessfulCallback));
                    return;
                }
                Record& current = *_accountInformation;
                current.AccountID = reply.userAccount.account_id;
                current.AccessToken = reply.access_token;
                current.AccountType = static_cast<Constants::AccountTypes>(reply.userAccount.account_type);
                Engine::Log::Info("userID = " + current.UserID);
                if (current.GameUserData)
                    Engine::Log::Info("gameUserID = " + std::to_string(current.GameUserData->id));
                Engine::Log::Info("accountType = " +
                                  std::string(Constants::AccountTypeName(current.AccountType)));
                _platformServer->AccessToken = reply.access_token;
                if (loginSuccessfulCallback) loginSuccessfulCallback();
            });
    }

    std::shared_ptr<Record> _accountInformation;
    PlatformServer<W, P>* _platformServer = nullptr;
    const LoginSettings* _loginSettings = nullptr;
    FacebookManager* _facebookManager = nullptr;
    const Engine::IDeviceIdentity* _device = nullptr;
};

} // namespace Tarnwick
