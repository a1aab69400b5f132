/*
 * Drives guest and social logins, the linking of the two, and the account file, with the server,
 * the social client and the credential store scripted. A login or save records a request; the test
 * inspects its body and then answers it by index, which runs the callbacks and error events. A
 * successful login fills the account record and the server's access token, and logging out clears
 * them again. LoginManager keeps the record in a file and its token apart, in the credential
 * store, so the tests look at both places.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "WorldTestDoubles.h"
#include "engine/base/Guid.h"
#include "engine/device/ScriptedCredentialStore.h"
#include "engine/io/Files.h"
#include "platform/LoginManager.h"
#include "support/LogCapture.h"

namespace {

using namespace Tarnwick;
using namespace PlatformTests;
using Engine::LogLevel;

// Adds a login manager and recorders for both error events to the shared account fixture. Each
// test makes its own, so requests, credentials and errors start empty.
struct Fixture : AccountsFixture {
    TestSupport::LogCapture log;
    Engine::ScriptedCredentialStore credentials;
    LoginManager<SavedWorld, TestPublic> login;
    // An empty entry stands for a login error raised without any reply from the server.
    std::vector<std::optional<LoginData>> loginErrors;
    std::vector<std::vector<std::int32_t>> addErrors;
    // The subscriptions are declared after the vectors their handlers fill, so they are released
    // before those vectors are destroyed.
    Engine::Subscription onLogin = accounts.OnErrorDuringLogin.SubscribeScoped(
        [this](const void*, const LoginErrorEventArgs& e) { loginErrors.push_back(e.LoginData_); });
    Engine::Subscription onAdd = accounts.OnErrorDuringAddAccount.SubscribeScoped(
        [this](const void*, const AddAccountErrorEventArgs& e) {
            addErrors.push_back(e.AddAccountData.errors);
        });

    Fixture() { login.Initialize(world, accounts, persistence, settings, credentials); }

    // Needs at least one request with a JSON body, since the parse throws on anything else.
    nlohmann::json LastBody() const { return nlohmann::json::parse(http->Last().body); }
    // The ordered type keeps the keys as they stand in the file, which lets a test compare their
    // order. A missing file gives JSON null.
    nlohmann::ordered_json AccountFileJson() const {
        return nlohmann::ordered_json::parse(Engine::Files::ReadText(login.SavePath()).value_or("null"));
    }
    // Puts the client in the state of a player already logged in, so that a login can go ahead
    // without a dialog.
    void GiveSocialToken(const std::string& userId = "fb-user-9") {
        social.initialized = true;
        social.loggedIn = true;
        social.token = Engine::ISocialLogin::AccessToken{userId, "fb-secret-token", {}};
    }
};

TEST(PlayerAccountManager, AGuestSendsAFreshGuidPerAttemptAndAFailedLoginLeavesTheRecordAlone) {
    Fixture f;
    auto record = std::make_shared<Account>();
    int succeeded = 0;
    std::vector<std::string> sentIds;
    // A refusal, and a reply that names no token (which would leave every later call refused).
    for (const char* reply : {R"({"errors":[6]})", ""}) {
        // Both rounds use the same record. Its AccountID is still empty after the first refusal,
        // so the second attempt is again a guest's first login.
        f.accounts.Login(record, [&] { ++succeeded; });
        const auto body = f.LastBody();
        sentIds.push_back(body["userId"].get<std::string>());
        EXPECT_EQ(body["socialType"], 6);
        EXPECT_TRUE(body["access_token"].is_null());
        // Sent() - 1 is the index of the newest request.
        f.http->Answer(f.Sent() - 1, 200, reply);
    }
    EXPECT_TRUE(Engine::Guid::IsGuidText(sentIds[0]));
    EXPECT_NE(sentIds[0], sentIds[1]);
    EXPECT_NE(sentIds[0], record->UserID); // the record's own id is never sent
    EXPECT_EQ(succeeded, 0);
    ASSERT_EQ(f.loginErrors.size(), 2u);
    ASSERT_TRUE(f.loginErrors[0]);
    EXPECT_EQ(f.loginErrors[0]->errors, std::vector<std::int32_t>{6});
    ASSERT_TRUE(f.loginErrors[1]);
    // The empty reply with status 200 is reported as error 0, so listeners get login data here
    // too, unlike a failure that had no reply.
    EXPECT_EQ(f.loginErrors[1]->errors, std::vector<std::int32_t>{0});
    EXPECT_TRUE(f.log.Contains(LogLevel::Warning, "The login reply holds no access token"));
    // The record and the server token change only on success, so the same record can be used for
    // another try.
    EXPECT_EQ(record->AccountID, "");
    EXPECT_FALSE(record->AccessToken);
    EXPECT_EQ(record->AccountType, Constants::AccountTypes::GUEST);
    EXPECT_FALSE(f.server.AccessToken);

    // The third attempt with this record succeeds and fills in what the two failures left alone.
    f.accounts.Login(record, [&] { ++succeeded; });
    f.http->Answer(f.Sent() - 1, 200, kLoginReply);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(record->AccountID, "acc-42");
    EXPECT_EQ(record->AccessToken, "platform-token-1");
    EXPECT_EQ(f.server.AccessToken, "platform-token-1");
    EXPECT_EQ(f.accounts.AccountID(), ""); // no game-user record before the first world load
    EXPECT_EQ(f.accounts.UserName(), "Guest");
    f.accounts.Login(record, nullptr); // a known account sends its own id
    EXPECT_EQ(f.LastBody()["userId"], "acc-42");
    EXPECT_EQ(f.LastBody()["access_token"], "platform-token-1");
    // Neither the token nor the device id may appear in the log, at any level.
    EXPECT_FALSE(f.log.AnyContains("platform-token-1"));
    EXPECT_FALSE(f.log.AnyContains(f.device.deviceId));
    EXPECT_TRUE(f.log.Contains(LogLevel::Info, "AccountType : GUEST"));
}

TEST(PlayerAccountManager, AReplyAfterLogoutIsIgnoredAndLogoutForgetsTheServerToken) {
    Fixture f;
    f.LogInGuest();
    ASSERT_TRUE(f.server.AccessToken);
    int succeeded = 0;
    // This login is left unanswered, so the logout happens while its request is still open.
    f.accounts.Login(std::make_shared<Account>(), [&] { ++succeeded; });
    f.accounts.LogOut();
    EXPECT_FALSE(f.server.AccessToken);
    f.http->Answer(f.Sent() - 1, 200, kLoginReply);
    EXPECT_EQ(succeeded, 0);
    // The late success must neither run the callback nor bring back the account or the token.
    EXPECT_FALSE(f.accounts.AccountInformation());
    EXPECT_FALSE(f.server.AccessToken);
    EXPECT_EQ(f.social.logOutCalls, 0); // a guest never reaches the social network

    // A reply to the login before the logout does not fill the account logged in after it.
    f.accounts.Login(std::make_shared<Account>(), [&] { ++succeeded; });
    // Keeps the index of the request that the logout makes stale, because the next login adds a
    // newer one.
    const std::size_t before = f.Sent() - 1;
    f.accounts.LogOut();
    auto next = std::make_shared<Account>();
    f.accounts.Login(next, [&] { ++succeeded; });
    // The stale reply comes while another login is waiting. Accepting it would give the new
    // account the id and token of the old one.
    f.http->Answer(before, 200, kLoginReply);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(next->AccountID, "");
    EXPECT_FALSE(f.server.AccessToken);
    // The reply to the current login still works after the stale one was ignored.
    f.http->Answer(
        f.Sent() - 1, 200,
        R"({"errors":[],"userAccount":{"account_type":6,"account_id":"acc-43"},"access_token":"t-2"})");
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(next->AccountID, "acc-43");
    EXPECT_EQ(f.server.AccessToken, "t-2");
}

TEST(PlayerAccountManager, ASocialLoginSendsTheSocialIdAndTokenOrReportsWhyNot) {
    Fixture f;
    int cancelled = 0;
    auto sub = f.accounts.OnFacebookLoginCancelled.SubscribeScoped([&] { ++cancelled; });
    auto record = std::make_shared<Account>();
    record->AccountType = Constants::AccountTypes::FACEBOOK;

    // The client fails to start: a login error without a reply.
    f.accounts.Login(record, nullptr);
    // The login waits for the client to start. On failure it ends in an error event with no login
    // data, hence the empty optional.
    f.social.FinishInit(false);
    ASSERT_EQ(f.loginErrors.size(), 1u);
    EXPECT_FALSE(f.loginErrors[0]);
    EXPECT_TRUE(f.log.Contains(LogLevel::Error, "Failed to initialize facebook SDK"));

    // The dialog is cancelled.
    f.social.initialized = true;
    f.accounts.Login(record, nullptr);
    f.social.AnswerLogin({true, ""});
    EXPECT_EQ(cancelled, 1);
    // Neither the failed start nor the cancelled dialog reached the server, so the next request
    // has index 0.
    EXPECT_EQ(f.Sent(), 0u);

    // A cached token needs no dialog.
    f.GiveSocialToken();
    int succeeded = 0;
    f.accounts.Login(record, [&] { ++succeeded; });
    // The count is still 1 from the cancelled dialog, so this login opened none.
    EXPECT_EQ(f.social.readLoginCalls, 1);
    EXPECT_EQ(f.LastBody()["userId"], "fb-user-9");
    EXPECT_EQ(f.LastBody()["socialType"], 2);
    EXPECT_EQ(f.LastBody()["access_token"], "fb-secret-token");
    f.http->Answer(
        0, 200,
        R"({"errors":[],"userAccount":{"account_type":2,"account_id":"acc-7"},"access_token":"platform-token-2"})");
    EXPECT_EQ(succeeded, 1);
    EXPECT_TRUE(f.accounts.IsAccountLinkedToFacebook());
    EXPECT_FALSE(f.accounts.UserName()); // the name query has not answered
    // The first field is the error and the second the reply. Login success does not wait for this
    // name.
    f.social.AnswerGraph({"", R"({"name":"Wren"})"});
    EXPECT_EQ(f.accounts.UserName(), "Wren");
    EXPECT_EQ(f.social.graphQueries, std::vector<std::string>{"/me?fields=name"});
    // In local mode the guest name is answered even though the profile name is known.
    f.settings.SaveLocally = true;
    EXPECT_EQ(f.accounts.UserName(), "Guest");
    EXPECT_FALSE(f.log.AnyContains("fb-secret-token"));

    // Unlike a guest's, this logout reaches the social client, and it also forgets the profile
    // name.
    f.accounts.LogOut();
    EXPECT_EQ(f.social.logOutCalls, 1);
    EXPECT_FALSE(f.facebook.ProfileName);
}

TEST(FacebookManager, AFreshClientInitialisesThenShowsTheDialogWithReadPermissions) {
    Fixture f;
    std::vector<std::string> outcome;
    f.facebook.Login([&](const std::string& id, const std::string&) { outcome.push_back("ok " + id); },
                     [&] { outcome.push_back("cancelled"); }, [&] { outcome.push_back("failed"); });
    EXPECT_EQ(f.social.initCalls, 1);
    // The client claims to be logged in, but the token has an empty user id, which is not enough
    // to identify the player.
    f.social.token = Engine::ISocialLogin::AccessToken{"", "token-without-user", {}};
    f.social.loggedIn = true;
    f.social.FinishInit(true); // goes on by itself; a token without a user id asks again
    EXPECT_EQ(f.social.requestedPermissions, (std::vector<std::string>{"public_profile", "email"}));
    // The token is set before the dialog is answered, because the login takes the user id from the
    // client's token; the answer itself carries none.
    f.GiveSocialToken("fb-1");
    f.social.AnswerLogin({});
    EXPECT_EQ(outcome, std::vector<std::string>{"ok fb-1"});
    // A failed name query leaves the name unset and does not undo the login already reported.
    f.social.AnswerGraph({"boom", ""});
    EXPECT_FALSE(f.facebook.ProfileName);
}

TEST(PlayerAccountManager, LinkingAGuestFollowsTheAlreadyRegisteredPathInOrder) {
    // The first expected entry also decides the checks after the reply: only success changes the
    // account type and writes the file.
    struct Case {
        const char* name;
        long status;
        const char* body;
        std::vector<std::string> expected;
    };
    // With status 500 the error 9 in the body is not used, so the event carries an empty list and
    // the already registered path is not taken.
    const Case cases[] = {
        {"linked", 200, R"({"errors":[]})", {"success"}},
        {"taken", 200, R"({"errors":[9]})", {"social logout", "already registered", "event 9"}},
        {"failed status", 500, R"({"errors":[9]})", {"event"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto record = f.LogInGuest();
        // With the token in place no dialog opens, and the link request goes out at once.
        f.GiveSocialToken();
        std::vector<std::string> order;
        auto addSub = f.accounts.OnErrorDuringAddAccount.SubscribeScoped(
            [&](const void*, const AddAccountErrorEventArgs& e) {
                const auto& errors = e.AddAccountData.errors;
                order.push_back(errors.empty() ? "event" : "event " + std::to_string(errors[0]));
            });
        f.login.LoginGuestWithFacebook([&] { order.push_back("success"); },
                                       [&] {
                                           order.push_back("already registered");
                                           // Shows that the social logout came before this
                                           // callback. That justifies putting it at the front of
                                           // the list below.
                                           EXPECT_EQ(f.social.logOutCalls, 1);
                                       });
        const auto body = f.LastBody();
        EXPECT_EQ(body["user_id"], "acc-42");
        EXPECT_EQ(body["account_type"], 2);
        EXPECT_EQ(body["account_id"], "fb-user-9");
        const int logoutsBefore = f.social.logOutCalls;
        f.http->Answer(f.Sent() - 1, c.status, c.body);
        // The social double only counts logouts and cannot add to the list itself, so the entry is
        // inserted afterwards.
        if (f.social.logOutCalls > logoutsBefore) order.insert(order.begin(), "social logout");
        EXPECT_EQ(order, c.expected);
        EXPECT_EQ(record->AccountType, c.expected[0] == "success" ? Constants::AccountTypes::FACEBOOK
                                                                  : Constants::AccountTypes::GUEST);
        // A successful link saves the account at once; the two failures leave no file.
        EXPECT_EQ(Engine::Files::Exists(f.login.SavePath()), c.expected[0] == "success");
    }
}

TEST(LoginManager, TheAccountFileKeepsTheTokenOutAndAPlainFileMigrates) {
    Fixture f;
    auto record = f.LogInGuest();
    ASSERT_TRUE(f.login.SaveLocalAccountInformation(*record));
    const auto json = f.AccountFileJson();
    // Comparing the dumped text checks the order of the keys as well as their values. The token
    // field stays in the file but is empty.
    EXPECT_EQ(
        json.dump(),
        nlohmann::ordered_json(
            {{"UserID", record->UserID}, {"AccountID", "acc-42"}, {"AccessToken", ""}, {"AccountType", 6}})
            .dump());
    EXPECT_EQ(Engine::Files::ReadText(f.login.SavePath())->find("platform-token-1"), std::string::npos);
    auto stored = f.login.LoadLocalAccountInformation();
    ASSERT_TRUE(stored);
    // Loading joins the file with the credential store, so the caller gets the token back.
    EXPECT_EQ(stored->AccessToken, "platform-token-1");

    // A store that refuses drops the token rather than write it in the clear.
    f.credentials.refuse = true;
    // Without the clear, the token stored by the earlier save would still be there.
    f.credentials.entries.clear();
    // The save still succeeds when the store refuses. Only the token is lost, and an error is
    // logged.
    ASSERT_TRUE(f.login.SaveLocalAccountInformation(*record));
    EXPECT_EQ(f.AccountFileJson()["AccessToken"], "");
    EXPECT_TRUE(f.log.Contains(LogLevel::Error, "cannot be kept in protected storage"));
    f.credentials.refuse = false;

    // The older plain form is read with its token and moved into protected storage on the next write.
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(
        f.login.SavePath(),
        R"({"UserID":"old-id","AccountID":"acc-1","AccessToken":"plain-token","AccountType":6,"GameUserData":{}})"));
    auto plain = f.login.LoadLocalAccountInformation();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->AccessToken, "plain-token");
    // Reading alone does not move the token; this save does. The load that follows then finds it
    // in the store.
    f.login.SaveLocalAccountInformation(*plain);
    EXPECT_EQ(f.AccountFileJson()["AccessToken"], "");
    EXPECT_EQ(f.login.LoadLocalAccountInformation()->AccessToken, "plain-token");
}

TEST(LoginManager, TheAccountFileRemembersThatThisInstallationSavedTheWorld) {
    Fixture f;
    auto record = f.LogInGuest();
    constexpr const char* saved = R"({"errors":[],"userGame":{"id":17,"created_on":5,"updated_on":5}})";
    // Both saves get the same reply, so the flag depends on which call was made and not on what
    // the server says.
    f.persistence.SaveUserGame(nullptr); // the game record alone is no world
    f.http->Answer(f.Sent() - 1, 200, saved);
    EXPECT_FALSE(record->WorldSavedHere);
    ASSERT_TRUE(f.login.SaveLocalAccountInformation(*record));
    // The key is left out while the flag is false, so the file then looks the same as one without
    // the feature.
    EXPECT_FALSE(f.AccountFileJson().contains("WorldSavedHere"));

    f.persistence.SaveGame(nullptr);
    f.http->Answer(f.Sent() - 1, 200, saved);
    EXPECT_TRUE(record->WorldSavedHere);
    ASSERT_TRUE(f.login.SaveLocalAccountInformation(*record));
    EXPECT_EQ(f.AccountFileJson()["WorldSavedHere"], true);
    auto stored = f.login.LoadLocalAccountInformation();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->WorldSavedHere);
}

TEST(LoginManager, AccountFilesThatCannotBeUsedReadAsAbsent) {
    struct Case {
        const char* text;
        bool exists;
        const char* accountType; // of the record read
        bool unreadable = false; // kept aside, with the notice raised once
    };
    // An empty UserID counts as no account and raises no notice. Broken JSON and a UserID of the
    // wrong type count as unreadable. A missing UserID is fine: the record gets a fresh GUID, and
    // a missing type means guest.
    const Case cases[] = {
        {R"({"UserID":""})", false, ""},
        {"not json", false, "", true},
        {R"({"UserID":5})", false, "", true},
        {"{}", true, "GUEST"},
        {R"({"AccountType":2})", true, "FACEBOOK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fixture f;
        int notices = 0;
        auto notice = f.login.OnLocalAccountInformationUnreadable.SubscribeScoped([&] { ++notices; });
        ASSERT_TRUE(Engine::Files::WriteTextAtomic(f.login.SavePath(), c.text));
        // This first read already moves an unreadable file aside. The load below then finds
        // nothing, which is why one notice is expected from two calls.
        EXPECT_EQ(f.login.LocalAccountInformationExists(), c.exists);
        auto record = f.login.LoadLocalAccountInformation();
        EXPECT_EQ(record != nullptr, c.exists);
        if (record) {
            EXPECT_TRUE(Engine::Guid::IsGuidText(record->UserID));
            EXPECT_EQ(Constants::AccountTypeName(record->AccountType), c.accountType);
        }
        auto aside = f.login.SavePath();
        aside += ".bad-1";
        EXPECT_EQ(notices, c.unreadable ? 1 : 0);
        EXPECT_EQ(Engine::Files::Exists(f.login.SavePath()), !c.unreadable); // never deleted
        // The text set aside must match the original exactly, so nothing the player had is lost.
        EXPECT_EQ(Engine::Files::ReadText(aside),
                  c.unreadable ? std::optional<std::string>(c.text) : std::nullopt);
    }
    Fixture f;
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(f.login.SavePath(), "not json"));
    EXPECT_FALSE(f.login.LocalAccountInformationExists());
    EXPECT_TRUE(f.log.Contains(LogLevel::Error, "Error while retrieving local save information"));
    // An unreadable file does not block a login: a new record is made and marked as a Facebook
    // account.
    f.login.LoginFacebook(nullptr); // starts from a new record
    ASSERT_TRUE(f.accounts.AccountInformation());
    EXPECT_EQ(f.accounts.AccountInformation()->AccountType, Constants::AccountTypes::FACEBOOK);
}

TEST(LoginManager, LoginNewUserLogOutAndLocalMode) {
    Fixture f;
    f.world.world.Name = "old";
    int loggedIn = 0;
    f.login.LoginNewUser([&] { ++loggedIn; });
    EXPECT_EQ(f.world.initialised, 1); // before the server login, even if it fails
    f.http->Answer(f.Sent() - 1, 200, R"({"errors":[15]})");
    EXPECT_FALSE(f.login.LoggedIn);
    // Tries again with the record that the failed login left in place.
    f.login.Login(f.accounts.AccountInformation(), [&] { ++loggedIn; });
    f.http->Answer(f.Sent() - 1, 200, kLoginReply);
    EXPECT_TRUE(f.login.LoggedIn);
    // The callback of the refused first login never ran, so only the second one is counted.
    EXPECT_EQ(loggedIn, 1);
    const std::string userId = f.accounts.AccountInformation()->UserID;
    f.login.SaveLocalAccountInformation(*f.accounts.AccountInformation());
    // The save put the token into the credential store, which gives the logout below something to
    // remove.
    EXPECT_FALSE(f.credentials.entries.empty());

    f.login.LogOut();
    EXPECT_FALSE(f.login.LoggedIn);
    EXPECT_FALSE(Engine::Files::Exists(f.login.SavePath()));
    EXPECT_TRUE(f.credentials.entries.empty());
    EXPECT_FALSE(f.server.AccessToken);
    EXPECT_FALSE(f.accounts.AccountInformation());
    f.login.LogOut(); // nothing left: only the flag

    f.settings.SaveLocally = true;
    // Local mode calls back before Login returns, without waiting for a server reply, and keeps no
    // account record.
    f.login.Login(std::make_shared<Account>(), [&] { ++loggedIn; });
    EXPECT_EQ(loggedIn, 2);
    EXPECT_FALSE(f.accounts.AccountInformation());

    int shown = 0;
    f.login.ShowGDPRDialogueModal([&] { ++shown; });
    EXPECT_EQ(shown, 0);
}

} // namespace
