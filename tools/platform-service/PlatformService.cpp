/*
 * Turns HTTP requests on the loopback address into calls on a ServiceStore and writes the replies
 * as JSON. The constructor checks the options, builds Impl and registers the routes; Start then
 * binds the port and runs the listen loop on its own thread until Stop joins it. A request passes
 * the pre-routing check, then its route; protected routes first resolve the bearer token to a
 * session, and the handler works for that session's user. Handlers have their JSON body checked by
 * JsonText before it is parsed, and refuse bad fields before they touch the store. Refusals of a
 * call's content mostly travel as status 200 with a code in "errors", so a client must read the
 * body, not just the status.
 */
#include "tools/platform-service/PlatformService.h"

#include <atomic>
#include <chrono>
#include <limits>
#include <regex>
#include <stdexcept>
#include <thread>

#include "engine/base/Log.h"
#include "engine/device/IDeviceIdentity.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "platform/Constants.h"
#include "platform/PlatformSettingsData.h"
#include "platform/ServerRecords.h"
#include "tools/platform-service/JsonText.h"
#include "tools/platform-service/ServiceHttpServer.h"

namespace Tools {
namespace {

using Engine::Json::Value;
using Error = Tarnwick::Constants::errors;
using Account = Tarnwick::Constants::AccountTypes;

// One number for the settings, the user reply and the session call, so the three agree.
constexpr int kServerVersion = 1;

void SendJson(httplib::Response& res, int status, const Value& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// The reply is an object whose "errors" array holds this one code. Successful calls that send
// "errors" send it empty, so an empty array is the sign of success.
void SendErrors(httplib::Response& res, Error code, int status = 200) {
    SendJson(res, status, Value{{"errors", Value::array({static_cast<int>(code)})}});
}

// Only a checked text reaches the parser, so a deep body cannot exhaust the stack.
std::optional<Value> ParseObject(std::string_view body) {
    if (!JsonText::Check(body).IsObject()) return std::nullopt;
    // The arguments mean no callback and no exceptions: a failed parse comes back as a discarded
    // value, so bad input ends as nullopt and not in the exception handler as a 500.
    Value json = Value::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

// A missing field and one of another type both come back as nullopt; callers that need the field
// refuse the two alike.
std::optional<std::string> StringField(const Value& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// A present integer field; a missing one is nothing, a present one of another type is `bad`.
std::optional<std::int64_t> IntField(const Value& object, const char* key, bool& bad) {
    // An explicit null counts as missing. `bad` is set but never cleared here, so a caller can
    // read several fields with one flag and test it once at the end.
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    // True for signed and unsigned whole numbers only; 5.0 is a float to the parser and is
    // refused.
    if (!it->is_number_integer()) {
        bad = true;
        return std::nullopt;
    }
    return it->get<std::int64_t>();
}

// A present integer field that must fit 32 bits, as amounts and balances do on the wire.
std::optional<std::int64_t> Int32Field(const Value& object, const char* key, bool& bad) {
    auto value = IntField(object, key, bad);
    // Both a missing field and a bad one leave here. A missing one does not set `bad`, so a caller
    // that requires the field must also test for nullopt.
    if (!value) return value;
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    const Value& field = object.at(key);
    // The parser keeps non-negative numbers as unsigned, and one above the signed 64-bit range
    // wraps when read as int64: 18446744073709551615 would come out as -1 and pass a signed range
    // test. Unsigned values are therefore compared in their own type, and only negative ones
    // through `value`.
    const bool fits = field.is_number_unsigned()
                          ? field.get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                          : *value >= low && *value <= high;
    if (fits) return value;
    bad = true;
    return std::nullopt;
}

// The types another login can be linked by; a guest account belongs to its device alone.
bool IsLinkableAccountType(std::int64_t type) {
    // Wider than what Login takes: types other than guest and Facebook can be linked, though Login
    // answers them with an error. 0 and 9 fall outside the range.
    return type >= 1 && type <= 8 && type != static_cast<int>(Account::GUEST);
}

// Symlinks inside the content folder may point anywhere: a path is served only when it still lies
// under the content folder once both are resolved.
bool ResolvesInside(const std::filesystem::path& base, const std::filesystem::path& path) {
    std::error_code error;
    // Both sides are resolved, since the content folder may itself be reached through a symlink.
    // canonical fails for a path that does not exist, which counts as not inside.
    const auto root = std::filesystem::canonical(base, error);
    if (error) return false;
    const auto resolved = std::filesystem::canonical(path, error);
    if (error) return false;
    auto rootPart = root.begin();
    auto part = resolved.begin();
    // Compared part by part, not as text: with the root /srv/content, the path /srv/content-old/a
    // starts with the same characters, but "content-old" differs from "content" and is refused.
    // The path is inside once all parts of the root have matched.
    for (; rootPart != root.end(); ++rootPart, ++part) {
        if (part == resolved.end() || *part != *rootPart) return false;
    }
    return true;
}

// A list of one entry. It names the same kContentVersion that AddRoutes puts in the content route,
// so the announced version and the served path stay in step.
Value ContentTypeList() {
    Tarnwick::DLCBuildVersionPair pair;
    pair.maxBuild = 0.0f;
    pair.dlcVersion = PlatformService::kContentVersion;
    return Value::array({Engine::Json::ToValue(pair)});
}

} // namespace

// Member order matters: `store` and `server` are built from `options`, so `options` must stay
// declared before them. The handlers capture a pointer to this object, so it must neither move nor
// die while the server runs.
struct PlatformService::Impl {
    Options options;
    ServiceStore store;
    ServiceHttpServer server;
    std::thread thread;
    // Written in Start before the serving thread exists, so handlers read a settled value.
    int port = 0;
    bool running = false;
    // Atomic because the serving thread sets it while Start polls it.
    std::atomic<bool> listenEnded{false};

    // The initialisers read the member `options`, not `o`, which has already been moved from.
    // Without a data folder the store gets SQLite's in-memory name, so no file is made.
    explicit Impl(Options o)
        : options(std::move(o)),
          store(options.dataDir.empty() ? std::string(":memory:")
                                        : (options.dataDir / "platform-service.sqlite").string(),
                options.maxDataBytes),
          server(options.serving) {}

    // Each call reads the clock anew, so two stamps within one reply can differ by a second.
    std::int64_t Now() const {
        if (options.now) return options.now();
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    // Ends in port 0 until Start has bound one, and keeps the last port after Stop.
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port); }

    // Who is calling: the session of the bearer token, which must have been issued to the calling
    // device. Answers 401 and nothing when it is not.
    std::optional<ServiceStore::SessionRow> Authorise(const httplib::Request& req, httplib::Response& res) {
        const std::string authorization = req.get_header_value("Authorization");
        const std::string deviceId = req.get_header_value("device-id");
        const std::string prefix = "Bearer ";
        std::optional<ServiceStore::SessionRow> session;
        // rfind from position 0 is a starts-with test: "Bearer abc" looks up "abc", while another
        // scheme or a lower-case "bearer" finds no session.
        if (authorization.rfind(prefix, 0) == 0 && !deviceId.empty()) {
            session = store.FindSession(authorization.substr(prefix.size()));
            // A token used from another device is dropped, and so ends like an unknown one.
            if (session && session->deviceId != deviceId) session.reset();
        }
        // Missing headers, an unknown token and another device's token share one reply. It is
        // already written when nullopt is returned, so the caller must add nothing.
        if (!session) SendErrors(res, Error::ERROR_OAUTH_TOKEN_CLIENT_ERROR, 401);
        return session;
    }

    // The `id` sent here is the user's key, while UserGameJson sends the numeric id. Times are
    // narrowed to unsigned 32-bit seconds, which last until 2106.
    Value UserJson(const ServiceStore::UserRow& user) const {
        Tarnwick::User record;
        record.created_on = static_cast<std::uint32_t>(user.createdOn);
        record.email = user.email;
        record.id = user.userKey;
        record.maintenance = user.maintenance;
        record.updated_on = static_cast<std::uint32_t>(user.updatedOn);
        record.username = user.username;
        return Engine::Json::ToValue(record);
    }

    Value UserGameJson(const ServiceStore::UserRow& user) const {
        Tarnwick::UserGame<Value> record;
        record.created_on = static_cast<std::uint32_t>(user.createdOn);
        record.id = static_cast<std::uint32_t>(user.id);
        // The default is only put into the reply, not stored, so a changed option shows at once
        // for users without public data of their own.
        const std::string& publicJson = user.publicJson.empty() ? options.defaultPublicData : user.publicJson;
        record.public_ = publicJson.empty() ? Value(nullptr) : Value::parse(publicJson, nullptr, false);
        // A discarded value would be written as text that is not JSON, so unreadable public data
        // goes out as null and the rest of the record still arrives.
        if (record.public_.is_discarded()) record.public_ = nullptr;
        record.reset = user.reset;
        record.updated_on = static_cast<std::uint32_t>(user.updatedOn);
        record.gdpr_acceptance = user.gdprAcceptance;
        return Engine::Json::ToValue(record);
    }

    // The user row is needed for its key, as the account row holds only the numeric user id. The
    // name shown is the account's, not the user's.
    Value AccountJson(const ServiceStore::AccountRow& account, const ServiceStore::UserRow& user) const {
        Tarnwick::UserAccountStruct record;
        record.user_id = user.userKey;
        record.account_type = account.accountType;
        record.account_id = account.accountId;
        record.username = account.username;
        return Engine::Json::ToValue(record);
    }

    // `savedWorld`: the world just stored, so that it need not be read back.
    void SendUser(httplib::Response& res, std::int64_t userId,
                  std::optional<std::string_view> savedWorld = std::nullopt) {
        // Looked up before anything is written, so a session whose user is gone gets an error, not
        // a partial reply.
        auto user = store.FindUser(userId);
        if (!user) return SendErrors(res, Error::ERROR_USER_NOT_FOUND_IN_OUATH);
        Value reply = {{"errors", Value::array()},
                       {"time", Now()},
                       {"user", UserJson(*user)},
                       {"userGame", UserGameJson(*user)}};
        // The stored world was checked when it came in; it goes out as the text it is.
        std::string text = reply.dump();
        // Drops the closing brace so that members can be added as text: {"time":5} becomes
        // {"time":5 and ends as {"time":5,"userGameBucket":{...},"serverVersion":1}. This works
        // because the object has members already, so a leading comma is right.
        text.pop_back();
        // Declared outside the `if` because `savedWorld` becomes a view into it and is read
        // further down. With neither a world passed in nor one stored, the member is left out.
        std::optional<std::string> loaded;
        if (!savedWorld && (loaded = store.LoadWorld(userId))) savedWorld = *loaded;
        if (savedWorld) {
            // The 64 spare bytes cover the text added around the world: 18 characters for the
            // bucket's key with its comma and colon, and 19 for the version and closing brace. The
            // large string thus grows once.
            text.reserve(text.size() + savedWorld->size() + 64);
            text += ",\"userGameBucket\":";
            text += *savedWorld;
        }
        text += ",\"serverVersion\":" + std::to_string(kServerVersion) + "}";
        res.status = 200;
        res.set_content(std::move(text), "application/json");
    }

    // Built anew for each request, as the addresses contain the port, which is known only after
    // Start.
    void Settings(httplib::Response& res) {
        Tarnwick::PlatformSettingsData settings;
        // Stops at /content/; the version from ContentTypeList completes the path that the content
        // route serves.
        settings.dlc_url = Address() + "/content/";
        settings.id = 1;
        settings.name = options.gameKey;
        settings.version = kServerVersion;
        settings.time = Now();
        settings.updated_on = Now();
        settings.store_url_web = Address() + "/";
        settings.maintenance = options.maintenance;
        settings.min_version_amazon = settings.min_version_android = settings.min_version_ios =
            options.minVersion;
        settings.recommended_version_amazon = settings.recommended_version_android =
            settings.recommended_version_ios = options.recommendedVersion;
        Value json = Engine::Json::ToValue(settings);
        // Written after the conversion, so these lists replace whatever the record gave under the
        // same keys.
        json["settings"]["dlcVersionsiOS"] = ContentTypeList();
        json["settings"]["dlcVersionsAndroid"] = ContentTypeList();
        json["settings"]["dlcVersionsAmazon"] = ContentTypeList();
        SendJson(res, 200, json);
    }

    // Finds or creates the account for the proven identity, ties the device to its user and issues
    // a session. Needs no session itself, only the device-id header and a body with an integer
    // "socialType".
    void Login(const httplib::Request& req, httplib::Response& res) {
        const std::string deviceId = req.get_header_value("device-id");
        auto body = ParseObject(req.body);
        bool bad = false;
        std::optional<std::int64_t> socialType = body ? IntField(*body, "socialType", bad) : std::nullopt;
        if (deviceId.empty() || !body || bad || !socialType)
            return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);

        std::string accountId;
        std::string username;
        if (*socialType == static_cast<int>(Account::GUEST)) {
            // The device id serves as the guest's account id, so the same device comes back to the
            // same guest user on each login.
            accountId = deviceId;
            username = "Guest";
        } else if (*socialType == static_cast<int>(Account::FACEBOOK)) {
            // A stand-in for the social network: any non-empty token is taken as proof.
            auto userId = StringField(*body, "userId");
            auto token = StringField(*body, "access_token");
            if (!userId || userId->empty() || !token || token->empty()) {
                return SendErrors(res, Error::ERROR_FACEBOOK_LOGIN_FAILED);
            }
            accountId = *userId;
            username = "Facebook user";
        } else {
            return SendErrors(res, Error::ERROR_ACCOUNT_TYPE_NOT_SPECIFIED);
        }

        const int type = static_cast<int>(*socialType);
        auto account = store.FindAccount(type, accountId);
        if (!account) {
            const std::int64_t userId = store.CreateUserWithAccount(type, accountId, username, Now());
            // Filled from the values just handed to the store, so that both branches go on with a
            // complete row without a second lookup.
            account = ServiceStore::AccountRow{type, accountId, userId, username};
        }
        // Done on every login, not just the first, so an account used on a second device is
        // registered there too.
        store.RegisterDevice(deviceId, account->userId);
        auto user = store.FindUser(account->userId);
        // Tested before the session is made, so a failed lookup issues no token.
        if (!user) return SendErrors(res, Error::ERROR_CREATING_NEW_USER_ACCOUNT);
        // The session records this device id, and Authorise compares it: later calls must send the
        // same device-id header along with the token.
        const std::string token = store.CreateSession(account->userId, deviceId, Now());
        SendJson(res, 200,
                 {{"errors", Value::array()},
                  {"userAccount", AccountJson(*account, *user)},
                  {"access_token", token}});
    }

    // Takes two kinds of body. One with "platformTasks" only marks mail as read, and its other
    // members are ignored; otherwise "userGame" and "userGameBucket" are saved, each if present.
    // With none of them nothing is written and the current user is sent.
    void SaveUser(const httplib::Request& req, httplib::Response& res,
                  const ServiceStore::SessionRow& session) {
        // The world is kept as the checked text it came in; only the small members are parsed.
        const JsonText body = JsonText::Check(req.body);
        if (!body.IsObject()) return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
        const auto parse = [](std::string_view text) { return Value::parse(text, nullptr, false); };
        if (auto tasksText = body.Member("platformTasks")) {
            const Value tasks = parse(*tasksText);
            // find is called only on an object; the test below checks is_object first, so the
            // iterator counts only when it came from a search.
            auto reads = tasks.is_object() ? tasks.find("mailItemRead") : tasks.end();
            if (!tasks.is_object() || reads == tasks.end() || !reads->is_array()) {
                return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
            }
            // Ids are applied one at a time, and the first failure ends the call: for 5, 6 and an
            // unknown 99, the first two have already been marked when the error is sent. An empty
            // list succeeds.
            for (const Value& read : *reads) {
                bool bad = false;
                auto id = read.is_object() ? IntField(read, "mail_item_id", bad) : std::nullopt;
                if (!id || bad) return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
                if (!store.MarkMailRead(session.userId, *id))
                    return SendErrors(res, Error::ERROR_MAILITEM_NOT_FOUND);
            }
            return SendJson(res, 200, {{"errors", Value::array()}});
        }
        const auto userGameText = body.Member("userGame");
        const auto bucket = body.Member("userGameBucket");
        // Null when the member is absent. The test below asks `userGameText`, so a "userGame" that
        // is present but null is still refused.
        const Value userGame = userGameText ? parse(*userGameText) : Value(nullptr);
        // The bucket's first character is enough to tell an object, since its syntax was checked
        // with the body. Both members are tested before either is saved, so a bad world does not
        // leave the game record updated alone.
        if ((userGameText && !userGame.is_object()) || (bucket && bucket->front() != '{'))
            return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
        if (userGameText) {
            std::optional<std::string> publicJson;
            // A "public" that is missing or not an object is passed on as nullopt and not refused.
            if (auto pub = userGame.find("public"); pub != userGame.end() && pub->is_object())
                publicJson = pub->dump();
            // Optional, so that an absent answer stays distinct from an explicit false.
            std::optional<bool> gdpr;
            if (auto g = userGame.find("gdpr_acceptance"); g != userGame.end() && g->is_boolean())
                gdpr = g->get<bool>();
            store.UpdateUserGame(session.userId, publicJson, gdpr, Now());
        }
        if (bucket) store.SaveWorld(session.userId, *bucket, Now());
        // `bucket` points into the request body, which outlives this call. When no world was sent
        // it is empty, and SendUser loads the stored one.
        SendUser(res, session.userId, bucket);
    }

    void ConfirmTransaction(const httplib::Request& req, httplib::Response& res,
                            const ServiceStore::SessionRow& session) {
        auto body = ParseObject(req.body);
        Tarnwick::IAPConfirmationData data;
        if (!body || !Engine::Json::FromValueOverwrite(*body, data))
            return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
        // Fields that are present but empty get the bank's own code, unlike a body that cannot be
        // read into the record.
        if (data.transactionId.empty() || data.sku.empty())
            return SendErrors(res, Error::ERROR_BANK_PARAMS_NOT_FOUND);
        // The sandbox store's receipts are not checked with a store.
        if (store.ConfirmTransaction(session.userId, data.transactionId, data.sku, Now()) !=
            ServiceStore::TransactionResult::Ok) {
            return SendErrors(res, Error::ERROR_BANK_TRANS_ALREADY_CONSUMED);
        }
        // Echoes both ids, so the client can match the reply to its purchase.
        SendJson(res, 200,
                 {{"errors", Value::array()}, {"transactionId", data.transactionId}, {"sku", data.sku}});
    }

    void CloseTransaction(const httplib::Request& req, httplib::Response& res,
                          const ServiceStore::SessionRow& session) {
        auto body = ParseObject(req.body);
        Tarnwick::IAPClosingData data;
        if (!body || !Engine::Json::FromValueOverwrite(*body, data) || data.transactionId.empty()) {
            return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
        }
        // Only NotFound is an error; any other result of the store is answered as success.
        if (store.CloseTransaction(session.userId, data.transactionId, Now()) ==
            ServiceStore::TransactionResult::NotFound) {
            return SendErrors(res, Error::ERROR_BANK_TRANS_NOT_FOUND);
        }
        SendJson(res, 200, {{"errors", Value::array()}});
    }

    // Not a protected route, so a client can report a failure before it has logged in.
    void ErrorReport(const httplib::Request& req, httplib::Response& res) {
        auto body = ParseObject(req.body);
        Tarnwick::ErrorLog log;
        if (!body || !Engine::Json::FromValueOverwrite(*body, log))
            return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
        ServiceStore::ErrorLogRow row;
        const std::string authorization = req.get_header_value("Authorization");
        if (authorization.rfind("Bearer ", 0) == 0) {
            // 7 is the length of "Bearer ". The token only adds the user id to the row: an unknown
            // one is no error, and the device is not compared as Authorise does.
            if (auto session = store.FindSession(authorization.substr(7))) row.userId = session->userId;
        }
        row.code = log.code;
        row.version = log.version;
        row.build = log.build;
        row.model = log.model;
        row.android = log.android;
        // The whole body is stored, so members that the record has no field for are kept too.
        row.json = body->dump();
        store.AddErrorLog(row, Now());
        SendJson(res, 200, {{"errors", Value::array()}});
    }

    // Links the account to the session's user; a user_id in the body is not used.
    void AddAccount(const httplib::Request& req, httplib::Response& res,
                    const ServiceStore::SessionRow& session) {
        auto body = ParseObject(req.body);
        Tarnwick::UserAccountStruct account;
        if (!body || !Engine::Json::FromValueOverwrite(*body, account) || account.account_id.empty()) {
            return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
        }
        if (!IsLinkableAccountType(account.account_type))
            return SendErrors(res, Error::ERROR_ACCOUNT_TYPE_NOT_SPECIFIED);
        if (!store.AddAccount({account.account_type, account.account_id, session.userId, account.username})) {
            return SendErrors(res, Error::ERROR_SOCIAL_ACCOUNT_EXISTS);
        }
        SendJson(res, 200, {{"errors", Value::array()}});
    }

    enum class HcCall { Spend, Earn, Initialise };

    // One path for three calls. Each case turns its fields into a change (`delta`) or a new
    // balance (`setTo`), and ApplyHc does the rest. Spend with cost -50 gives delta -50, earn with
    // amount 20 gives delta 20, and initialise with start_balance 100 gives setTo 100 and delta 0.
    void HardCurrency(HcCall call, const httplib::Request& req, httplib::Response& res,
                      const ServiceStore::SessionRow& session) {
        auto body = ParseObject(req.body);
        if (!body) return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
        bool bad = false;
        // May be absent; the store is then given nullopt and not a made-up number.
        auto last = IntField(*body, "last_transaction", bad);
        std::int64_t delta = 0;
        std::optional<std::int64_t> setTo;
        std::optional<std::string> what;
        switch (call) {
        case HcCall::Spend: {
            auto cost = Int32Field(*body, "cost", bad);
            auto quantity = Int32Field(*body, "quantity", bad);
            what = StringField(*body, "item");
            // A cost comes in as zero or negative, so it can be used as the change as it stands;
            // 10 is refused. "quantity" must be there but goes no further.
            if (!cost || *cost > 0 || !quantity) bad = true;
            // value_or only keeps the line valid when the field is missing; `bad` is set by then,
            // and the value is not used.
            delta = cost.value_or(0);
            break;
        }
        case HcCall::Earn: {
            auto amount = Int32Field(*body, "amount", bad);
            what = StringField(*body, "source");
            if (!amount || *amount < 0) bad = true;
            delta = amount.value_or(0);
            break;
        }
        case HcCall::Initialise: {
            setTo = Int32Field(*body, "start_balance", bad);
            what = StringField(*body, "source");
            if (!setTo || *setTo < 0) bad = true;
            break;
        }
        }
        // The one gate for all three cases, ahead of the store. The text in `what` must be present
        // but may be empty.
        if (bad || !what) return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
        // Both are filled in by ApplyHc and sent only when it returns Ok.
        std::int64_t transactionId = 0;
        std::int64_t balance = 0;
        switch (store.ApplyHc(session.userId, delta, setTo, last, *what, Now(), transactionId, balance)) {
        // Has a code of its own, so a client can tell a wrong `last_transaction` from a refused
        // amount.
        case ServiceStore::HcResult::OutOfSequence:
            return SendErrors(res, Error::ERROR_INCORRECT_SEQUENCE);
        case ServiceStore::HcResult::Insufficient:
        case ServiceStore::HcResult::OutOfRange:
            return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
        case ServiceStore::HcResult::Ok:
            break;
        }
        SendJson(res, 200,
                 {{"errors", Value::array()}, {"hc_transaction_id", transactionId}, {"current_hc", balance}});
    }

    // Fetching does not mark mail as read; the client does that through "platformTasks" in
    // SaveUser.
    void Mailbox(httplib::Response& res, const ServiceStore::SessionRow& session) {
        Value items = Value::array();
        for (const auto& mail : store.UnreadMail(session.userId)) {
            Value data = Value::parse(mail.dataJson, nullptr, false);
            // An item with unreadable data is left out, so it cannot spoil the whole mailbox.
            if (data.is_discarded()) continue;
            items.push_back(
                {{"created_on", mail.createdOn}, {"id", mail.id}, {"sender", mail.sender}, {"data", data}});
        }
        SendJson(res, 200, {{"errors", Value::array()}, {"mailItems", items}});
    }

    // Checks the form and answers with a fixed message; nothing is stored. The only test of the
    // address is that it contains an '@'.
    void Subscribe(const httplib::Request& req, httplib::Response& res) {
        auto body = ParseObject(req.body);
        auto email = body ? StringField(*body, "email") : std::nullopt;
        auto lang = body ? StringField(*body, "lang") : std::nullopt;
        if (!email || email->find('@') == std::string::npos || !lang)
            return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
        SendJson(res, 200, {{"errors", Value::array()}, {"success", true}, {"message", "Subscribed"}});
    }

    // Lists the users registered for the calling device, going by the device-id header without a
    // session. An unknown device gets an empty list if the store has no users for it.
    void RecoverUser(const httplib::Request& req, httplib::Response& res) {
        const std::string deviceId = req.get_header_value("device-id");
        if (deviceId.empty()) return SendErrors(res, Error::ERROR_PARAMS_INCORRECT);
        Value users = Value::array();
        for (std::int64_t userId : store.UsersOfDevice(deviceId)) {
            auto user = store.FindUser(userId);
            auto accounts = store.AccountsOfUser(userId);
            if (!user || accounts.empty()) continue;
            // Starts with the first account and prefers a Facebook one: guest then Facebook shows
            // Facebook, and of several Facebook accounts the last is shown. The pointer refers
            // into `accounts`, so that list must live until the entry is built.
            const ServiceStore::AccountRow* shown = &accounts.front();
            for (const auto& account : accounts) {
                if (account.accountType == static_cast<int>(Account::FACEBOOK)) shown = &account;
            }
            users.push_back({{"userAccount", AccountJson(*shown, *user)},
                             {"user", UserJson(*user)},
                             {"userGame", UserGameJson(*user)}});
        }
        SendJson(res, 200, {{"errors", Value::array()}, {"users", users}});
    }

    void Content(const httplib::Request& req, httplib::Response& res) {
        std::optional<std::filesystem::path> path;
        // The first capture is the part after the version: /content/latest/a/b.json asks for
        // a/b.json.
        if (!options.contentDir.empty())
            path = Engine::Files::SafeJoin(options.contentDir, req.matches[1].str());
        std::error_code error;
        // The order matters: `path` is tested before it is read, and the resolving check comes
        // last, on a file known to exist. No content folder, a refused path, a directory and a
        // missing file all give the same 404.
        if (!path || !std::filesystem::is_regular_file(*path, error) ||
            !ResolvesInside(options.contentDir, *path)) {
            res.status = 404;
            return;
        }
        auto bytes = Engine::Files::ReadText(*path);
        // The file was found but could not be read, hence a 500 and not a 404.
        if (!bytes) {
            res.status = 500;
            return;
        }
        const bool json = path->extension() == ".json";
        res.status = 200;
        res.set_content(*bytes, json ? "application/json" : "application/octet-stream");
    }

    // Routes a protected call: the handler runs only for an authorised caller.
    template <class Handler> httplib::Server::Handler Protected(Handler handler) {
        // The handler is copied into the returned function, which the server keeps beyond this
        // call. When Authorise returns nothing, its 401 is already the reply.
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            if (auto session = Authorise(req, res)) handler(req, res, *session);
        };
    }

