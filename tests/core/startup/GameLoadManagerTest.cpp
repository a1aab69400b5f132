/*
 * Runs the game start-up from the connection probe to the loaded main scene, with network replies,
 * logins and downloads scripted by doubles. A journal inherited from the fixture collects both the
 * manager's events and the doubles' calls, so one ordered list shows which path a start took. The
 * order under test is connection and settings, maintenance and version gates, content, login or
 * account choice, loading and saving, terms, then the scene. Start answers the two network
 * requests, and RunToMainScene runs the frames that the scene load needs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/AnalyticsManager.h"
#include "core/services/RoutineContainer.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/IContentDownload.h"
#include "core/startup/IWorldPersistence.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/device/ScriptedAppVersion.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/device/ScriptedDeviceLanguage.h"
#include "engine/device/ScriptedNetworkReachability.h"
#include "engine/device/ScriptedSafeArea.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "tests/core/services/ServiceFixtures.h"
#include "tests/core/startup/StartUpFixture.h"
#include "tests/engine/scene/TemplateFixture.h"
#include "tests/platform/PlatformTestDoubles.h"

namespace {

using namespace Quillmere;
using Action = std::function<void()>;
using Journal = std::vector<std::string>;
using StartUpTests::StartUpDoubles;

// Builds the settings reply as JSON text. std::to_string writes a float with six decimals, so
// Settings(6, 7) yields 6.000000 and 7.000000, which parse as plain numbers.
std::string Settings(float minimum, float recommended, bool maintenance = false) {
    return R"({"version":3,"maintenance":)" + std::string(maintenance ? "true" : "false") +
           R"(,"min_version_ios":)" + std::to_string(minimum) + R"(,"recommended_version_ios":)" +
           std::to_string(recommended) + R"(,"store_url_web":"https://store.example/roostel"})";
}

DeviceAccount Account(const std::string& id) {
    DeviceAccount account;
    account.userAccount.account_id = id;
    return account;
}

class GameLoadManagerTest : public StartUpTests::StartUpFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        WriteScene("MainScene", R"({"scene": "MainScene", "objects": [{"name": "Game"}]})");
        WriteScene("LoginScene", R"({"scene": "LoginScene", "objects": [{"name": "Login"}]})");
        project.Start();
        scenes = std::make_unique<Engine::SceneManager>(templates, project);
        Engine::SceneObject* host = Engine::SceneObject::Create("RoutineContainer");
        // The container lives outside the loaded scenes, so a change to MainScene or back to
        // LoginScene does not destroy it.
        Engine::SceneObject::DontDestroyOnLoad(host);
        routines = host->AddComponent<RoutineContainer>();
        InitialiseStartUp(manager, true);
        for (const char* name :
             {"OnNoInternetForFirstSession", "OnGameVersionInvalid", "OnDownloadingDLC",
              "OnDownloadingDLCComplete", "OnLoggingIn", "OnAccountsFoundForDevice", "OnGameSceneLoading"})
            Watch(name);
        // This event and the next carry arguments, so they cannot go through Watch, which handles
        // Event<> alone. The terms handler also keeps the acceptance callback, which lets a test
        // choose the moment the player agrees.
        subscriptions.push_back(manager.OnGetPlatformSettingsError.SubscribeScoped(
            [this](const auto&) { journal.push_back("OnGetPlatformSettingsError"); }));
        subscriptions.push_back(manager.OnGDPRAcceptanceRequired.SubscribeScoped(
            [this](const Tarnwick::GDPRAcceptanceRequiredEventArgs& e) {
                journal.push_back("OnGDPRAcceptanceRequired");
                acceptTerms = e.OnGDPRAcceptance;
            }));
    }
    void TearDown() override {
        // The subscriptions go first, while the manager and the journal they write to are still in
        // place, and the scene manager is released before the base fixture is torn down.
        subscriptions.clear();
        scenes.reset();
        TemplateFixture::TearDown();
    }

    // The last branch has no comparison of its own, so a name missing from this chain would be
    // journalled when OnGameSceneLoading fires. A newly watched event therefore needs its own
    // branch.
    void Watch(const std::string& name) {
        Engine::Event<>* event = name == "OnNoInternetForFirstSession" ? &manager.OnNoInternetForFirstSession
                                 : name == "OnGameVersionInvalid"      ? &manager.OnGameVersionInvalid
                                 : name == "OnDownloadingDLC"          ? &manager.OnDownloadingDLC
                                 : name == "OnDownloadingDLCComplete"  ? &manager.OnDownloadingDLCComplete
                                 : name == "OnLoggingIn"               ? &manager.OnLoggingIn
                                 : name == "OnAccountsFoundForDevice"  ? &manager.OnAccountsFoundForDevice
                                                                       : &manager.OnGameSceneLoading;
        subscriptions.push_back(event->SubscribeScoped([this, name] { journal.push_back(name); }));
    }

    // Starts the sequence and answers the connection probe and the settings call.
    void Start(const std::string& settingsJson) {
        // Indexes are taken relative to the requests already sent, so a test can call Start again:
        // with two requests sent earlier, the probe is number 2 and the settings call number 3.
        const std::size_t first = platform.http->sent.size();
        manager.StartGameLoadSequence();
        platform.http->Answer(first, 200, "");
        ASSERT_EQ(platform.http->sent.size(), first + 2);
        platform.http->Answer(first + 1, 200, settingsJson);
    }
    void RunToMainScene() {
        RunFrames(4);
        ASSERT_NE(Engine::SceneRegistry::Instance().FindScene("MainScene"), nullptr);
        EXPECT_EQ(manager.GameSceneLoadProgress(), 1.0f);
    }
    std::vector<std::string> LoggedEvents() const {
        std::vector<std::string> names;
        for (const auto& event : analyticsService.LoggedEvents())
            names.push_back(event.name);
        return names;
    }

    GameLoadManager manager;
    std::vector<Engine::Subscription> subscriptions;
    Action acceptTerms;
};

const Journal kToTheWorld = {"LoadGame", "SaveGame", "SaveLocalAccountInformation"};

TEST_F(GameLoadManagerTest, ANewGameOnADeviceWithoutAccounts) {
    Start(Settings(1, 1));
    Journal expected = {"OnDownloadingDLCComplete", "GetAccountsRegisteredToDevice", "LoginNewUser"};
    expected.insert(expected.end(), kToTheWorld.begin(), kToTheWorld.end());
    expected.push_back("OnGDPRAcceptanceRequired");
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(analytics.IsFirstSession());

    acceptTerms();
    RunToMainScene();
    EXPECT_EQ(journal.back(), "OnGameSceneLoading");
    // Counted from the end, the last entries are the accepted terms, the user save and the scene
    // load, so the check holds whatever came before them.
    EXPECT_EQ(journal[journal.size() - 3], "AcceptPrivacyTerms");
    EXPECT_EQ(journal[journal.size() - 2], "SaveUserGame");
    EXPECT_EQ(LoggedEvents(), (std::vector<std::string>{"AppOpen", "FirstSession_login"}));
}

TEST_F(GameLoadManagerTest, AStoredAccountWithAcceptedTermsStillSavesTheAcceptance) {
    doubles.storedAccount = true;
    doubles.privacyAccepted = true;
    Start(Settings(1, 1));
    RunToMainScene();
    // No entry asks for the terms, since they were accepted earlier, yet the acceptance is written
    // again before the scene loads. The stored login also replaces the account listing of the
    // first test.
    EXPECT_EQ(journal, (Journal{"OnDownloadingDLCComplete", "OnLoggingIn", "LoginStoredAccount", "LoadGame",
                                "SaveGame", "SaveLocalAccountInformation", "AcceptPrivacyTerms",
                                "SaveUserGame", "OnGameSceneLoading"}));
    EXPECT_EQ(LoggedEvents(), (std::vector<std::string>{"AppOpen", "login"}));
}

TEST_F(GameLoadManagerTest, TwoDeviceAccountsWaitForThePlayersChoice) {
    doubles.deviceAccounts = std::vector<DeviceAccount>{Account("41"), Account("42")};
    doubles.privacyAccepted = true;
    Start(Settings(1, 1));
    EXPECT_EQ(journal, (Journal{"OnDownloadingDLCComplete", "GetAccountsRegisteredToDevice",
                                "OnAccountsFoundForDevice"}));
    // Frames pass without a new entry, which shows that the start waits for RecoverAccount rather
    // than picking an account.
    RunFrames(3);
    EXPECT_EQ(journal.size(), 3u);

    manager.RecoverAccount(Account("42"));
    EXPECT_EQ(journal[3], "RecoverAccount 42");
    RunToMainScene();
    EXPECT_FALSE(analytics.IsFirstSession());
}

TEST_F(GameLoadManagerTest, AFailedAccountListingStartsANewGame) {
    // An optional without a value makes the listing fail, which is a different case from a list
    // that holds no accounts.
    doubles.deviceAccounts.reset();
    Start(Settings(1, 1));
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal[1], "GetAccountsRegisteredToDevice");
    EXPECT_EQ(journal[2], "LoginNewUser");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "could not be listed: starting a new game"));
}

TEST_F(GameLoadManagerTest, SavingLocallySkipsTheServerSaveAndTheAccountRecord) {
    loginSettings.SaveLocally = true;
    doubles.privacyAccepted.reset(); // no game record without a server login
    Start(Settings(1, 1));
    RunToMainScene();
    // Compared with a server login, SaveGame, the account record, the terms and SaveUserGame are
    // missing, and loading leads straight to the scene.
    EXPECT_EQ(journal, (Journal{"OnDownloadingDLCComplete", "GetAccountsRegisteredToDevice", "LoginNewUser",
                                "LoadGame", "OnGameSceneLoading"}));
    EXPECT_EQ(LoggedEvents().back(), "FirstSession_login");
}

TEST_F(GameLoadManagerTest, VersionGatesAreInclusiveAndStopBelowTheMinimum) {
    global.buildNumber = 5;
    // Build 5 is below the minimum of 6, so the start ends with the event. In the second run
    // minimum and recommended are both 5, and equality passes the two gates.
    Start(Settings(6, 7));
    EXPECT_EQ(journal, Journal{"OnGameVersionInvalid"});
    RunFrames(2);
    EXPECT_EQ(journal, Journal{"OnGameVersionInvalid"});

    journal.clear();
    doubles.storedAccount = true;
    Start(Settings(5, 5));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0], "OnDownloadingDLCComplete");
}

TEST_F(GameLoadManagerTest, TheRecommendedBandOffersTheUpdateAndGoesOn) {
    global.buildNumber = 5;
    doubles.storedAccount = true;
    Action carryOn;
    auto notice = manager.OnGameVersionBehind.SubscribeScoped([&](const Action& next) { carryOn = next; });
    // Build 5 lies between the minimum of 4 and the recommended 6. The empty journal shows that
    // the start pauses, and the handed-over step makes it go on to the content stage.
    Start(Settings(4, 6));
    EXPECT_TRUE(journal.empty());
    ASSERT_TRUE(carryOn);
    carryOn();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0], "OnDownloadingDLCComplete");

    journal.clear();
    notice.Reset(); // with nobody to offer the update, the start-up does not wait
    Start(Settings(4, 6));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0], "OnDownloadingDLCComplete");
}

TEST_F(GameLoadManagerTest, MaintenanceAndBadSettingsGoToThePolicy) {
    Start(Settings(1, 1, true));
    EXPECT_EQ(journal, Journal{"OnGetPlatformSettingsError"});
    EXPECT_TRUE(settings.Data.has_value()); // the stored record stays for the popup's codes

    journal.clear();
    const std::size_t first = platform.http->sent.size();
    manager.StartGameLoadSequence();
    platform.http->Answer(first, 200, "");
    // Written out because Start answers the settings call with status 200. The failure also clears
    // the record left by the maintenance run above.
    platform.http->Answer(first + 1, 500, "");
    EXPECT_EQ(journal, Journal{"OnGetPlatformSettingsError"});
    EXPECT_FALSE(settings.Data.has_value());
}

TEST_F(GameLoadManagerTest, NoConnectionWaitsForTheRetry) {
    reachability.reachable = false;
    manager.StartGameLoadSequence();
    EXPECT_EQ(journal, Journal{"OnNoInternetForFirstSession"});
    EXPECT_TRUE(platform.http->sent.empty()); // no network: nothing is asked of the service
}

TEST_F(GameLoadManagerTest, AStaleContentReplyAfterARestartIsIgnored) {
    doubles.downloadDLC = true;
    doubles.storedAccount = true;
    doubles.privacyAccepted = true;
    Start(Settings(1, 1));
    EXPECT_EQ(journal, (Journal{"RetrieveManifest", "OnDownloadingDLC"}));
    // Copied now because the second Start stores its own callback in pendingDownload and would
    // replace this one.
    Action stale = doubles.pendingDownload;

    manager.Restart();
    RunFrames(3); // the login scene again
    journal.clear();
    Start(Settings(1, 1));
    Action current = doubles.pendingDownload;
    // The late callback belongs to the attempt before the restart, so the journal still ends at
    // the running download. If it were taken up, the later count of scene loads could reach two.
    stale();
    EXPECT_EQ(journal, (Journal{"RetrieveManifest", "OnDownloadingDLC"}));

    current();
    RunToMainScene();
    int loads = 0;
    for (const std::string& entry : journal)
        loads += entry == "OnGameSceneLoading";
    EXPECT_EQ(loads, 1);
}

TEST_F(GameLoadManagerTest, ARestartWhileLoggedInGoesStraightToTheWorld) {
    doubles.loggedIn = true;
    doubles.privacyAccepted = true;
    Start(Settings(1, 1));
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "OnDownloadingDLCComplete");
    // With a live login, neither a login call nor an account listing stands between the content
    // stage and LoadGame.
    EXPECT_EQ(journal[1], "LoadGame");
}

TEST_F(GameLoadManagerTest, SettingsGoOutWithTheConnectionCheckAndWaitForItsAnswer) {
    doubles.loggedIn = true;
    doubles.privacyAccepted = true;
    const std::size_t first = platform.http->sent.size();
    manager.StartGameLoadSequence();
    ASSERT_EQ(platform.http->sent.size(), first + 2);
    // The replies arrive in reverse: request first is the probe and first + 1 the settings. The
    // settings answer has to be held until the probe succeeds.
    platform.http->Answer(first + 1, 200, Settings(1, 1));
    EXPECT_TRUE(journal.empty()) << "the settings were taken up before the connection was known";
    platform.http->Answer(first, 200, "");
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "OnDownloadingDLCComplete");
    EXPECT_EQ(journal[1], "LoadGame");
}

TEST_F(GameLoadManagerTest, TheOldSaveUpgradeCompletesEveryTutorial) {
    // SetUp already registered this upgrade, so no start is run. Its number is 3, and its callback
    // sets the tutorial flag without adding an event after AppOpen.
    ASSERT_EQ(doubles.upgrades.size(), 1u);
    EXPECT_EQ(doubles.upgrades[0].first, 3);
    doubles.upgrades[0].second();
    EXPECT_TRUE(world.world.PlayerInstance.ForceCompleteAllTutorials);
    EXPECT_EQ(LoggedEvents(), std::vector<std::string>{"AppOpen"});
}

} // namespace
