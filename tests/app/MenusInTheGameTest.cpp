// The menus and the HUD in the whole game, headless, driven by input scripts as a player would: a
// menu opened from the bar over the dimmed blocker and closed by its own button or by a tap beside
// it, the idle camera sliding the bar away and a drag on the tree bringing it back, and the photo
// camera hiding the bar at once.

#include <string>

#include "GameFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/TaskMenu.h"

namespace {

using namespace Quillmere;

class MenusInTheGameTest : public AppTests::GameFixture {
protected:
    // Parses the script and runs it on the game to its end, which must be the last step.
    InputScriptRunner::State Play(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        InputScriptRunner runner(script.value_or(InputScript{}), nullptr);
        RunScript(runner);
        EXPECT_EQ(runner.GetState(), InputScriptRunner::State::Finished) << runner.GetFailure();
        return runner.GetState();
    }
    float BarY() { return Bar().RectTransform()->GetAnchoredPosition().y; }
    MainMenuButtonsHUD& Bar() { return MainSceneContainer()->Resolve<MainMenuButtonsHUD>(); }
};

TEST_F(MenusInTheGameTest, TheBarOpensAMenuOverTheBlockerAndTheIdleCameraSlidesTheBarAway) {
    // A new player past the tutorial, whose gates would hide the task button. The script's "wait-log
    // GameLoaded", by wall clock: the start-up's replies come in their own time while the script's
    // frames run as fast as they can.
    ASSERT_TRUE(StartLoadedFrom("TutorialDone"));
    ASSERT_EQ(Play("tap TaskMenuButton\nwait 0.25\n"), InputScriptRunner::State::Finished);
    Engine::Container& main = *MainSceneContainer();
    MainMenu& mainMenu = main.Resolve<MainMenu>();
    TaskMenu& task = main.Resolve<TaskMenu>();
    BlockerManager& blocker = game->Project().Resolve<BlockerManager>();
    ASSERT_NE(Bar().ARModeButton(), nullptr);
    EXPECT_FALSE(Bar().ARModeButton()->GetSceneObject().IsActiveSelf()) << "no AR on this machine";
    EXPECT_EQ(mainMenu.ActiveMenu(), &task);
    EXPECT_EQ(blocker.OpenRequestCount(), 1u);
    EXPECT_FLOAT_EQ(blocker.BlockerImage()->GetColour().a, 0.25f);
    EXPECT_GT(task.GetSceneObject().GetComponent<Engine::Canvas>()->GetSortingOrder(),
              blocker.GetSceneObject().GetComponent<Engine::Canvas>()->GetSortingOrder())
        << "the menu is over the blocker";

    ASSERT_EQ(Play("tap TaskMenu/CloseButton\n"), InputScriptRunner::State::Finished);
    EXPECT_FALSE(task.IsOpen());
    EXPECT_EQ(mainMenu.ActiveMenu(), nullptr);
    EXPECT_EQ(blocker.OpenRequestCount(), 0u);

    ASSERT_EQ(Play("tap TaskMenuButton\nwait 0.25\n"), InputScriptRunner::State::Finished);
    ASSERT_TRUE(task.IsOpen());
    TapAt({20.0f, 960.0f}); // beside the menu, on the blocker
    EXPECT_FALSE(task.IsOpen()) << "a tap beside the menu closes it";
    EXPECT_EQ(mainMenu.ActiveMenu(), nullptr);
    EXPECT_EQ(blocker.OpenRequestCount(), 0u);

    UIManager& ui = main.Resolve<UIManager>();
    int hides = 0;
    Engine::Subscription hidden = ui.OnHUDHidden.SubscribeScoped([&hides](bool) { ++hides; });
    const float shownAt = BarY();
    ASSERT_EQ(Play("wait 11\n"), InputScriptRunner::State::Finished);
    EXPECT_FALSE(Bar().IsShowing());
    EXPECT_FLOAT_EQ(BarY(), Bar().OffscreenYPosition);
    EXPECT_FALSE(ui.IsHUDActive());
    EXPECT_EQ(hides, 1) << "the idle camera hides the HUD once (with its one sound)";

    ASSERT_EQ(Play("drag NestSlot1 -80 0\nwait 1\n"), InputScriptRunner::State::Finished);
    EXPECT_TRUE(Bar().IsShowing());
    EXPECT_FLOAT_EQ(BarY(), shownAt);

    ASSERT_EQ(Play("tap CameraButton\n"), InputScriptRunner::State::Finished);
    EXPECT_EQ(mainMenu.ActiveMenu(), &main.Resolve<PhotoCameraMenu>());
    EXPECT_FALSE(Bar().IsShowing());
    EXPECT_FLOAT_EQ(BarY(), Bar().OffscreenYPosition) << "hidden at once for the camera";
}

} // namespace
