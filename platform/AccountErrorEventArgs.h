#pragma once
// The error records of the account calls: a failed login (with the success callback, for a retry), a
// failed link of an account, and a failed listing of the device's accounts.

#include <functional>
#include <optional>
#include <utility>

#include "platform/EventArgs.h"
#include "platform/ReplyRecords.h"
#include "platform/UserData.h"

namespace Tarnwick {

class LoginErrorEventArgs : public EventArgs {
public:
    // `loginData` is nothing when the social step failed before any server call.
    LoginErrorEventArgs(std::optional<LoginData> loginData, std::function<void()> interruptedAction)
        : LoginData_(std::move(loginData)), InterruptedAction(std::move(interruptedAction)) {}

    std::optional<LoginData> LoginData_;
    std::function<void()> InterruptedAction;
};

class AddAccountErrorEventArgs : public EventArgs {
public:
    explicit AddAccountErrorEventArgs(EmptyData addAccountData) : AddAccountData(std::move(addAccountData)) {}
    EmptyData AddAccountData;
};

template <class P> class RecoverUserErrorEventArgs : public EventArgs {
public:
    explicit RecoverUserErrorEventArgs(RecoveredUserData<P> recoveredUserData)
        : RecoveredUserData_(std::move(recoveredUserData)) {}
    RecoveredUserData<P> RecoveredUserData_;
};

} // namespace Tarnwick
