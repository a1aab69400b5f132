/*
 * Plays logins, saves and social links over real HTTP against a platform service started inside
 * the test. A GameRun builds the objects that one start of the game needs; leaving its scope is
 * closing the game, and what remains is the service's data, the folder on disk and the device
 * identity. Calls complete through the main-thread queue, so GameRun::Await pumps it until the
 * callback arrives. The service must be started before a GameRun, which takes its address.
 */
#include <gtest/gtest.h>

#include <memory>

#include "WorldTestDoubles.h"
#include "engine/device/DesktopCredentialStore.h"
#include "engine/io/CurlHttpClient.h"
#include "engine/io/Files.h"
#include "platform/LoginManager.h"
#include "support/LogCapture.h"
#include "support/MainQueuePump.h"
#include "tools/platform-service/PlatformService.h"

namespace {

using namespace Tarnwick;
using namespace PlatformTests;

// One run of the game's platform side against the local service: what a start builds.
struct GameRun {
    // Held by reference because the device outlives a run: a restart has to present the same
    // device id to find its account.
    Engine::ScriptedDeviceIdentity& device;
    Server server;
    LoginSettings settings;
    Engine::ScriptedSocialLogin social;
    // Refers to social, which therefore has to be declared above it.
    FacebookManager facebook{social};
    Accounts accounts;
    TestWorldManager world;
    Persistence persistence;
    Engine::DesktopCredentialStore credentials;
    LoginManager<SavedWorld, TestPublic> login;

    GameRun(const std::string& address, std::shared_ptr<Engine::IHttpClient> http,
            Engine::ScriptedDeviceIdentity& device_, const std::filesystem::path& config)
        : device(device_), server(address, "roostel", std::move(http), device_), credentials(config) {
        settings.SAVE_VERSION_SPEC = 3;
        // The order follows the dependencies: persistence is given the initialised accounts, and
        // login is given both.
        accounts.Initialize(server, settings, facebook, device);
        persistence.Initialize(world, accounts, server, settings);
        login.Initialize(world, accounts, persistence, settings, credentials);
    }

    // Pumps until `done` flips, failing the test on a login or load error.
    template <class Step> void Await(Step step) {
        bool done = false;
        step([&] { done = true; });
        // A failed ASSERT leaves just this helper; the calling test goes on with its next line.
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return done; }));
    }
};

TEST(PlatformLoopback, LoginSaveLogoutAndLoginAgainKeepTheWorld) {
    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    // Set before the first GameRun, because the account record and the saves live below this
    // folder.
    Engine::AppFolders::SetPersistentDataPath(folder.Path() / "data");
    Tools::PlatformService::Options options;
    options.dataDir = folder.Path() / "service";
    Tools::PlatformService service(options);
    ASSERT_TRUE(service.Start());
    auto http = std::make_shared<Engine::CurlHttpClient>();
    Engine::ScriptedDeviceIdentity device;
    device.deviceId = "loopback-device-0001";

    std::string firstToken;
    {
        GameRun run(service.Address(), http, device, folder.Path() / "config");
        run.Await([&](auto done) { run.login.LoginNewUser(done); });
        run.Await([&](auto done) { run.persistence.LoadGame(done); });
        EXPECT_EQ(run.world.world.Name, "fresh");
        run.world.world.Name = "Birch";
        run.world.world.Coins = 12;
        run.Await([&](auto done) { run.persistence.SaveGame(done); });
        // Logging in does not suffice for the restart below: the record is written by this
        // explicit call.
        ASSERT_TRUE(run.login.SaveLocalAccountInformation(*run.accounts.AccountInformation()));
        firstToken = *run.server.AccessToken;
        // The record on disk must not contain the access token in readable form, while the next
        // run still gets the same token back from LoadLocalAccountInformation.
        EXPECT_EQ(Engine::Files::ReadText(run.login.SavePath())->find(firstToken), std::string::npos);
    }
    {
        // A restart logs in with the stored record and its protected token.
        GameRun run(service.Address(), http, device, folder.Path() / "config");
        auto stored = run.login.LoadLocalAccountInformation();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->AccessToken, firstToken);
        run.Await([&](auto done) { run.login.Login(stored, done); });
        run.Await([&](auto done) { run.persistence.LoadGame(done); });
        EXPECT_EQ(run.world.world.Name, "Birch");
        EXPECT_EQ(run.world.world.Coins, 12);
        EXPECT_NE(run.accounts.AccountID(), "");

        // Logging out has three places to clear: the record file, the token held by the server
        // object, and the credential stored under the user's id. A leftover in one of them would
        // let a later start resume the session.
        run.login.LogOut();
        EXPECT_FALSE(run.login.LocalAccountInformationExists());
        EXPECT_FALSE(run.server.AccessToken);
        EXPECT_FALSE(run.credentials.Load("PlayerAccount." + stored->UserID));

        // Logging in again picks the device's account and finds its world.
        std::vector<AccountUserData<TestPublic>> users;
        run.Await([&](auto done) {
            run.accounts.GetAccountsRegisteredToDevice([&, done](const auto& found) {
                users = found;
                done();
            });
        });
        ASSERT_EQ(users.size(), 1u);
        // Built from the service's list alone, with an id and game data but no access token, so
        // this login cannot lean on the stored session.
        auto picked = std::make_shared<Account>();
        picked->AccountID = users[0].userAccount.account_id;
        picked->GameUserData = users[0].userGame;
        // The world is initialised anew before the load, which then has to bring back Birch and 12
        // from the service.
        run.world.InitialiseState();
        run.Await([&](auto done) { run.login.Login(picked, done); });
        run.Await([&](auto done) { run.persistence.LoadGame(done); });
        EXPECT_EQ(run.world.world.Name, "Birch");
        EXPECT_EQ(run.world.world.Coins, 12);
    }
    EXPECT_FALSE(log.AnyContains(firstToken));
    service.Stop();
}

