/*
 * Holds the service's paths and the names of its codes, and looks them up. The paths sit in one
 * shared table that SetAPIName rewrites in place, so it has to run before Endpoint is used for a
 * call; until then the paths still contain the placeholder. The name lists are constant and are
 * indexed by the enum values.
 */
#include "platform/Constants.h"

#include <array>
#include <stdexcept>

namespace Tarnwick {
namespace {

// Built on first use and shared by the methods below. Entries are never added or removed, so a
// reference from Endpoint stays valid, though SetAPIName changes its text.
std::vector<std::pair<std::string, std::string>>& Table() {
    static std::vector<std::pair<std::string, std::string>> table = {
        {"SETTINGS", "/{0}/api/settings"},
        {"LOGIN", "/{0}/api/loginNative"},
        {"GETUSER", "/{0}/api/user"},
        {"SAVEUSER", "/{0}/api/user"},
        {"CONFIRM_IAP", "/{0}/api/bank/confirmTransaction"},
        {"CLOSE_IAP", "/{0}/api/bank/closeTransaction"},
        {"LOG", "/{0}/api/log"},
        {"ADD_ACCOUNT", "/{0}/api/account/add"},
        {"SPEND_HC", "/{0}/api/hc/spend"},
        {"ADD_HC", "/{0}/api/hc/earn"},
        {"INIT_HC", "/{0}/api/hc/initialise"},
        {"CHECK_MAILBOX", "/{0}/api/mailbox"},
        {"SUBSCRIBE", "/{0}/api/subscribe"},
        {"SESSION", "/{0}/api/session"},
        {"RECOVER_USER", "/{0}/api/user/findByDeviceId"},
    };
    return table;
}

// The position is the code, so the order must follow the errors enum: index 39 is the last name. A
// new code needs its name at the same position and a larger array size.
constexpr std::array<std::string_view, 40> kErrorNames = {
    "ERROR_UNKNOWN",
    "ERROR_SESSION_REGAINED",
    "ERROR_OAUTH_TOKEN_CLIENT_ERROR",
    "ERROR_GAME_SETTINGS_NOT_FOUND",
    "ERROR_MAILIBOX_NOT_FOUND",
    "ERROR_MAILITEM_NOT_FOUND",
    "ERROR_USER_NOT_FOUND_IN_OUATH",
    "ERROR_SOCIAL_ACCOUNT_COULD_NOT_BE_REMOVED",
    "ERROR_MAILITEM_RECEPIENT_NOT_FOUND",
    "ERROR_SOCIAL_ACCOUNT_EXISTS",
    "ERROR_ACCOUNT_TYPE_NOT_SPECIFIED",
    "ERROR_OAUTH_CLIENT_NOT_FOUND",
    "ERROR_ACCOUNT_NOT_FOUND_TO_CLAIM",
    "ERROR_BANK_PARAMS_NOT_FOUND",
    "ERROR_BANK_TRANS_NOT_FOUND",
    "ERROR_CREATING_NEW_USER_ACCOUNT",
    "ERROR_PARAMS_INCORRECT",
    "ERROR_UPDATING_SESSION",
    "ERROR_UPDATING_USER",
    "ERROR_CREATING_LOG",
    "ERROR_CREATING_MAILITEM",
    "ERROR_UPDATING_FRIENDS",
    "ERROR_CURRENCY_NOT_FOUND",
    "ERROR_GAME_IN_MAINTENANCE",
    "ERROR_USER_MAINTENANCE",
    "ERROR_RELOAD",
    "ERROR_SAVING_CERT",
    "ERROR_LOADING_CERT",
    "ERROR_BANK_TRANS_NOT_SAVED",
    "ERROR_INCORRECT_SEQUENCE",
    "ERROR_USERGAME_MAINTENANCE",
    "ERROR_LOGGING_API_CALL",
    "ERROR_SAVE_DATA_EMPTY",
    "ERROR_FACEBOOK_LOGIN_FAILED",
    "ERROR_MIGRATION_FAILED",
    "ERROR_BANK_TRANS_CONFIRM_FAILED",
    "ERROR_SOCIAL_ACCOUNT_EXISTS_UNMOVABLE",
    "ERROR_INVALID_COUPON",
    "ERROR_AUTH_DATA_UPDATE_REQUIRED",
    "ERROR_BANK_TRANS_ALREADY_CONSUMED",
};

} // namespace

const std::vector<std::pair<std::string, std::string>>& Constants::UrlEndpoints() {
    return Table();
}

void Constants::SetAPIName(std::string_view apiName) {
    for (auto& [key, path] : Table()) {
        // Replaces the three characters of the placeholder: with the name "demo", "/{0}/api/log"
        // becomes "/demo/api/log". A path without it is left alone.
        const auto slot = path.find("{0}");
        if (slot != std::string::npos) path.replace(slot, 3, apiName);
    }
}

const std::string& Constants::Endpoint(std::string_view key) {
    for (const auto& [name, path] : Table()) {
        if (name == key) return path;
    }
    throw std::invalid_argument("Unknown platform end point: " + std::string(key));
}

std::string_view Constants::ErrorName(int code) {
    // Codes are plain integers from outside, so both ends are checked before the cast to an
    // unsigned index; 40 gives "".
    if (code < 0 || code >= static_cast<int>(kErrorNames.size())) return "";
    return kErrorNames[static_cast<std::size_t>(code)];
}

std::string_view Constants::AccountTypeName(AccountTypes type) {
    static constexpr std::string_view names[] = {"MOBAGE", "FACEBOOK", "GOOGLE_PLAY", "GAME_CENTER",
                                                 "LCD",    "GUEST",    "AMAZON",      "TWITTER"};
    const int value = static_cast<int>(type);
    // The types start at 1 and the array at 0, hence the shift: GUEST is 6 and reads names[5]. The
    // upper bound must grow with the list.
    if (value < 1 || value > 8) return "";
    return names[value - 1];
}

} // namespace Tarnwick
