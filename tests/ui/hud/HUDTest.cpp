// The HUD's strips against the clock: starting shown, instant and eased slides, the hidden position per
// axis, and the UI manager showing and hiding them together.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/HUD.h"

namespace {

class HUDTest : public TestSupport::FrameFixture {
public:
    void SetUp() override {
        FrameFixture::SetUp();
        // Each strip built by Make is initialised with this one manager, so it has to exist before
        // the first strip.
        ui = Engine::SceneObject::Create("UI")->AddComponent<Quillmere::UIManager>();
    }
    // A bar on screen at (0, 100) that hides to y = -300 unless told otherwise.
    Quillmere::HUD& Make(bool vertical = true, bool horizontal = false) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Bar");
        // No call names the shown place: the strip takes it from where it stands, and the slides
        // back to y = 100 rely on that. The position is therefore set before the HUD is added, and
        // the flags and hidden coordinates before Initialise.
        Engine::RectTransform::Ensure(*object).SetAnchoredPosition({0.0f, 100.0f});
        auto* hud = object->AddComponent<Quillmere::HUD>();
        hud->VerticalTransition = vertical;
        hud->OffscreenYPosition = -300.0f;
        hud->HorizontalTransition = horizontal;
        hud->OffscreenXPosition = 500.0f;
        hud->Initialise(*ui);
        return *hud;
    }
    static Engine::Vec2 At(const Quillmere::HUD& hud) { return hud.RectTransform()->GetAnchoredPosition(); }

    Quillmere::UIManager* ui = nullptr;
};

TEST_F(HUDTest, ANewStripStartsShownAndShowDoesNothing) {
    Quillmere::HUD& hud = Make();
    hud.Show(false);
    RunFrames(3, 0.1f);
    EXPECT_TRUE(hud.IsShowing());
    EXPECT_FLOAT_EQ(At(hud).y, 100.0f);
    // Initialise entered the strip in the manager's list, and entered it once.
    EXPECT_EQ(ui->HUDElements().size(), 1u);
}

TEST_F(HUDTest, AnInstantHidePutsItAwayAtOnce) {
    Quillmere::HUD& hud = Make(true, true);
    hud.Hide(true);
    // Both flags are set, so both axes move, and they do so within the call, since no frame runs
    // in this test.
    EXPECT_FLOAT_EQ(At(hud).x, 500.0f);
    EXPECT_FLOAT_EQ(At(hud).y, -300.0f);
    hud.Show(true);
    EXPECT_FLOAT_EQ(At(hud).y, 100.0f);
}

TEST_F(HUDTest, AnEasedHideLeavesTheSegmentOnTheWayAndSettlesAtHalfASecond) {
    Quillmere::HUD& hud = Make();
    hud.Hide(false);
    std::vector<float> ys;
    // Ten steps of 0.05 s make the half second exactly: the last sample is the end of the slide
    // and ys[8] is taken at 0.45 s.
    for (int frame = 0; frame < 10; ++frame) {
        RunFrames(1, 0.05f);
        ys.push_back(At(hud).y);
    }
    EXPECT_GT(*std::max_element(ys.begin(), ys.end()), 100.0f) << "the back curve swings out first";
    EXPECT_FLOAT_EQ(ys.back(), -300.0f);
    EXPECT_NE(ys[8], -300.0f) << "still moving before 0.5 s";
}

TEST_F(HUDTest, AShowStopsTheHideWhereItIsAndOvershootsOnTheWayBack) {
    Quillmere::HUD& hud = Make();
    hud.Hide(false);
    // Stops the hide at 0.25 s, half of its time, so Show starts from wherever the strip is then
    // and not from -300.
    RunFrames(5, 0.05f);
    hud.Show(false);
    float highest = At(hud).y;
    // These ten steps cover the half second of the way back, and the last one must land on 100
    // despite the overshoot.
    for (int frame = 0; frame < 10; ++frame) {
        RunFrames(1, 0.05f);
        highest = std::max(highest, At(hud).y);
    }
    EXPECT_GT(highest, 100.0f);
    EXPECT_FLOAT_EQ(At(hud).y, 100.0f);
}

TEST_F(HUDTest, WithoutTransitionFlagsItStaysWhereItIs) {
    Quillmere::HUD& hud = Make(false, false);
    hud.Hide(false);
    RunFrames(10, 0.05f);
    // The state changes even though neither axis may move, so IsShowing tells what was asked for
    // and not where the strip stands.
    EXPECT_FALSE(hud.IsShowing());
    EXPECT_FLOAT_EQ(At(hud).y, 100.0f);
}

TEST_F(HUDTest, TheManagerMovesOnlyActiveStripsAndReportsEachTime) {
    Quillmere::HUD& active = Make();
    Quillmere::HUD& inactive = Make();
    // Switched off only after Make has initialised it: the manager knows the strip and must pass
    // over it, leaving its state as shown.
    inactive.GetSceneObject().SetActive(false);
    std::vector<bool> hidden;
    int shown = 0;
    ui->OnHUDHidden.Subscribe([&hidden](bool forCamera) { hidden.push_back(forCamera); });
    ui->OnHUDShown.Subscribe([&shown] { ++shown; });
    ui->ShowHUD(false, true);
    EXPECT_FALSE(active.IsShowing());
    EXPECT_TRUE(inactive.IsShowing());
    ui->ShowHUD(true, true);
    EXPECT_TRUE(active.IsShowing());
    // The list records both the number of reports and the flag each carried: a single hide,
    // reported with false. The strip that was passed over adds no report of its own.
    EXPECT_EQ(hidden, std::vector<bool>{false});
    EXPECT_EQ(shown, 1);
}

} // namespace
