// The start-up against the local platform service on loopback, over the real platform client: the
// paths a first start, a returning player, a device with accounts, local saving, an outdated build
// and maintenance take, and where each ends.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/content/DLCManager.h"
#include "core/content/LocalisationManager.h"
#include "core/ports/IErrorPanelFactory.h"
#include "core/ports/IWorldRecordHolder.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/RoutineContainer.h"
#include "core/startup/ErrorPopupManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/GlobalSettings.h"
#include "core/startup/RemoteErrorHandler.h"
#include "core/startup/StartUpServices.h"
#include "engine/device/DesktopCredentialStore.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/device/ScriptedAppVersion.h"
#include "engine/device/ScriptedBrowserLinks.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/device/ScriptedDeviceLanguage.h"
#include "engine/device/ScriptedNetworkReachability.h"
#include "engine/device/ScriptedSafeArea.h"
#include "engine/device/ScriptedSocialLogin.h"
#include "engine/io/AppFolders.h"
#include "engine/io/CurlHttpClient.h"
#include "engine/io/Files.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "platform/FacebookManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/platform-service/PlatformService.h"

namespace {

using namespace Quillmere;

// The world holder as the persistence reaches it: a new world is a new save at the current version.
struct GameWorld : Tarnwick::IWorldManager<QuillmerePublicData>, IWorldRecordHolder {
    // The single record behind every method here. The tests also reach into it directly, to set
    // the level before a save and to read it after a load.
    WorldInstance world;
    bool DataValid() const override { return world.DataValid(); }
    void SetDataValid(bool valid) override { world.SetDataValid(valid); }
    // Replaces the whole record, so nothing of an earlier state survives. The version must agree
    // with SAVE_VERSION_SPEC, which GameStart also sets to 3.
    void InitialiseState() override {
        world = WorldInstance{};
        world.SetIsNewSave(true);
        world.SetSaveVersion(3);
    }
    bool ResetStateOnLoad() const override { return world.ShouldResetStateOnLoad(); }
    void SetResetStateOnLoad(bool value) override { world.SetShouldResetStateOnLoad(value); }
    bool IsNewSave() const override { return world.IsNewSave(); }
    void SetIsNewSave(bool value) override { world.SetIsNewSave(value); }
    std::string ToJson() const override { return Engine::Json::ToJson(world); }
    // Reads the text onto the existing record and reports failure through the return value, with
    // the reason in `error`.
    bool FromJson(std::string_view text, std::string& error) override {
        return Engine::Json::FromJsonOverwrite(text, world, &error);
    }
    QuillmerePublicData GetGameSpecificData() const override { return {world.PlayerInstance.Level}; }
    std::int64_t SaveVersion() const override { return world.SaveVersion(); }
    void SetSaveVersion(std::int64_t version) override { world.SetSaveVersion(version); }
    WorldInstance& GetWorldInstance() override { return world; }
    const WorldInstance& GetWorldInstance() const override { return world; }
};

// Factory and panel in one: Create notes the heading and returns this same object. The callback it
// receives is dropped and `hiding` is not raised here, so a popup stays unanswered and the
// start-up remains where it stopped.
struct PanelLog : IErrorPanelFactory, IErrorPanel {
    std::vector<std::string> headings;
    Engine::Event<> hiding;
    Engine::Event<>& OnHiding() override { return hiding; }
    void Hide() override {}
    IErrorPanel& Create(Engine::Transform&, const std::string& heading, const std::string&,
                        std::function<void()>, bool, bool) override {
        headings.push_back(heading);
        return *this;
    }
};

// The folders belong to the test and not to a GameStart, so two starts in a row share them. That
// is how a returning player's second start finds the account the first one kept.
struct Folders {
    TestSupport::TempDir dir;
    std::filesystem::path Scenes() const { return dir.Path() / "scenes"; }
    // Both scenes are empty, which is enough: the start opens in LoginScene, and reaching
    // MainScene is recognised by its name alone.
    Folders() {
        Engine::AppFolders::SetPersistentDataPath(dir.Path() / "data");
        Engine::Files::WriteTextAtomic(Scenes() / "MainScene.json",
                                       R"({"scene": "MainScene", "objects": []})");
        Engine::Files::WriteTextAtomic(Scenes() / "LoginScene.json",
                                       R"({"scene": "LoginScene", "objects": []})");
    }
};

// One launch of the game's start-up: everything a start builds, over one device and its folders.
struct GameStart {
    using Server = Tarnwick::PlatformServer<WorldInstance, QuillmerePublicData>;