TEST(PlatformLoopback, ASocialAccountLinksOnceAndAnotherDeviceLogsInToIt) {
    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    Engine::AppFolders::SetPersistentDataPath(folder.Path() / "data");
    Tools::PlatformService::Options options;
    Tools::PlatformService service(options);
    ASSERT_TRUE(service.Start());
    auto http = std::make_shared<Engine::CurlHttpClient>();
    // Both devices present the same social identity, which is what brings the second link into
    // conflict with the first.
    const Engine::ISocialLogin::AccessToken socialToken{"fb-loopback-1", "fb-token", {}};

    Engine::ScriptedDeviceIdentity first;
    first.deviceId = "loopback-device-a";
    GameRun a(service.Address(), http, first, folder.Path() / "config-a");
    a.social.initialized = a.social.loggedIn = true;
    a.social.token = socialToken;
    a.Await([&](auto done) { a.login.LoginNewUser(done); });
    // The first callback reports a completed link. Device b below waits on the second one instead,
    // so its Await ends when the link is refused.
    a.Await([&](auto done) { a.login.LoginGuestWithFacebook(done, nullptr); });
    EXPECT_TRUE(a.accounts.IsAccountLinkedToFacebook());
    EXPECT_TRUE(a.login.LocalAccountInformationExists());

    // A guest of another device cannot take the same social account.
    Engine::ScriptedDeviceIdentity second;
    second.deviceId = "loopback-device-b";
    GameRun b(service.Address(), http, second, folder.Path() / "config-b");
    b.social.initialized = b.social.loggedIn = true;
    b.social.token = socialToken;
    b.Await([&](auto done) { b.login.LoginNewUser(done); });
    int errors = 0;
    auto sub = b.accounts.OnErrorDuringAddAccount.SubscribeScoped(
        [&](const void*, const AddAccountErrorEventArgs& e) {
            // Adds 1 when the error list is exactly {9} and 0 otherwise, so a different refusal
            // leaves the count short.
            errors += e.AddAccountData.errors == std::vector<std::int32_t>{9};
        });
    b.Await([&](auto done) { b.login.LoginGuestWithFacebook(nullptr, done); });
    EXPECT_EQ(errors, 1);
    // The refused link also logs the player out of the social network, so the scripted login has
    // to be set again before LoginFacebook can use it.
    EXPECT_EQ(b.social.logOutCalls, 1);

    // Its social login reaches the linked account instead.
    b.social.loggedIn = true;
    b.social.token = socialToken;
    b.Await([&](auto done) { b.login.LoginFacebook(done); });
    // Device b now holds the social account and no longer its guest account; the account id is the
    // social user's own id.
    EXPECT_EQ(b.accounts.AccountInformation()->AccountType, Constants::AccountTypes::FACEBOOK);
    EXPECT_EQ(b.accounts.AccountInformation()->AccountID, "fb-loopback-1");
    service.Stop();
}

} // namespace