    // Run once from the constructor, before the server listens.
    void AddRoutes() {
        // The server reads route paths as patterns, so the key must hold no characters with a
        // special meaning there; the constructor's key check sees to that.
        const std::string api = "/" + options.gameKey + "/api";
        server.Get("/", [](const httplib::Request&, httplib::Response& res) {
            SendJson(res, 200, {{"status", "ok"}});
        });
        server.Get(api + "/settings",
                   [this](const httplib::Request&, httplib::Response& res) { Settings(res); });
        server.Post(api + "/loginNative",
                    [this](const httplib::Request& req, httplib::Response& res) { Login(req, res); });
        server.Get(api + "/user",
                   Protected([this](const httplib::Request&, httplib::Response& res,
                                    const ServiceStore::SessionRow& s) { SendUser(res, s.userId); }));
        server.Post(api + "/user",
                    Protected([this](const auto& req, auto& res, const auto& s) { SaveUser(req, res, s); }));
        server.Post(api + "/bank/confirmTransaction",
                    Protected([this](const auto& req, auto& res, const auto& s) {
                        ConfirmTransaction(req, res, s);
                    }));
        server.Post(
            api + "/bank/closeTransaction",
            Protected([this](const auto& req, auto& res, const auto& s) { CloseTransaction(req, res, s); }));
        server.Post(api + "/log",
                    [this](const httplib::Request& req, httplib::Response& res) { ErrorReport(req, res); });
        server.Post(api + "/account/add", Protected([this](const auto& req, auto& res, const auto& s) {
                        AddAccount(req, res, s);
                    }));
        server.Post(api + "/hc/spend", Protected([this](const auto& req, auto& res, const auto& s) {
                        HardCurrency(HcCall::Spend, req, res, s);
                    }));
        server.Post(api + "/hc/earn", Protected([this](const auto& req, auto& res, const auto& s) {
                        HardCurrency(HcCall::Earn, req, res, s);
                    }));
        server.Post(api + "/hc/initialise", Protected([this](const auto& req, auto& res, const auto& s) {
                        HardCurrency(HcCall::Initialise, req, res, s);
                    }));
        server.Get(api + "/mailbox",
                   Protected([this](const auto&, auto& res, const auto& s) { Mailbox(res, s); }));
        server.Post(api + "/subscribe",
                    Protected([this](const auto& req, auto& res, const auto&) { Subscribe(req, res); }));
        server.Get(api + "/session", Protected([this](const auto&, auto& res, const auto&) {
                       SendJson(res, 200,
                                {{"errors", Value::array()}, {"time", Now()}, {"version", kServerVersion}});
                   }));
        server.Get(api + "/user/findByDeviceId",
                   [this](const httplib::Request& req, httplib::Response& res) { RecoverUser(req, res); });
        server.Get(std::string("/content/") + kContentVersion + "/(.+)",
                   [this](const httplib::Request& req, httplib::Response& res) { Content(req, res); });

        // 4 * 1024 * 1024 is 4194304 bytes.
        server.set_payload_max_length(kMaxBodyBytes);
        // The size cap holds only for bodies that state their length; others are refused unread.
        server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
            if (req.has_header("Transfer-Encoding") || req.has_header("Content-Encoding")) {
                // 411 asks for a stated length, 415 refuses the encoding; with both headers
                // present the answer is 411.
                res.status = req.has_header("Transfer-Encoding") ? 411 : 415;
                // The body is left unread, and on a kept connection its bytes would be taken for
                // the next request.
                ServiceHttpServer::CloseAfterReply();
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server.set_exception_handler(
            [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
                try {
                    // Rethrown only to learn its type. The reason goes to the log, while the
                    // client sees just the unknown-error code with status 500.
                    if (error) std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    Engine::Log::Error(std::string("Platform service call failed: ") + e.what());
                } catch (...) {
                    Engine::Log::Error("Platform service call failed");
                }
                SendErrors(res, Error::ERROR_UNKNOWN, 500);
            });
        server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::string line = req.method + " " + req.path + " " + std::to_string(res.status);
            // The device id is logged only in its masked form.
            if (req.has_header("device-id"))
                line += " device " + Engine::IDeviceIdentity::Masked(req.get_header_value("device-id"));
            Engine::Log::Info(line);
        });
    }
};