    // The members are built in the order they are declared, whatever the order of this list.
    // `http`, `global`, the scripted device parts and `registry` must therefore stay declared
    // above the members that receive them.
    GameStart(const std::string& address, Engine::ScriptedDeviceIdentity& device, const Folders& folders,
              bool saveLocally)
        : _device(device), server(address, "roostel", http, device),
          deviceManager(global, address, {http, &language, &reachability, &appVersion, &safeArea}),
          credentials(folders.dir.Path() / "config"),
          templates(registry, folders.dir.Path() / "templates", folders.Scenes()) {
        // The scene registry and the frame loop are shared by the whole process, so each launch
        // empties them before it creates its own scene and objects.
        Engine::SceneRegistry::Instance().Reset();
        Engine::FrameLoop::Reset();
        // Both settings are in place before the managers below receive loginSettings, so none of
        // them can start from other values.
        loginSettings.SaveLocally = saveLocally;
        loginSettings.SAVE_VERSION_SPEC = 3;
        project.Start();
        scenes = std::make_unique<Engine::SceneManager>(templates, project);
        scenes->LoadScene("LoginScene");
        Engine::SceneObject* host = Engine::SceneObject::Create("RoutineContainer");
        // The start-up keeps a reference to the routines on this host while it moves from
        // LoginScene to MainScene. Without this call the host would go with the scene it was
        // created in.
        Engine::SceneObject::DontDestroyOnLoad(host);
        routines = host->AddComponent<RoutineContainer>();
        popups = Engine::SceneObject::Create("ErrorPopupManager")->AddComponent<ErrorPopupManager>();

        // From here on each part is initialised after those it builds on: accounts, then
        // persistence, which takes accounts, then login, which takes both.
        platformSettings.Initialize(global, device);
        accounts.Initialize(server, loginSettings, facebook, device);
        persistence.Initialize(world, accounts, server, loginSettings);
        login.Initialize(world, accounts, persistence, loginSettings, credentials);
        dlc.Initialize(nullptr, &platformSettings, http.get());
        localisation.Initialize(nullptr, nullptr, &deviceManager);
        analytics.Initialize(analyticsService);
        // `services`, `policy` and `startUp` refer to one another, so no order has all of them
        // initialised first. Handing them over early works because as members they already exist;
        // none of them is set to work until StartGameLoadSequence.
        services.Initialize(login, accounts, persistence, dlc, localisation, global, deviceManager, startUp,
                            policy);
        policy.Initialize(services, startUp, platformSettings);
        // `services` is passed three times because it stands for the login, the persistence and
        // the content download at once.
        startUp.Initialize(server, services, services, loginSettings, services, platformSettings, global,
                           *routines, deviceManager, analytics, world, *scenes);
        popups->Initialize(panels, policy, startUp, platformSettings, browser);
        // Consent is given as soon as it is asked for, since there is no player here to press a
        // button.
        subscriptions.push_back(
            startUp.OnGDPRAcceptanceRequired.SubscribeScoped([](const auto& e) { e.OnGDPRAcceptance(); }));
        // Only notes that accounts were found. The start-up then waits until the test chooses one
        // with RecoverAccount.
        subscriptions.push_back(
            startUp.OnAccountsFoundForDevice.SubscribeScoped([this] { accountsFound = true; }));
    }
    // This body runs before any member is destroyed. The subscriptions go first because one
    // captures `this`, then the scenes, while the managers that their components were initialised
    // with still exist.
    ~GameStart() {
        subscriptions.clear();
        scenes.reset();
        Engine::SceneRegistry::Instance().Reset();
        Engine::FrameLoop::Reset();
    }

