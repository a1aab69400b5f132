#pragma once
// What the start-up needs of the login and the accounts (the login manager and the account manager of
// the platform client, over the game's records): the logins, the stored account, the accounts
// registered to the device and the privacy terms. The start-up wiring implements it over them.

#include <functional>
#include <optional>
#include <vector>

#include "core/data/AuxiliaryData.h"
#include "platform/ServerRecords.h"

namespace Quillmere {

using DeviceAccount = Tarnwick::AccountUserData<QuillmerePublicData>;

class ILoginFlow {
public:
    using Action = std::function<void()>;
    virtual ~ILoginFlow() = default;

    // Login (LoginManager). Each success action runs once the login has completed.
    virtual bool LoggedIn() const = 0;
    // Reads the stored account; true when a usable one exists.
    virtual bool LoadLocalAccountInformation() = 0;
    virtual void LoginStoredAccount(Action onLoggedIn) = 0;
    virtual void LoginNewUser(Action onLoggedIn) = 0;
    virtual void LoginFacebook(Action onLoggedIn) = 0;
    // A guest record for the listed account (its game record and account id), logged in.
    virtual void RecoverAccount(const DeviceAccount& account, Action onLoggedIn) = 0;
    virtual void LogOut() = 0;

    // Accounts (PlayerAccountManager). A failed listing calls `onFailed` instead of `onListed`.
    virtual void
    GetAccountsRegisteredToDevice(std::function<void(const std::vector<DeviceAccount>&)> onListed,
                                  Action onFailed) = 0;
    // Stores the current account record on the device.
    virtual void SaveLocalAccountInformation() = 0;
    // None when the current account has no game record (local saving).
    virtual std::optional<bool> PrivacyTermsAccepted() const = 0;
    virtual void AcceptPrivacyTerms() = 0;
};

} // namespace Quillmere
