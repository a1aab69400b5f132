/*
 * Runs PlatformServer against a recording HTTP client and checks the requests it builds: url,
 * method, headers and body. A table of calls feeds one loop that takes each call through the login
 * states it depends on, while the other tests look at the endpoint table, error reports, store
 * flags and the delivery of a failed reply. Nothing is answered unless a test does so through the
 * client, so a login here supplies a device id but no token. Each case builds its own Fixture,
 * which keeps recorded requests and credentials from carrying over to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlatformTestDoubles.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "platform/PlatformServer.h"
#include "support/LogCapture.h"

namespace {

using namespace Tarnwick;
using PlatformTests::RecordingHttpClient;
using PlatformTests::TestPublic;
using PlatformTests::TestWorld;
using Server = PlatformServer<TestWorld, TestPublic>;
using Headers = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kBase = "https://platform.example";
constexpr const char* kToken = "secret-token-123";
constexpr const char* kDevice = "device-0123456789abcdef";

// Members are initialised in the order they are declared, so http and device must stay above
// server, whose initialiser uses both. The client is shared, which lets a test read what the
// server has sent.
struct Fixture {
    std::shared_ptr<RecordingHttpClient> http = std::make_shared<RecordingHttpClient>();
    Engine::ScriptedDeviceIdentity device;
    Server server{kBase, "roostel", http, device};

    // Login sends a request that stays unanswered, so the token is set by hand afterwards. That
    // request takes index 0 in http->sent, and the first call a test makes after LogIn has index
    // 1.
    void LogIn() {
        server.Login(kDevice, std::nullopt, std::nullopt, Constants::AccountTypes::GUEST, std::nullopt,
                     nullptr);
        server.AccessToken = kToken;
    }
};

const Headers kCredentials = {{"device-id", kDevice}, {"Authorization", std::string("Bearer ") + kToken}};
// Expected on every POST to the user endpoint, including MarkAsRead, but not on GetUser, which
// shares the path. Headers are compared as a vector, so the order of these entries counts as well
// as their content.
const Headers kSaveHeaders = {{"device-id", kDevice},
                              {"Authorization", std::string("Bearer ") + kToken},
                              {"is-diff", "n"},
                              {"save-seq", "0"}};

// Takes the list by value, so the shared constants stay unchanged. The content type goes last
// because the comparison depends on order.
Headers WithJson(Headers headers) {
    headers.emplace_back("Content-Type", "application/json");
    return headers;
}

// The call is a function of the server, so the loop can repeat the very same call on one server in
// different login states.
struct CallCase {
    const char* name;
    std::function<void(Server&)> call;
    const char* method;
    const char* path;
    // True makes the loop expect two refusals, one without a device id and one without a token,
    // before the call that succeeds.
    bool needsLogin;
    Headers headers; // as sent, Content-Type included for a POST
    std::string body;
};

// Only id, level and gdpr_acceptance are set. The other fields keep their defaults, and the
// expected SAVEUSER body shows how those are written out.
UserGame<TestPublic> SampleUserGame() {
    UserGame<TestPublic> game;
    game.id = 7;
    game.public_.level = 3;
    game.gdpr_acceptance = true;
    return game;
}

// The lambdas capture iap and account by copy because they run after this function has returned.
// In the spend cases the price goes out negated and is not multiplied by the quantity: 5 with
// quantity 2 gives a cost of -5, not -10. The short overloads leave the last_transaction key out
// altogether instead of sending a zero.
std::vector<CallCase> Calls() {
    IAPConfirmationData iap;
    iap.transactionId = "t-1";
    iap.sku = "pack_small";
    UserAccountStruct account{"u-1", 2, "fb-9", "Robin"};
    return {
        {"SETTINGS",
         [](Server& s) { s.GetSettings(nullptr); },
         "GET",
         "/roostel/api/settings",
         false,
         {},
         ""},
        {"LOGIN",
         [](Server& s) {
             // The loop has already logged in with kDevice by now, so the expected dev-A header
             // also shows that a new login replaces the device id. The missing store id is written
             // as null, not dropped.
             s.Login("dev-A", "fb-9", std::nullopt, Constants::AccountTypes::FACEBOOK, "fb-token", nullptr);
         },
         "POST", "/roostel/api/loginNative", false, WithJson({{"device-id", "dev-A"}}),
         R"({"userId":"fb-9","storeUserId":null,"socialType":2,"access_token":"fb-token"})"},
        {"GETUSER", [](Server& s) { s.GetUser(nullptr); }, "GET", "/roostel/api/user", true, kCredentials,
         ""},
        {"SAVEUSER",
         [](Server& s) {
             // Both objects live only as long as this call. The check made later reads the
             // recorded body, which is a string of its own.
             auto game = SampleUserGame();
             TestWorld world;
             s.SaveUser(nullptr, &game, &world, true, nullptr);
         },
         "POST", "/roostel/api/user", true, WithJson(kSaveHeaders),
         R"({"userGame":{"created_on":0,"id":7,"maintenance":false,"public":{"level":3},"reset":false,)"
         R"("sponsor_parent_id":"","updated_on":0,"gdpr_acceptance":true},)"
         R"("userGameBucket":{"Name":"fresh","Coins":0,"HappinessStepsCompleted":[false,false,false]},"return_user": true})"},
        {"SAVEUSER nothing", [](Server& s) { s.SaveUser(nullptr, nullptr, std::string(), false, nullptr); },
         "POST", "/roostel/api/user", true, WithJson(kSaveHeaders), R"({"return_user": true})"},
        {"mark-as-read", [](Server& s) { s.MarkAsRead(42, nullptr); }, "POST", "/roostel/api/user", true,
         WithJson(kSaveHeaders), R"({ "platformTasks": { "mailItemRead": [{ "mail_item_id": 42 }]}})"},
        {"CONFIRM_IAP", [iap](Server& s) { s.ConfirmIAP(iap, nullptr); }, "POST",
         "/roostel/api/bank/confirmTransaction", true, WithJson(kCredentials),
         R"({"transactionId":"t-1","receipt":"","sku":"pack_small","android":false,"amazon":false,"packageName":"",)"
         R"("purchaseToken":"","userId":"","unity_receipt":""})"},
        {"CLOSE_IAP", [](Server& s) { s.CloseIAPTransaction("t-1"); }, "POST",
         "/roostel/api/bank/closeTransaction", true, WithJson(kCredentials),
         R"({"transactionId":"t-1","android":false,"amazon":false})"},
        {"ADD_ACCOUNT", [account](Server& s) { s.AddAccount(account, nullptr); }, "POST",
         "/roostel/api/account/add", true, WithJson(kCredentials),
         R"({"user_id":"u-1","account_type":2,"account_id":"fb-9","username":"Robin"})"},
        {"SPEND_HC", [](Server& s) { s.SpendHC("_F001", 5, 2, 11u, nullptr); }, "POST",
         "/roostel/api/hc/spend", true, WithJson(kCredentials),
         R"({"item":"_F001","quantity":2,"last_transaction":11,"cost":-5})"},
        {"SPEND_HC short", [](Server& s) { s.SpendHC("_F001", 5, 2, nullptr); }, "POST",
         "/roostel/api/hc/spend", true, WithJson(kCredentials), R"({"item":"_F001","quantity":2,"cost":-5})"},
        {"ADD_HC", [](Server& s) { s.AddHC("gift", 30, 12u, nullptr); }, "POST", "/roostel/api/hc/earn", true,
         WithJson(kCredentials), R"({"amount":30,"last_transaction":12,"source":"gift"})"},
        {"ADD_HC short", [](Server& s) { s.AddHC("gift", 30, nullptr); }, "POST", "/roostel/api/hc/earn",
         true, WithJson(kCredentials), R"({"amount":30,"source":"gift"})"},
        {"INIT_HC", [](Server& s) { s.InitialiseHCBalance("start", 100, nullptr); }, "POST",
         "/roostel/api/hc/initialise", true, WithJson(kCredentials),
         R"({"start_balance":100,"source":"start"})"},
        {"CHECK_MAILBOX", [](Server& s) { s.CheckMailbox(nullptr); }, "GET", "/roostel/api/mailbox", true,
         kCredentials, ""},
        {"SUBSCRIBE", [](Server& s) { s.SubcribeToNewsletter("a@b.example", "en", nullptr); }, "POST",
         "/roostel/api/subscribe", true, WithJson(kCredentials), R"({"email":"a@b.example","lang":"en"})"},
        {"SESSION", [](Server& s) { s.GetSession(nullptr); }, "GET", "/roostel/api/session", true,
         kCredentials, ""},
        {"RECOVER_USER",
         [](Server& s) { s.RecoverUser("other-device", nullptr); },
         "GET",
         "/roostel/api/user/findByDeviceId",
         false,
         {{"device-id", "other-device"}},
         ""},
    };
}

} // namespace

TEST(PlatformServer, EveryCallGoesToItsEndPointWithItsMethodHeadersAndBody) {
    TestSupport::LogCapture log;
    for (const CallCase& c : Calls()) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // The order of the steps matters: first no device id, then a device id without a token,
        // then both. Each refusal has its own message, so the test can tell which condition was
        // checked.
        if (c.needsLogin) {
            try {
                c.call(f.server);
                ADD_FAILURE() << "no error without a device id";
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Attempt to perform API call without device id.");
            }
            // Login provides the device id only. Its reply never comes, so AccessToken is still
            // unset for the second attempt.
            f.server.Login(kDevice, std::nullopt, std::nullopt, Constants::AccountTypes::GUEST, std::nullopt,
                           nullptr);
            try {
                c.call(f.server);
                ADD_FAILURE() << "no error without a token";
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Attempt to perform protected API call without login credentials.");
            }
            EXPECT_EQ(f.http->sent.size(), 1u); // the login only: a refused call sends nothing
            f.server.AccessToken = kToken;
        } else {
            f.LogIn(); // calls without credentials send none even when logged in
        }
        // One login has been sent on either branch, so this is 1 and the call under test must
        // bring the count to 2.
        const std::size_t before = f.http->sent.size();
        c.call(f.server);
        // Has to be fatal: if nothing was sent, Last() would return the login request and the
        // checks below would compare the wrong one.
        ASSERT_EQ(f.http->sent.size(), before + 1);
        const Engine::HttpRequest& sent = f.http->Last();
        EXPECT_EQ(sent.url, std::string(kBase) + c.path);
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.headers, c.headers);
        EXPECT_EQ(sent.body, c.body);
    }
    // The capture spans the whole loop, so these two checks cover the log output of every call in
    // the table, refused attempts included.
    EXPECT_FALSE(log.AnyContains(kToken));
    EXPECT_FALSE(log.AnyContains(kDevice));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Info, "Getting: https://platform.example/roostel/api/settings"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             R"({ "platformTasks": { "mailItemRead": [{ "mail_item_id": 42 }]}})"));
}

TEST(PlatformServer, EndPointTableHoldsFinishedPathsThatASecondApiNameLeavesAlone) {
    Fixture f;
    // Set after the fixture has built its server with the name roostel. The paths below still
    // start with /roostel, so a later name does not rewrite entries already in the table.
    Constants::SetAPIName("other");
    EXPECT_EQ(Constants::Endpoint("GETUSER"), "/roostel/api/user");
    EXPECT_EQ(Constants::Endpoint("SAVEUSER"), "/roostel/api/user");
    EXPECT_EQ(Constants::UrlEndpoints().size(), 15u);
    // First and last entry together with the count pin the order of the table, not just its
    // content.
    EXPECT_EQ(Constants::UrlEndpoints().front().first, "SETTINGS");
    EXPECT_EQ(Constants::UrlEndpoints().back().first, "RECOVER_USER");
    EXPECT_EQ(Constants::ErrorName(25), "ERROR_RELOAD");
    // A code without a name gives an empty string and does not throw.
    EXPECT_EQ(Constants::ErrorName(40), "");
}

TEST(PlatformServer, ErrorReportsCarryWhateverCredentialsAreKnown) {
    Fixture f;
    // The arguments are positional and several are strings, so each text differs from the others
    // and a swapped pair would show up in the body.
    ErrorLog report(3, 12, "boom", "trace", "console", "data", "build-12", false, "Desktop", "");
    f.server.LogError(report);
    // Unlike the protected calls, LogError does not throw when no device id is known. It sends the
    // report with the content type as its only header, then adds the device id and the token as
    // they become available.
    EXPECT_EQ(f.http->Last().headers, WithJson({}));
    EXPECT_EQ(
        f.http->Last().body,
        R"({"code":3,"version":12,"msg":"boom","trace":"trace","console":"console",)"
        R"("userdata":"data","build":"build-12","android":false,"model":"Desktop","hacks_version":""})");
    f.server.Login(kDevice, std::nullopt, std::nullopt, Constants::AccountTypes::GUEST, std::nullopt,
                   nullptr);
    f.server.LogError(report);
    EXPECT_EQ(f.http->Last().headers, WithJson({{"device-id", kDevice}}));
    f.server.AccessToken = kToken;
    f.server.LogError(report);
    EXPECT_EQ(f.http->Last().headers, WithJson(kCredentials));
}

TEST(PlatformServer, ClosingATransactionNamesTheStoreOfTheDevice) {
    struct Case {
        Engine::RuntimePlatform platform;
        const char* manufacturer;
        const char* body;
    };
    // The manufacturer is matched with regard to case and only counts on Android. "Amazon" there
    // sets amazon and clears android, "amazon" is treated like any other Android device, and on
    // Desktop both flags are false.
    const Case cases[] = {
        {Engine::RuntimePlatform::Android, "Amazon",
         R"({"transactionId":"t","android":false,"amazon":true})"},
        {Engine::RuntimePlatform::Android, "amazon",
         R"({"transactionId":"t","android":true,"amazon":false})"},
        {Engine::RuntimePlatform::Android, "Pixel", R"({"transactionId":"t","android":true,"amazon":false})"},
        {Engine::RuntimePlatform::Desktop, "Amazon",
         R"({"transactionId":"t","android":false,"amazon":false})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manufacturer);
        Fixture f;
        // Changed after the server was constructed, yet the body follows it, so the server must
        // work with this device object and not with values taken at construction.
        f.device.platform = c.platform;
        f.device.manufacturer = c.manufacturer;
        f.LogIn();
        f.server.CloseIAPTransaction("t");
        EXPECT_EQ(f.http->Last().body, c.body);
    }
}

TEST(PlatformServer, RepliesReachTheCallbackOnceAlsoWhenTheTransportFails) {
    TestSupport::LogCapture log;
    Fixture f;
    f.LogIn();
    int calls = 0;
    // The callback receives a reference, so the reply is copied out to be examined after the
    // callback has returned.
    UserData<TestWorld, TestPublic> seen;
    f.server.GetUser([&](UserData<TestWorld, TestPublic>& reply) {
        ++calls;
        seen = reply;
    });
    // Index 1 is the GetUser request, as index 0 belongs to the login. Fail runs the completion on
    // this thread before it returns, so the checks need no waiting.
    f.http->Fail(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.StatusCode, 0);
    // A transport failure has status 0 and no service error codes. HasErrors must therefore look
    // beyond the errors list, or this reply would pass for a good one.
    EXPECT_TRUE(seen.HasErrors());
    EXPECT_TRUE(seen.errors.empty());
}