    // Runs frames (which drain the replies) until `done` holds or ten seconds pass.
    bool RunUntil(const std::function<bool()>& done) {
        // The limit is wall-clock time, while each frame advances the game by a fixed 0.02
        // seconds. A slow reply therefore costs more frames, not a longer frame.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Engine::FrameLoop::RunFrame(0.02f);
            // Gives the threads that carry the request and its reply a chance to run between
            // frames.
            std::this_thread::yield();
        }
        return true;
    }
    bool InMainScene() const { return Engine::SceneRegistry::Instance().FindScene("MainScene") != nullptr; }
    // Turns a step that reports through a callback into a blocking call: it starts the step, then
    // runs frames until the callback has set the flag.
    bool Await(const std::function<void(std::function<void()>)>& step) {
        bool done = false;
        step([&] { done = true; });
        return RunUntil([&] { return done; });
    }

    Engine::ScriptedDeviceIdentity& _device;
    // Destroyed after everything below: replies still queued, and those the client posts as it stops,
    // would reach this start's parts once they are gone (and a later start's frames would run them).
    struct DropLateReplies {
        ~DropLateReplies() { Engine::MainThreadQueue::Main().Discard(); }
    } dropLateReplies;
    // Declared before the server and the device manager, which share this client, and after
    // dropLateReplies, so that the queue is emptied once the client has stopped.
    std::shared_ptr<Engine::CurlHttpClient> http = std::make_shared<Engine::CurlHttpClient>();
    Server server;
    GlobalSettings global;
    Engine::ScriptedDeviceLanguage language;
    Engine::ScriptedNetworkReachability reachability;
    Engine::ScriptedAppVersion appVersion;
    Engine::ScriptedSafeArea safeArea;
    Tarnwick::DeviceManager deviceManager;
    Tarnwick::LoginSettings loginSettings;
    Tarnwick::PlatformSettingsManager platformSettings;
    Engine::ScriptedSocialLogin social;
    Tarnwick::FacebookManager facebook{social};
    GamePlayerAccountManager accounts;
    GameWorld world;
    GamePersistenceManager persistence;
    Engine::DesktopCredentialStore credentials;
    GameLoginManager login;
    DLCManager dlc;
    LocalisationManager localisation;
    Engine::ScriptedAnalyticsService analyticsService;
    AnalyticsManager analytics;
    StartUpServices services;
    RemoteErrorHandler policy;
    GameLoadManager startUp;
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates;
    Engine::Container project{"Project"};
    std::unique_ptr<Engine::SceneManager> scenes;
    RoutineContainer* routines = nullptr;
    ErrorPopupManager* popups = nullptr;
    PanelLog panels;
    Engine::ScriptedBrowserLinks browser;
    std::vector<Engine::Subscription> subscriptions;
    // Set from the subscription made in the constructor and polled by the account choice path.
    bool accountsFound = false;
};

enum class Outcome { MainScene, AccountChoice, Popup };

