// The popups that frame the tutorial in the running game: the welcome only for a player without any
// completed step, the tutorial-complete popup at the first closing of the task menu after "_U035".

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/scene/SceneRegistry.h"
#include "tutorial/TutorialManager.h"
#include "ui/menus/TaskMenu.h"
#include "ui/screens/TutorialCompletePanel.h"
#include "ui/screens/WelcomePanel.h"

namespace {

using namespace Quillmere;

class WelcomeInTheGame : public AppTests::GameFixture {
protected:
    // Steps a fixed span of game time in frames of a sixtieth of a second, so 1.0f gives about
    // sixty frames. It has no condition to stop at, unlike RunUntil, which suits the checks that a
    // popup stays away.
    void RunSeconds(float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += 1.0f / 60.0f)
            Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
};

TEST_F(WelcomeInTheGame, APlayerWithACompletedStepIsNotWelcomed) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    RunSeconds(3.0f);
    // The search takes inactive objects too: the unshown panel is expected to exist with its
    // object switched off.
    auto* welcome = Engine::SceneRegistry::Instance().FindFirstComponent<WelcomePanel>(true);
    ASSERT_NE(welcome, nullptr);
    EXPECT_FALSE(welcome->Showing());
    EXPECT_FALSE(welcome->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(Main<TutorialCompletePanel>().Armed()) << "the demo player completed \"_U035\" long ago";
}

TEST_F(WelcomeInTheGame, TheTutorialCompletePopupWaitsForTheNextClosingOfTheTaskMenu) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    CloseWelcome();
    auto& panel = Main<TutorialCompletePanel>();
    auto& tasks = Main<TaskMenu>();
    ASSERT_TRUE(panel.Armed());

    tasks.OpenMenu();
    tasks.CloseMenu();
    RunSeconds(1.0f);
    EXPECT_FALSE(panel.Showing()) << "closed before the step: nothing";
    EXPECT_TRUE(panel.Armed());

    // Both completions are raised by hand while the task menu is closed: "_U034" first, then
    // "_U035", which the popup waits for. Neither may show anything by itself.
    TutorialData other;
    other.id = "_U034";
    Main<TutorialManager>().OnTutorialComplete.Raise(other);
    TutorialData last;
    last.id = "_U035";
    Main<TutorialManager>().OnTutorialComplete.Raise(last);
    RunSeconds(1.0f);
    EXPECT_FALSE(panel.Showing()) << "the task menu is closed: nothing yet";

    tasks.OpenMenu();
    tasks.CloseMenu();
    // The same open and close that did nothing before the step now brings the popup, and showing
    // it disarms it.
    ASSERT_TRUE(RunUntil([&] { return panel.Showing(); }));
    EXPECT_FALSE(panel.Armed()) << "once for the scene";
    TapControl(*panel.GetSceneObject().FindChild("CloseButton"));
    EXPECT_FALSE(panel.Showing());
}

} // namespace
