#pragma once
// The value records that travel inside the platform service's replies and as request bodies. JSON keys
// are the field names.

#include <cstdint>
#include <string>

#include "engine/io/JsonRecord.h"

namespace Tarnwick {

// The service's user record.
struct User {
    std::uint32_t created_on = 0; // Unix seconds
    std::string email;
    bool emailVerified = false;
    std::string id;
    bool maintenance = false; // the user is under maintenance
    std::uint32_t updated_on = 0;
    std::string username;
    ROOSTEL_RECORD(User, created_on, email, emailVerified, id, maintenance, updated_on, username)
};

// The user's record for this game; P is the game's public data.
template <class P> struct UserGame {
    std::uint32_t created_on = 0;
    std::uint32_t id = 0; // its decimal text is the account id shown to the player
    bool maintenance = false;
    P public_{};        // JSON key "public"
    bool reset = false; // the service asks the client to drop the saved world
    std::string sponsor_parent_id;
    std::uint32_t updated_on = 0;
    bool gdpr_acceptance = false;

    template <class Visitor> void VisitFields(Visitor&& visit) { VisitAll(*this, visit); }
    template <class Visitor> void VisitFields(Visitor&& visit) const { VisitAll(*this, visit); }

private:
    template <class Self, class Visitor> static void VisitAll(Self& self, Visitor& visit) {
        visit("created_on", self.created_on);
        visit("id", self.id);
        visit("maintenance", self.maintenance);
        visit("public", self.public_);
        visit("reset", self.reset);
        visit("sponsor_parent_id", self.sponsor_parent_id);
        visit("updated_on", self.updated_on);
        visit("gdpr_acceptance", self.gdpr_acceptance);
    }
};

// A login account of a user (LOGIN reply part, ADD_ACCOUNT body).
struct UserAccountStruct {
    std::string user_id;
    std::int32_t account_type = 0; // a Constants::AccountTypes value
    std::string account_id;
    std::string username;
    ROOSTEL_RECORD(UserAccountStruct, user_id, account_type, account_id, username)
};

// One account found for a device (an entry of the RECOVER_USER reply).
template <class P> struct AccountUserData {
    UserAccountStruct userAccount;
    User user;
    UserGame<P> userGame;
    ROOSTEL_RECORD(AccountUserData, userAccount, user, userGame)
};

// An error report (LOG body).
struct ErrorLog {
    std::int32_t code = 0;
    std::int32_t version = 0;
    std::string msg;
    std::string trace;
    std::string console;
    std::string userdata;
    std::string build;
    bool android = false;
    std::string model;
    std::string hacks_version;

    ErrorLog() = default;
    ErrorLog(std::int32_t code_, std::int32_t version_, std::string msg_, std::string trace_,
             std::string console_, std::string userdata_, std::string build_, bool android_,
             std::string model_, std::string hacks_version_)
        : code(code_), version(version_), msg(std::move(msg_)), trace(std::move(trace_)),
          console(std::move(console_)), userdata(std::move(userdata_)), build(std::move(build_)),
          android(android_), model(std::move(model_)), hacks_version(std::move(hacks_version_)) {}
    ROOSTEL_RECORD(ErrorLog, code, version, msg, trace, console, userdata, build, android, model,
                   hacks_version)
};

// A store receipt to confirm (CONFIRM_IAP body).
struct IAPConfirmationData {
    std::string transactionId;
    std::string receipt;
    std::string sku;
    bool android = false;
    bool amazon = false;
    std::string packageName;
    std::string purchaseToken;
    std::string userId;
    std::string unity_receipt;
    ROOSTEL_RECORD(IAPConfirmationData, transactionId, receipt, sku, android, amazon, packageName,
                   purchaseToken, userId, unity_receipt)
};

// A store transaction to close (CLOSE_IAP body).
struct IAPClosingData {
    std::string transactionId;
    bool android = false;
    bool amazon = false;
    ROOSTEL_RECORD(IAPClosingData, transactionId, android, amazon)
};

} // namespace Tarnwick