// One row per path: the first fields arrange the service and the device, and `outcome` selects
// which checks run. `popup` is read only for Outcome::Popup.
struct PathCase {
    const char* label;
    float minVersion;
    bool maintenance;
    bool saveLocally;
    bool returningPlayer; // an earlier start played and saved on this device
    int otherDeviceUsers; // accounts the service already lists for this device, without a stored one
    Outcome outcome;
    std::string popup;
};
// GoogleTest finds this overload by its name and prints the label in failure messages.
void PrintTo(const PathCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

class StartUpPaths : public testing::TestWithParam<PathCase> {};

TEST_P(StartUpPaths, EndWhereThePathLeads) {
    const PathCase& c = GetParam();
    TestSupport::LogCapture log;
    Folders folders;
    Tools::PlatformService::Options options;
    options.minVersion = c.minVersion;
    options.maintenance = c.maintenance;
    Tools::PlatformService service(options);
    // The service has to be running before any GameStart is built, because its address is passed
    // to the constructor.
    ASSERT_TRUE(service.Start());
    Engine::ScriptedDeviceIdentity device;
    // Every launch in a test uses this one identity, so the service sees the same device each
    // time.
    device.deviceId = "loopback-startup-device";

    // Plays a first launch through to a save. The block's end destroys that launch before the next
    // one is built, since both use the process-wide scene registry and frame loop.
    if (c.returningPlayer) {
        GameStart earlier(service.Address(), device, folders, false);
        earlier.startUp.StartGameLoadSequence();
        ASSERT_TRUE(earlier.RunUntil([&] { return earlier.InMainScene(); }));
        // Any level other than a new world's 0 would do; 7 shows later that the world was loaded
        // and not created anew.
        earlier.world.world.PlayerInstance.Level = 7;
        ASSERT_TRUE(earlier.Await([&](auto done) { earlier.persistence.SaveGame(done); }));
    }
    // These users are registered for the device on the service only. Nothing is stored in the
    // local folders, so the start-up has to ask which account to use.
    for (int i = 0; i < c.otherDeviceUsers; ++i) {
        auto& store = service.Store();
        const std::int64_t user =
            store.CreateUserWithAccount(6, "other-" + std::to_string(i), "Guest", 1700000000);
        store.RegisterDevice(device.deviceId, user);
    }

    GameStart start(service.Address(), device, folders, c.saveLocally);
    start.startUp.StartGameLoadSequence();
    switch (c.outcome) {
    case Outcome::MainScene: {
        ASSERT_TRUE(start.RunUntil([&] { return start.InMainScene(); }));
        // A new world begins at level 0, while the returning player gets back the 7 saved by the
        // earlier launch.
        EXPECT_EQ(start.world.world.PlayerInstance.Level, c.returningPlayer ? 7 : 0);
        EXPECT_EQ(start.analytics.IsFirstSession(), !c.returningPlayer);
        auto users = service.Store().UsersOfDevice(device.deviceId);
        if (c.saveLocally) {
            EXPECT_TRUE(users.empty()); // nothing reached the service
        } else {
            // The validating save put the world on the service, and the account is kept on the device.
            EXPECT_TRUE(start.login.LocalAccountInformationExists());
            // One user also for the returning player: the second launch logged in to the stored
            // account and did not create another.
            ASSERT_EQ(users.size(), 1u);
            EXPECT_TRUE(service.Store().LoadWorld(users.front()).has_value());
        }
        break;
    }
    case Outcome::AccountChoice: {
        ASSERT_TRUE(start.RunUntil([&] { return start.accountsFound; }));
        EXPECT_FALSE(start.InMainScene());
        std::vector<DeviceAccount> listed;
        // Asks for the list again, as the event only set a flag. The reply arrives during a later
        // frame, hence the wait until `listed` is filled.
        start.services.GetAccountsRegisteredToDevice([&](const auto& accounts) { listed = accounts; },
                                                     nullptr);
        ASSERT_TRUE(start.RunUntil([&] { return !listed.empty(); }));
        EXPECT_EQ(listed.size(), static_cast<std::size_t>(c.otherDeviceUsers));
        // Recovering the chosen account resumes the halted sequence, which then has to reach the
        // main scene by itself.
        start.startUp.RecoverAccount(listed.back());
        ASSERT_TRUE(start.RunUntil([&] { return start.InMainScene(); }));
        break;
    }
    case Outcome::Popup:
        ASSERT_TRUE(start.RunUntil([&] { return !start.panels.headings.empty(); }));
        // Comparing the whole list also rules out a second popup on top of the expected one.
        EXPECT_EQ(start.panels.headings, std::vector<std::string>{c.popup});
        EXPECT_FALSE(start.login.LoggedIn);
        EXPECT_FALSE(start.InMainScene());
        break;
    }
}

// The labels become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    LocalService, StartUpPaths,
    testing::Values(
        PathCase{"NewGame", 0, false, false, false, 0, Outcome::MainScene, ""},
        PathCase{"StoredAccount", 0, false, false, true, 0, Outcome::MainScene, ""},
        PathCase{"TwoDeviceAccounts", 0, false, false, false, 2, Outcome::AccountChoice, ""},
        PathCase{"SavingLocally", 0, false, true, false, 0, Outcome::MainScene, ""},
        PathCase{"BelowTheMinimumVersion", 2, false, false, false, 0, Outcome::Popup, "Update required"},
        PathCase{"Maintenance", 0, true, false, false, 0, Outcome::Popup, "SERVER CONTACT ERROR"}),
    [](const testing::TestParamInfo<PathCase>& param) { return param.param.label; });

} // namespace
