// Attention markers: the display states and their fades, what shows a marker each frame (distance,
// idle camera, the screen's covers), their icons and taps, and the markers whose target or camera is
// gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/ui/Button.h"
#include "ui/effects/MarkerFixture.h"

namespace {

using namespace Quillmere;
using EffectsTests::MarkerFixture;
using EffectsTests::Tappable;
using M = AttentionMarker;

// Drives attention markers through EnableMarker requests and through the manager's own frames,
// then checks state, icon alpha, position and log. Tests about a single marker first disable the
// manager, so that nothing but their own requests changes it. The others leave it enabled and run
// frames, because there the manager makes the choice. A marker stays Fresh and parked until a
// manager frame handles it, so those tests run at least one frame before they look at its state.
// Where a marker is expected to vanish, it is held by a Handle that can be tested afterwards.
class AttentionMarkerManagerTest : public MarkerFixture {
protected:
    // Brings a fresh marker (on) to `state`; the fading states are left with their fade under way.
    void Reach(AttentionMarker& marker, int state) {
        // A fresh marker is already on, and enabling from on has no entry in the table below. The
        // two fade-in states therefore switch it off at once first, or the fade would never start.
        // The faded states run five frames to finish the fade, while the fading ones run none.
        switch (state) {
        case M::state_off:
            marker.EnableMarker(false, true);
            break;
        case M::state_faded_in:
            marker.EnableMarker(false, true);
            marker.EnableMarker(true, false);
            RunFrames(5);
            break;
        case M::state_faded_out:
            marker.EnableMarker(false, false);
            RunFrames(5);
            break;
        case M::state_fading_out:
            marker.EnableMarker(false, false);
            break;
        case M::state_fading_in:
            marker.EnableMarker(false, true);
            marker.EnableMarker(true, false);
            break;
        // Only state_on comes here, since a fresh marker is in it already. The assertion below
        // still checks that.
        default:
            break;
        }
        // A failed ASSERT returns from Reach alone, not from the test that called it.
        ASSERT_EQ(marker.CurrentState(), state);
    }
};

// Each row is checked twice, because a request and a fade already running can disagree. From
// fading_out, an instant enable gives state_on at once, yet five frames later the old fade has
// ended and the marker is faded_out with alpha 0.
TEST_F(AttentionMarkerManagerTest, EachDisplayStateGoesWhereTheTableSaysAndARunningFadeEndsItsOwnWay) {
    struct Case {
        int from;
        bool enable, instant;
        int right; // just after the request
        int later; // once any fade is over
    };
    const Case cases[] = {
        {M::state_off, true, true, M::state_on, M::state_on},
        {M::state_off, true, false, M::state_fading_in, M::state_faded_in},
        {M::state_off, false, false, M::state_off, M::state_off}, // no entry
        {M::state_on, false, true, M::state_off, M::state_off},
        {M::state_on, false, false, M::state_fading_out, M::state_faded_out},
        {M::state_on, true, false, M::state_on, M::state_on}, // no entry
        {M::state_faded_in, false, true, M::state_off, M::state_off},
        {M::state_faded_in, false, false, M::state_fading_out, M::state_faded_out},
        {M::state_faded_in, true, true, M::state_faded_in, M::state_faded_in}, // no entry
        {M::state_faded_out, true, true, M::state_on, M::state_on},
        {M::state_faded_out, true, false, M::state_fading_in, M::state_faded_in},
        {M::state_faded_out, false, true, M::state_faded_out, M::state_faded_out}, // no entry
        // An instant switch does not stop the fade under way, which ends in its own state.
        {M::state_fading_out, true, true, M::state_on, M::state_faded_out},
        {M::state_fading_out, false, true, M::state_off, M::state_faded_out},
        {M::state_fading_out, true, false, M::state_fading_in, M::state_faded_in},
        {M::state_fading_in, false, false, M::state_fading_out, M::state_faded_out},
        {M::state_fading_in, false, true, M::state_fading_in, M::state_faded_in}, // waits for the fade
        {M::state_fading_in, true, true, M::state_fading_in, M::state_faded_in},
    };
    // A manager frame would set each fresh marker by distance and idle time, and so overwrite the
    // state that Reach prepares.
    markers->SetEnabled(false); // the markers alone, without the manager's frames
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from " << c.from << " enable " << c.enable << " instant " << c.instant);
        Engine::SceneObject& target = Target("Nest", 1.0f);
        AttentionMarker& marker = MarkerOn(target);
        Reach(marker, c.from);
        marker.EnableMarker(c.enable, c.instant);
        EXPECT_EQ(marker.CurrentState(), c.right);
        RunFrames(5);
        EXPECT_EQ(marker.CurrentState(), c.later);
        // Both on and faded_in count as shown, with a full icon alpha of 0.5 rather than 1. The
        // button must follow the final state too, so a hidden marker cannot be tapped.
        const bool shown = c.later == M::state_on || c.later == M::state_faded_in;
        EXPECT_FLOAT_EQ(IconAlpha(marker), shown ? 0.5f : 0.0f);
        EXPECT_EQ(marker.GetButton()->GetInteractable(), shown);
        // Every row uses the name Nest again, so the marker and its target are both removed and a
        // frame passes before the next row builds its own.
        markers->DestroyAttentionMarker(target);
        Engine::SceneObject::Destroy(&target);
        RunFrames(1);
    }
}

