/*
 * Checks how GameManager brings up the main scene and how it reacts to pauses, focus changes and
 * the back key. SceneDoubles plays the scene's neighbours and writes into one journal, so calls
 * across different interfaces can be compared in order. Audio, notifications, analytics and the
 * splash overlay are real objects, the first three on scripted devices. Build creates a manager,
 * and the start itself runs during the frames that follow, so a test can still adjust the doubles
 * or subscribe in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/composition/CoreBindings.h"
#include "core/data/GameConstants.h"
#include "core/ports/IARController.h"
#include "core/ports/IGameUI.h"
#include "core/ports/IGuestCooldowns.h"
#include "core/ports/IMainSceneWorld.h"
#include "core/ports/INotificationSettings.h"
#include "core/ports/IVolumeSettings.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/IStartable.h"
#include "core/services/NotificationsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/startup/GameManager.h"
#include "core/startup/GlobalSettings.h"
#include "core/startup/IMainSceneContent.h"
#include "core/startup/ISaveLoop.h"
#include "core/startup/IWorldPersistence.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/device/ScriptedApplicationLife.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/device/ScriptedLocalNotifications.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "support/LogCapture.h"
#include "tests/core/services/ServiceFixtures.h"
#include "tests/platform/PlatformTestDoubles.h"

namespace {

using namespace Quillmere;
using Journal = std::vector<std::string>;

// The main scene's neighbours, writing what they are asked into one journal.
struct SceneDoubles : IARController,
                      IMainSceneContent,
                      IMainSceneWorld,
                      IGameUI,
                      ISaveLoop,
                      IWorldPersistence,
                      IStartable,
                      IVolumeSettings,
                      INotificationSettings,
                      IGuestCooldowns {
    using Action = std::function<void()>;
    Journal journal;
    bool arMode = false;
    std::function<void()> duringAssets; // runs while the asset routine waits a frame
    // Back key actions by tag, each with its priority. Registering a tag again replaces its entry.
    std::map<std::string, std::pair<std::function<bool()>, std::int32_t>> back;
    // Filled in by ShowGenericPopup and empty until then, so a test may call it only after a popup
    // was requested.
    Action acceptPopup;
    Action hidePopup;
    Action popupHidden;
    CoreServiceTests::TestWorldHolder* world = nullptr;
    // The new-save flag as it stood at each SaveGame call, which a look at the world after the run
    // could not tell.
    std::vector<bool> newSaveFlagAtSave;

    Engine::Camera* GenerateARController(Engine::Camera* camera) override {
        journal.push_back("GenerateARController");
        return camera;
    }
    Quillmere::PhotoCameraBehaviour* PhotoCamera() const override { return nullptr; }
    std::string ControllerTypeName() const override { return "ARControllerDesktop"; }

    Engine::Routine RegisterAssetBundles(std::string url) override {
        journal.push_back("RegisterAssetBundles " + url);
        co_return;
    }
    // Suspends for one frame before it does its work, so duringAssets runs in the middle of the
    // start, ahead of the InitialiseAssets entry.
    Engine::Routine InitialiseAssets() override {
        co_await Engine::NextFrame{};
        if (duringAssets) duringAssets();
        journal.push_back("InitialiseAssets");
    }
    Engine::Routine LoadDataBlobs() override {
        journal.push_back("LoadDataBlobs");
        co_return;
    }
    Engine::Routine LoadLocalisation() override {
        journal.push_back("LoadLocalisation");
        co_return;
    }

    bool EnableARMode() const override { return arMode; }
    void LaunchStartTree() override { journal.push_back("LaunchStartTree"); }
    void SetARSessionEnabled(bool enabled) override {
        journal.push_back(enabled ? "AR session on" : "AR session off");
    }

    void ShowHUD(bool show, bool instant) override {
        journal.push_back(std::string(show ? "ShowHUD" : "HideHUD") + (instant ? " at once" : ""));
    }
    void AddBackButtonAction(const std::string& tag, std::function<bool()> action,
                             std::int32_t priority) override {
        back[tag] = {std::move(action), priority};
    }
    void RemoveBackButtonAction(const std::string& tag) override { back.erase(tag); }
    // Tries the actions from the highest priority down until one returns true; equal priorities go
    // by descending tag. With A at 1, B at 1 and C at 5 the order is C, B, A. The order is copied
    // out first and each tag looked up again before its call, because an action may add or remove
    // entries while the loop runs.
    void TriggerBackButton() override {
        std::vector<std::pair<std::int32_t, std::string>> order;
        for (const auto& [tag, entry] : back)
            order.emplace_back(entry.second, tag);
        std::sort(order.rbegin(), order.rend());
        for (const auto& [priority, tag] : order) {
            auto it = back.find(tag);
            if (it != back.end() && it->second.first()) return;
        }
    }
    // Records a popup without showing one. Accepting runs onAccept and then the hidden step, while
    // the returned action journals the hiding and runs the same step.
    Action ShowGenericPopup(const std::string& title, const std::string&, Action onAccept, Action,
                            Action onHidden) override {
        journal.push_back("popup " + title);
        acceptPopup = [this, onAccept] {
            onAccept();
            popupHidden();
        };
        // The exchange empties onHidden before calling it, so it runs at most once even when a
        // popup is accepted and then hidden as well. The lambda is mutable because it clears its
        // own copy.
        popupHidden = [onHidden]() mutable {
            if (onHidden) std::exchange(onHidden, nullptr)();
        };
        hidePopup = [this] {
            journal.push_back("popup hidden");
            popupHidden();
        };
        return [this] { hidePopup(); };
    }

    void StartSaveLoop(float seconds) override {
        journal.push_back("StartSaveLoop " + std::to_string(int(seconds)));
    }
    void StopSaveLoop() override { journal.push_back("StopSaveLoop"); }

    void LoadGame(Action) override {}
    void SaveGame(Action) override {
        journal.push_back("SaveGame");
        newSaveFlagAtSave.push_back(world->world.IsNewSave());
    }
    void SaveUserGame() override {}
    void AddUpgradeSaveFunction(std::int32_t, Action) override {}

    Engine::Routine DoPrioritizedStart() override {
        journal.push_back("ordered start");
        co_return;
    }

    float GetMusicVolume() const override { return 1; }
    float GetSFXVolume() const override { return 1; }
    float GetBirdVolume() const override { return 1; }
    float GetAmbienceVolume() const override { return 1; }
    bool AllowNotifications() const override { return true; }
    std::vector<std::int64_t> GetGuestCooldownsRemaining() const override { return {1200}; }
};

class GameManagerTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        CoreBindings::RegisterComponents(registry);
        registry.RegisterTransform<Engine::RectTransform>("RectTransform");
        Engine::UIRegistration::RegisterTypes(
            registry); // the overlay's template uses the UI types' properties
        doubles.world = &world;
        settings.Initialize(global, device);
        settings.Data = Tarnwick::PlatformSettingsData{.dlc_url = "https://content.example/"};
        // The version ends up in the first journal entry of a start, as the v7 between the content
        // address and AssetBundles.
        settings.Data->settings.dlcVersionsiOS = {{1.0f, "v7"}};
        analytics.Initialize(analyticsService);
        // The service answers as available before a test starts, so events such as GameLoaded
        // reach the log that the tests read.
        analyticsService.Answer(Engine::AnalyticsDependencyStatus::Available);
        container.BindNewObject<RoutineContainer>();
        container.BindSingle<PrioritizedStartManager>();
        container.Start();
        container.Resolve<PrioritizedStartManager>().RegisterForInitWithPriority(doubles, 0);
        overlay = templates.Instantiate("BackgroundCanvas")->GetComponent<SplashScreenLoader>();
        overlay->StartAnimation();
        Engine::SceneObject* audioObject = Engine::SceneObject::Create("Audio");
        audio = audioObject->AddComponent<AudioManager>();
        audio->Initialise(audioEngine, doubles);
        notifications.Initialise(doubles, doubles, notificationDevice);
    }

    // Puts a new manager on an object of its own and leaves earlier ones in place, so a second
    // call imitates entering the main scene again with the same world. The doubles object is
    // passed for several parameters because it implements their interfaces. Without notifications
    // the manager gets a null pointer.
    GameManager& Build(bool withNotifications = true) {
        GameManager* game = Engine::SceneObject::Create("GameManager")->AddComponent<GameManager>();
        game->Initialise(doubles, doubles, world, doubles, analytics,
                         container.Resolve<PrioritizedStartManager>(), doubles, doubles, doubles, settings,
                         *overlay, *audio, withNotifications ? &notifications : nullptr, application, device,
                         buildSettings, Engine::Optional<Tarnwick::VideoPlayer>());
        return *game;
    }
    bool Contains(const std::string& entry) const {
        return std::find(doubles.journal.begin(), doubles.journal.end(), entry) != doubles.journal.end();
    }

    TestSupport::LogCapture log;
    // Declared before templates, whose initialiser uses it; members are built in declaration
    // order.
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    SceneDoubles doubles;
    CoreServiceTests::TestWorldHolder world;
    PlatformTests::TestGlobalSettings global;
    Engine::ScriptedDeviceIdentity device;
    Tarnwick::PlatformSettingsManager settings;
    Engine::ScriptedAnalyticsService analyticsService;
    AnalyticsManager analytics;
    Engine::Container container{"Project"};
    SplashScreenLoader* overlay = nullptr;
    Engine::ScriptedAudioEngine audioEngine;
    AudioManager* audio = nullptr;
    Engine::ScriptedLocalNotifications notificationDevice;
    NotificationsManager notifications;
    Engine::ScriptedApplicationLife application;
    GlobalSettings buildSettings;
};

TEST_F(GameManagerTest, WithoutARTheWholeStartRunsBeforeTheOverlayFades) {
    world.world.SetIsNewSave(false);
    Build();
    RunFrames(3);
    // Assets, data and texts come first, then the save loop, the camera, the tree and the ordered
    // start. Comparing the whole journal also catches an extra or repeated call.
    EXPECT_EQ(
        doubles.journal,
        (Journal{"RegisterAssetBundles https://content.example/v7/AssetBundles/[BUILD_TARGET]/[BUILD_TARGET]",
                 "InitialiseAssets", "LoadDataBlobs", "LoadLocalisation", "StartSaveLoop 30",
                 "GenerateARController", "LaunchStartTree", "ordered start", "AR session off"}));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Info, "GameManager is generating AR controller for Non AR Mode"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "AR Controller is ARControllerDesktop"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "GameLoaded"));
    EXPECT_EQ(analyticsService.LoggedEvents().back().name, "GameLoaded");
    EXPECT_TRUE(world.world.PlayerInstance.CurrentItems.empty()); // a loaded save gets no grants
}

TEST_F(GameManagerTest, WithARTheTreeAndTheOrderedStartWaitForThePlayersTap) {
    world.world.SetIsNewSave(false);
    doubles.arMode = true;
    int loaded = 0;
    GameManager& game = Build();
    // Subscribing after Build is early enough, because the event is raised during the frames that
    // follow.
    auto subscription = game.OnGameLoaded.SubscribeScoped([&] { ++loaded; });
    RunFrames(3);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(Contains("HideHUD at once"));
    EXPECT_TRUE(Contains("AR session on"));
    EXPECT_FALSE(Contains("LaunchStartTree"));
    EXPECT_FALSE(Contains("ordered start"));
}

TEST_F(GameManagerTest, ANewSaveIsGrantedOnceEvenWhenPausedDuringTheStart) {
    world.world.SetIsNewSave(true);
    GameManager& game = Build();
    // The hook captures the first manager and stays set, so it pauses that one again when the
    // second Build starts.
    doubles.duringAssets = [&] { game.OnAppPaused(true); }; // a pause while the bundles load
    RunFrames(3);

    // One save in total, and the flag is already off by then. A save taken by the pause, before
    // the grants, would add an entry and could store a game still marked as new.
    EXPECT_EQ(doubles.newSaveFlagAtSave, std::vector<bool>{false});
    const PlayerInstance& player = world.world.PlayerInstance;
    EXPECT_EQ(player.CurrentItems, GameConstants::STARTINGITEMS);
    EXPECT_EQ(player.UnlockedTreeSlots, (std::vector<std::string>{"_T001", "_T007"}));
    EXPECT_EQ(player.UnlockedAccessories, GameConstants::STARTING_ACCESSORIES);

    Build(); // the main scene again (an AR switch): nothing is granted twice
    RunFrames(3);
    EXPECT_EQ(world.world.PlayerInstance.CurrentItems.size(), GameConstants::STARTINGITEMS.size());
}

TEST_F(GameManagerTest, FocusChangesCancelAndLosingFocusSchedulesTheReminder) {
    world.world.SetIsNewSave(false);
    GameManager& game = Build();
    game.OnAppFocusChanged(false);
    game.OnAppFocusChanged(false);
    EXPECT_EQ(notificationDevice.scheduled.size(), 1u); // each change cancels before scheduling
    game.OnAppFocusChanged(true);
    EXPECT_TRUE(notificationDevice.scheduled.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Application Lost focus"));

    // A manager without notifications must take the focus change without a crash and log a warning
    // instead.
    GameManager& bare = Build(false);
    bare.OnAppFocusChanged(false);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "GameManager->NotificationsManager is NULL"));
}

TEST_F(GameManagerTest, SetPlatformTakesTheDevicesPlatform) {
    GameManager& game = Build();
    const std::pair<Engine::RuntimePlatform, SupportedPlatform> cases[] = {
        {Engine::RuntimePlatform::Android, SupportedPlatform::Android},
        {Engine::RuntimePlatform::IPhone, SupportedPlatform::iOS},
        {Engine::RuntimePlatform::Desktop, SupportedPlatform::Desktop},
    };
    // The loop's device hides the member of the same name, so the member is reached through this.
    for (const auto& [device, build] : cases) {
        this->device.platform = device;
        game.SetPlatform();
        EXPECT_EQ(buildSettings.CurrentRuntimePlatform, build);
    }
}

TEST_F(GameManagerTest, TheAdNetworkTestWaitsTenSeconds) {
    GameManager& game = Build();
    game.StartRoutine(game.AdNetworkTest());
    // 99 frames of 0.1 seconds make 9.9, and two more make 10.1. Stopping short of ten and then
    // passing it keeps the test clear of float rounding at the exact limit.
    RunFrames(99, 0.1f);
    EXPECT_FALSE(log.AnyContains("AdNetworkTest"));
    RunFrames(2, 0.1f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "AdNetworkTest: no video player in this scene"));
}

TEST_F(GameManagerTest, TheBackKeyOpensAndClosesTheQuitQuestion) {
    world.world.SetIsNewSave(false);
    Build();
    // Registered by Build alone, since no frames have run.
    ASSERT_TRUE(doubles.back.contains("QuitAction"));
    doubles.TriggerBackButton();
    EXPECT_TRUE(Contains("popup Are you sure?"));
    EXPECT_TRUE(doubles.back.contains("CloseQuitPopup"));
    // Both tags are registered now. By tag alone QuitAction would be tried before CloseQuitPopup,
    // so closing ahead of it takes a higher priority.
    doubles.TriggerBackButton();
    EXPECT_TRUE(Contains("popup hidden"));
    EXPECT_FALSE(doubles.back.contains("CloseQuitPopup"));
    doubles.journal.clear();
    // The journal was just cleared, so the popup entry checked next comes from this third press
    // and shows that QuitAction outlived the closed popup.
    doubles.TriggerBackButton();
    EXPECT_TRUE(Contains("popup Are you sure?"));
}

struct QuitCase {
    const char* label;
    Engine::RuntimePlatform platform;
    int quits, movedToBack;
    std::size_t reminders;
};
void PrintTo(const QuitCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class QuitQuestion : public GameManagerTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(QuitQuestion, AcceptingQuitsOrBackgroundsTheGame) {
    const QuitCase& c = GetParam();
    device.platform = c.platform;
    world.world.SetIsNewSave(false);
    GameManager& game = Build();
    // True is also what TriggerBackButton takes as a handled press. Accepting runs the popup's
    // hidden step too, and CloseQuitPopup has to be gone afterwards.
    EXPECT_TRUE(game.Quit());
    doubles.acceptPopup();
    EXPECT_EQ(application.quits, c.quits);
    EXPECT_EQ(application.movedToBack, c.movedToBack);
    EXPECT_EQ(notificationDevice.scheduled.size(), c.reminders);
    EXPECT_FALSE(doubles.back.contains("CloseQuitPopup"));
}

// Android moves the game to the back, with no quit and no reminder scheduled by this step; the
// desktop quits once and has one reminder scheduled.
INSTANTIATE_TEST_SUITE_P(Platforms, QuitQuestion,
                         testing::Values(QuitCase{"Android", Engine::RuntimePlatform::Android, 0, 1, 0},
                                         QuitCase{"Desktop", Engine::RuntimePlatform::Desktop, 1, 0, 1}),
                         [](const testing::TestParamInfo<QuitCase>& param) { return param.param.label; });

} // namespace
