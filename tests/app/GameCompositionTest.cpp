// The whole game as the executable starts it, headless against the local platform service on
// loopback, with the frame clock driven fast: a first start reaches the running main scene and its
// save loop stores the world on the service; a second start logs in with the stored account and
// loads that world.

#include "GameFixture.h"

#include "core/login/LoginScreen.h"
#include "core/services/AnalyticsManager.h"
#include "engine/scene/SceneObject.h"
#include "ui/framework/FaderPanel.h"

namespace {

using namespace Quillmere;

class GameCompositionTest : public AppTests::GameFixture {};

TEST_F(GameCompositionTest, AFirstStartSavesItsWorldOnTheServiceAndASecondStartLoadsIt) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); })) << "the first start never reached the main scene";
    EXPECT_NE(game->FindGameManager(), nullptr);
    for (const char* step : {"Connection available: True", "Loading the main scene",
                             "GameManager->StartSaveLoop", "AR Controller is ARControllerDesktop"}) {
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, step)) << step;
    }
    EXPECT_FALSE(World().IsNewSave()) << "the new save was prepared once";

    // The save loop stores the changed world, and not before its 30 seconds.
    World().GetPlayerInstance().Level = 7;
    auto stored = [&] {
        auto world = StoredWorld();
        return world && world->PlayerInstance.Level == 7;
    };
    std::optional<float> untilSaved = RunUntil(stored, 0.5f);
    ASSERT_TRUE(untilSaved) << "the save loop never stored the world";
    EXPECT_GE(*untilSaved, 30.0f);

    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(2); })) << "the second start never reached the main scene";
    EXPECT_EQ(World().GetPlayerInstance().Level, 7);
    EXPECT_EQ(CountInfo("Initializing world state"), 1) << "the second start made a new world";
    ASSERT_TRUE(StoredWorld()) << "still one user for the device";
}

TEST_F(GameCompositionTest, PausingTheRunningGameSavesAtOnce) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    World().GetPlayerInstance().Level = 4;
    Engine::Application::SetPaused(true);
    // Frames of no game time: the 30-second loop cannot come round, so a stored world is the pause's.
    std::optional<float> untilSaved = RunUntil(
        [&] {
            auto world = StoredWorld();
            return world && world->PlayerInstance.Level == 4;
        },
        0.0f);
    EXPECT_TRUE(untilSaved) << "the pause did not save the world";
}

TEST_F(GameCompositionTest, ALoginScreenInTheRunningGameFadesThroughTheUIsFaderToTheBuildsNextScene) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    EXPECT_EQ(game->Scenes().GetBuildOrder().GetNames(),
              (std::vector<std::string>{"LoginScene", "MainScene"}));

    // Placed in the main scene, the last of the build: the fade runs, and nothing follows it.
    auto* screen = Engine::SceneObject::Create("LoginScreen")->AddComponent<LoginScreen>();
    Engine::Container* main = MainSceneContainer();
    ASSERT_NE(main, nullptr);
    main->Inject(*screen);
    screen->ButtonPress(LoginScreen::BUTTON_LOAD);
    RunFrames(10, 0.1f);
    EXPECT_FALSE(FaderPanel::IsTransitionPanelOff()) << "darkening";
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "No scene follows")) << "before the darkest moment";
    RunFrames(30, 0.1f); // the rest of the 3-second fade, and its overlay gone
    EXPECT_TRUE(FaderPanel::IsTransitionPanelOff());
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "No fader is bound"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No scene follows \"MainScene\""));
    EXPECT_NE(game->FindGameManager(), nullptr);
}

} // namespace
