// The framework's popups in the whole game, headless, with the clock and the input queue driven by
// hand: with no service at the address, the no-connection panel grows in over the blocker and a tap
// on its close button retries; in the running main scene the back key asks whether to quit, and the
// question's cancel button takes it away.

#include "GameFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/ErrorPanel.h"
#include "ui/framework/GenericPopup.h"

namespace {

using namespace Quillmere;

class PopupsInTheGameTest : public AppTests::GameFixture {
protected:
    // The address is set on the options before the start because StartGame takes them whole;
    // everything else stays as Unattended() gives it.
    void StartAt(const std::string& serverUrl) {
        GameComposition::Options options = Unattended();
        options.serverUrl = serverUrl;
        StartGame(options);
    }
    // Steps the game in fixed frames of a sixtieth of a second without waiting on the real clock,
    // so one second is about 60 frames. Unlike RunUntil it has no condition to meet, and zero or
    // less runs no frame.
    static void RunSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    BlockerManager& Blocker() { return game->Project().Resolve<BlockerManager>(); }
    // One above the blocker canvas's present order, read anew at each call, so the expectation
    // follows the blocker rather than a fixed number.
    int RaisedOrder() {
        return Blocker().GetSceneObject().GetComponent<Engine::Canvas>()->GetSortingOrder() + 1;
    }
};

TEST_F(PopupsInTheGameTest, TheNoConnectionPanelScalesInOverTheBlockerAndItsCloseButtonRetries) {
    StartAt("http://127.0.0.1:9");
    ErrorPanel* panel = nullptr;
    // The lambda writes to the outer pointer, so the panel found by the last poll is still at hand
    // after the wait.
    ASSERT_TRUE(RunUntil([&] {
        panel = Engine::SceneRegistry::Instance().FindFirstComponent<ErrorPanel>();
        return panel != nullptr;
    })) << "no error panel";
    // The handle turns false once the panel is destroyed, which the raw pointer cannot tell; the
    // wait after the tap relies on it.
    Engine::Handle<ErrorPanel> first(panel);
    Engine::SceneObject& self = panel->GetSceneObject();
    EXPECT_EQ(self.FindChild(ErrorPanel::TitlePath)->GetComponent<Engine::Text>()->GetText(),
              "No Internet Connection.");
    // The growth has to be over by here, as the scale is compared with exactly 1.
    RunSeconds(1.0f);
    EXPECT_EQ(self.FindChild("Panel")->GetTransform().GetLocalScale().x, 1.0f) << "at full size";
    EXPECT_EQ(Blocker().OpenRequestCount(), 1u);
    EXPECT_EQ(self.GetComponent<Engine::Canvas>()->GetSortingOrder(), RaisedOrder()) << "over the blocker";
    EXPECT_GT(Blocker().BlockerImage()->GetColour().a, 0.0f) << "the screen behind is dimmed";

    // Counted before the tap, so that checks logged during the start don't pass for the retry.
    const int checks = CountInfo("Checking internet connection...");
    TapControl(*self.FindChild(ErrorPanel::CloseButtonPath));
    // Hiding and destruction are separate steps: the panel stops showing with the tap, but its
    // object must still exist for this call.
    EXPECT_FALSE(first->Showing());
    ASSERT_TRUE(RunUntil([&] { return !first; })) << "the panel goes once hidden";
    EXPECT_EQ(CountInfo("Checking internet connection..."), checks + 1) << "the close button retried";
}

TEST_F(PopupsInTheGameTest, TheBackKeyAsksWhetherToQuitAndCancelTakesTheQuestionAway) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); })) << "the main scene never ran";
    CloseWelcome();

    Engine::Input::Instance().GetQueue().KeyDown(Engine::KeyCode::Escape);
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    // Released only after a frame has run with the key down; the release also lets the later
    // KeyDown be a new press.
    Engine::Input::Instance().GetQueue().KeyUp(Engine::KeyCode::Escape);
    RunSeconds(1.5f);
    GenericPopup* popup = Engine::SceneRegistry::Instance().FindFirstComponent<GenericPopup>();
    ASSERT_NE(popup, nullptr) << "no question";
    EXPECT_EQ(popup->Title(), "Are you sure?");
    EXPECT_TRUE(popup->AcceptButtonActive() && popup->CancelButtonActive());
    EXPECT_EQ(popup->GetCanvas()->GetSortingOrder(), RaisedOrder()) << "over the blocker";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Back button function found: QuitAction"));

    // Taken while the popup still exists, since the raw pointer must not be used once cancelling
    // has destroyed it.
    Engine::Handle<GenericPopup> question(popup);
    TapControl(*popup->GetSceneObject().FindChild(GenericPopup::CancelButtonPath));
    RunSeconds(1.5f);
    EXPECT_FALSE(question) << "its object is gone";
    EXPECT_EQ(Blocker().OpenRequestCount(), 0u);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    // With the question gone, "CloseQuitPopup" is no longer registered: the key asks again.
    Engine::Input::Instance().GetQueue().KeyDown(Engine::KeyCode::Escape);
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    // One line from the first press and one from this; had the key found another action this time,
    // the count would have stayed at 1.
    EXPECT_EQ(CountInfo("Back button function found: QuitAction"), 2);
}

} // namespace
