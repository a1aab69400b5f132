#pragma once
// The platform service's end points, error codes and account types.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tarnwick {

class Constants {
public:
    // The service's error codes as they arrive in a reply's "errors" list. The names are also the stems
    // of the error popups' localisation keys.
    enum class errors : int {
        ERROR_UNKNOWN = 0,
        ERROR_SESSION_REGAINED = 1,
        ERROR_OAUTH_TOKEN_CLIENT_ERROR = 2,
        ERROR_GAME_SETTINGS_NOT_FOUND = 3,
        ERROR_MAILIBOX_NOT_FOUND = 4,
        ERROR_MAILITEM_NOT_FOUND = 5,
        ERROR_USER_NOT_FOUND_IN_OUATH = 6,
        ERROR_SOCIAL_ACCOUNT_COULD_NOT_BE_REMOVED = 7,
        ERROR_MAILITEM_RECEPIENT_NOT_FOUND = 8,
        ERROR_SOCIAL_ACCOUNT_EXISTS = 9,
        ERROR_ACCOUNT_TYPE_NOT_SPECIFIED = 10,
        ERROR_OAUTH_CLIENT_NOT_FOUND = 11,
        ERROR_ACCOUNT_NOT_FOUND_TO_CLAIM = 12,
        ERROR_BANK_PARAMS_NOT_FOUND = 13,
        ERROR_BANK_TRANS_NOT_FOUND = 14,
        ERROR_CREATING_NEW_USER_ACCOUNT = 15,
        ERROR_PARAMS_INCORRECT = 16,
        ERROR_UPDATING_SESSION = 17,
        ERROR_UPDATING_USER = 18,
        ERROR_CREATING_LOG = 19,
        ERROR_CREATING_MAILITEM = 20,
        ERROR_UPDATING_FRIENDS = 21,
        ERROR_CURRENCY_NOT_FOUND = 22,
        ERROR_GAME_IN_MAINTENANCE = 23,
        ERROR_USER_MAINTENANCE = 24,
        ERROR_RELOAD = 25,
        ERROR_SAVING_CERT = 26,
        ERROR_LOADING_CERT = 27,
        ERROR_BANK_TRANS_NOT_SAVED = 28,
        ERROR_INCORRECT_SEQUENCE = 29,
        ERROR_USERGAME_MAINTENANCE = 30,
        ERROR_LOGGING_API_CALL = 31,
        ERROR_SAVE_DATA_EMPTY = 32,
        ERROR_FACEBOOK_LOGIN_FAILED = 33,
        ERROR_MIGRATION_FAILED = 34,
        ERROR_BANK_TRANS_CONFIRM_FAILED = 35,
        ERROR_SOCIAL_ACCOUNT_EXISTS_UNMOVABLE = 36,
        ERROR_INVALID_COUPON = 37,
        ERROR_AUTH_DATA_UPDATE_REQUIRED = 38,
        ERROR_BANK_TRANS_ALREADY_CONSUMED = 39,
    };

    enum class AccountTypes : int {
        MOBAGE = 1,
        FACEBOOK = 2,
        GOOGLE_PLAY = 3,
        GAME_CENTER = 4,
        LCD = 5,
        GUEST = 6,
        AMAZON = 7,
        TWITTER = 8
    };

    // End points: call key -> path, in the service's order. Templates hold "{0}" for the API name until
    // SetAPIName formats them; after that they are finished paths and further calls change nothing.
    static const std::vector<std::pair<std::string, std::string>>& UrlEndpoints();
    static void SetAPIName(std::string_view apiName);
    // The path of a call key; an unknown key throws std::invalid_argument.
    static const std::string& Endpoint(std::string_view key);

    // The name of an error code ("ERROR_RELOAD"); "" for a code outside 0 to 39.
    static std::string_view ErrorName(int code);
    // The name of an account type ("GUEST"); "" for a value outside the list.
    static std::string_view AccountTypeName(AccountTypes type);
};

} // namespace Tarnwick
