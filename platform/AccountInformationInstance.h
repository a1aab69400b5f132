#pragma once
// The account of the running game: the installation's own id for it, the platform account id and
// token, the game-user record and the account type. Stored in "PlayerAccountInstance.json" by
// AccountFile (the token never in it, the game-user record neither).

#include <optional>
#include <string>

#include "engine/base/Guid.h"
#include "platform/Constants.h"
#include "platform/ServerRecords.h"

namespace Tarnwick {

template <class P> struct AccountInformationInstance {
    // A new GUID per record; the rewarded-video user id, and empty when a stored record is unusable.
    std::string UserID = Engine::Guid::NewGuidText();
    // The platform account id; during a Facebook login the Facebook user id until the reply comes.
    std::string AccountID;
    // Set by world persistence after each server load and save; never stored in the file.
    std::optional<UserGame<P>> GameUserData;
    // A secret: never logged, never written to the account file.
    std::optional<std::string> AccessToken;
    Constants::AccountTypes AccountType = Constants::AccountTypes::GUEST;
    // This installation has saved this account's world to the server; stored in the account file, so
    // that a later reply without a world is known to have lost it.
    bool WorldSavedHere = false;
};

} // namespace Tarnwick