// The first frame covers 0.1 of the 0.25 seconds, so alpha must lie strictly between 0.5 and 0.
// The bounds leave the shape of the blend open. Once faded out, the icon also stops catching
// touches.
TEST_F(AttentionMarkerManagerTest, AFadeBlendsOverAQuarterSecond) {
    markers->SetEnabled(false);
    AttentionMarker& marker = MarkerOn(Target("Nest", 1.0f));
    marker.EnableMarker(false, false);
    Engine::FrameLoop::RunFrame(0.1f);
    EXPECT_EQ(marker.CurrentState(), M::state_fading_out);
    EXPECT_GT(IconAlpha(marker), 0.0f);
    EXPECT_LT(IconAlpha(marker), 0.5f);
    RunFrames(2);
    EXPECT_EQ(marker.CurrentState(), M::state_faded_out);
    EXPECT_FALSE(marker.MainIcon()->IsRaycastTarget());
}

// The log is compared whole, so it is cleared for each row and must hold exactly these two
// messages in this order. Value 12 shares its icon with the unknown values and differs only in the
// name; -1 logs "#UI#-1attention marker created!". Each row has its own target, so no marker
// replaces another.
TEST_F(AttentionMarkerManagerTest, EachKindShowsItsIconAndAnyOtherValueTheQuestionMark) {
    struct Case {
        int value;
        const char* icon;
        const char* name;
    };
    const Case cases[] = {
        {0, "_I_attention_nest", "PlaceNest"},
        {2, "_I_attention_eat", "FeedBird"},
        {8, "_I_attention_checkout", "CheckOutBird"},
        {9, "_I_cleaning", "CleanNest"},
        {11, "_I_attention_pile", "CollectDebris"},
        {12, "_I_radial_question", "Customisation"},
        {99, "_I_radial_question", "99"},
        {-1, "_I_radial_question", "-1"},
    };
    for (const Case& c : cases) {
        log.Clear();
        Engine::SceneObject& target = Target("Slot" + std::to_string(c.value), 1.0f);
        markers->CreateAttentionMarker(target, static_cast<AttentionMarkerType>(c.value));
        EXPECT_EQ(log.Messages(Engine::LogLevel::Info),
                  (std::vector<std::string>{std::string("#UI#") + c.name + "attention marker created!",
                                            std::string("Marker ") + c.icon + " on " + target.GetName()}))
            << c.value;
    }
}

// The sprite is not expected right after creation, hence the wait, and the assertion then reports
// a wait that ended without one. Raising OnClick directly tests the link from button to target
// without any touch input.
TEST_F(AttentionMarkerManagerTest, AMarkerGetsItsIconAndATapOnItTapsTheTarget) {
    markers->SetEnabled(false);
    Engine::SceneObject& target = Target("Nest", 1.0f);
    AttentionMarker& marker = MarkerOn(target);
    RunUntil([&] { return marker.AttentionIcon()->GetSprite() != nullptr; });
    ASSERT_NE(marker.AttentionIcon()->GetSprite(), nullptr);
    marker.GetButton()->OnClick.Raise();
    EXPECT_EQ(target.GetComponent<Tappable>()->taps, 1);
    EXPECT_EQ(marker.GetSceneObject().GetParent()->GetName(), "Markers");
}