PlatformService::PlatformService(Options options) {
    static const std::regex validKey("[A-Za-z0-9_-]+");
    // regex_match tests the whole string, so an empty key, or one with a slash or a dot, throws.
    if (!std::regex_match(options.gameKey, validKey))
        throw std::invalid_argument("Bad game key: " + options.gameKey);
    if (options.port < 0 || options.port > 65535)
        throw std::invalid_argument("Bad port: " + std::to_string(options.port));
    // Must come before Impl is built, as the store opens its database in this folder.
    if (!options.dataDir.empty()) Engine::Files::CreateFolder(options.dataDir);
    // `options` is moved from here on; read `_impl->options` instead.
    _impl = std::make_unique<Impl>(std::move(options));
    _impl->AddRoutes();
}

PlatformService::~PlatformService() {
    // Destroying a thread that is still joinable ends the program, and the handlers use Impl's
    // members, so serving has to end first.
    Stop();
}

bool PlatformService::Start() {
    if (_impl->running) return true;
    // Bound on the calling thread, so that a failure can be returned and the real port is known
    // when Start returns. The requested port stays in the options: with 0, a later Start picks
    // afresh.
    _impl->port = _impl->server.BindLoopback(_impl->options.port);
    if (_impl->port <= 0) {
        Engine::Log::Error("The platform service cannot listen on 127.0.0.1:" +
                           std::to_string(_impl->options.port));
        _impl->port = 0;
        return false;
    }
    _impl->running = true;
    // Cleared before the thread starts; after an earlier Stop it is still true, and the wait below
    // would end at once.
    _impl->listenEnded = false;
    _impl->thread = std::thread([impl = _impl.get()] {
        impl->server.listen_after_bind();
        // Lets the wait below finish even if the loop ends without being seen running; otherwise
        // Start could spin forever.
        impl->listenEnded = true;
    });
    // Stop only reaches a server whose loop has begun, so wait for that before answering.
    while (!_impl->server.is_running() && !_impl->listenEnded)
        std::this_thread::yield();
    return true;
}

void PlatformService::Stop() {
    // Makes a second call, or one before Start, do nothing.
    if (!_impl || !_impl->running) return;
    _impl->server.stop();
    // Joined before `running` is cleared, so after Stop no serving thread uses Impl and Start may
    // be called again.
    if (_impl->thread.joinable()) _impl->thread.join();
    _impl->running = false;
}

// 0 before Start and after a failed one; Stop leaves the last port in place.
int PlatformService::Port() const {
    return _impl->port;
}

std::string PlatformService::Address() const {
    return _impl->Address();
}

// The same store the handlers use; the reference is good only as long as this service exists.
ServiceStore& PlatformService::Store() {
    return _impl->store;
}

} // namespace Tools