// The limit is inclusive: 3.0 is shown and 3.01 is not. A single frame is enough, because a fresh
// marker skips the fade; otherwise the far one would be fading_out here.
TEST_F(AttentionMarkerManagerTest, TheCameraShowsMarkersUpToThreeUnitsAway) {
    AttentionMarker& near = MarkerOn(Target("Near", 3.0f));
    AttentionMarker& far = MarkerOn(Target("Far", 3.01f));
    RunFrames(1);
    EXPECT_EQ(near.CurrentState(), M::state_on) << "a fresh marker takes its state at once";
    EXPECT_EQ(far.CurrentState(), M::state_off);
    EXPECT_FLOAT_EQ(IconAlpha(near), 0.5f);
    EXPECT_FLOAT_EQ(IconAlpha(far), 0.0f);
    EXPECT_GT(near.GetTransform().GetLocalPosition().y, AttentionMarkerManager::ParkedY) << "placed";
}

// Twenty frames of 0.25 make exactly 5.0 seconds, which is still within the limit. The next frame
// passes it at 5.25, and the one after gives the quarter-second fade time to end. The touch brings
// the marker back by a fade, so it ends in faded_in and not in on.
TEST_F(AttentionMarkerManagerTest, MarkersFadeAfterFiveIdleSecondsAndComeBackOnATouch) {
    AttentionMarker& marker = MarkerOn(Target("Nest", 1.0f));
    RunFrames(20, 0.25f);
    EXPECT_EQ(marker.CurrentState(), M::state_on) << "five seconds are not yet too long";
    RunFrames(2, 0.25f);
    EXPECT_EQ(marker.CurrentState(), M::state_faded_out);
    Engine::Input::Instance().GetQueue().TouchDown(0, {10.0f, 10.0f});
    RunFrames(1);
    Engine::Input::Instance().GetQueue().TouchUp(0, {10.0f, 10.0f});
    RunFrames(4);
    EXPECT_EQ(marker.CurrentState(), M::state_faded_in);
}

// The delivery effect is destroyed and a frame run before the marker exists, so no earlier manager
// frame can have placed it.
TEST_F(AttentionMarkerManagerTest, AFrameWaitsForTheDeliveryEffect) {
    Engine::SceneObject::Destroy(&delivery->GetSceneObject());
    RunFrames(1);
    AttentionMarker& marker = MarkerOn(Target("Nest", 1.0f));
    RunFrames(3);
    EXPECT_TRUE(marker.Fresh) << "no frame while the delivery effect is gone";
    EXPECT_FLOAT_EQ(marker.GetTransform().GetLocalPosition().y, AttentionMarkerManager::ParkedY);
}

// The Handle turns false when the marker is destroyed, which a plain reference could not show. The
// count proves that the manager has dropped its entry as well.
TEST_F(AttentionMarkerManagerTest, AMarkerGoesTheFrameAfterItsTarget) {
    Engine::SceneObject& target = Target("Nest", 1.0f);
    Engine::Handle<AttentionMarker> marker(&MarkerOn(target));
    Engine::SceneObject::Destroy(&target);
    RunFrames(2);
    EXPECT_FALSE(marker);
    EXPECT_EQ(markers->MarkerCount(), 0u);
}

// The replacement is registered under the same target straight away, while the first marker is
// checked only after a frame. Lookup by target must then give the second marker and its type, with
// one entry left.
TEST_F(AttentionMarkerManagerTest, ASecondMarkerReplacesTheFirstWithAWarning) {
    Engine::SceneObject& target = Target("Nest", 1.0f);
    Engine::Handle<AttentionMarker> first(&MarkerOn(target));
    AttentionMarker& second = MarkerOn(target, AttentionMarkerType::CleanNest);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "ERROR: tried to add a attention marker to something that already had an "
                             "attention marker"));
    RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(markers->GetAttentionMarkerForTarget(target), &second);
    EXPECT_EQ(markers->GetAttentionMarker(target), AttentionMarkerType::CleanNest);
    EXPECT_EQ(markers->MarkerCount(), 1u);
}

// The count covers the whole log, so eleven frames without a camera may add just one warning
// between them. The marker stays Fresh meanwhile and is handled normally in the first frame after
// a camera returns.
TEST_F(AttentionMarkerManagerTest, WithoutAMainCameraFramesAreSkippedWithOneWarning) {
    Engine::SceneObject::Destroy(&Engine::Camera::GetMain()->GetSceneObject());
    RunFrames(1);
    AttentionMarker& marker = MarkerOn(Target("Nest", 1.0f));
    RunFrames(10);
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Null camera"), 1);
    EXPECT_TRUE(marker.Fresh);
    MakeCamera();
    RunFrames(1);
    EXPECT_FALSE(marker.Fresh) << "a new main camera is taken";
    EXPECT_EQ(marker.CurrentState(), M::state_on);
}

} // namespace
