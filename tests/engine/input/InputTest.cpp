/*
 * Checks how queued device events become the input state that game code reads once per frame. A
 * test puts events into the queue, runs one frame, and reads touches, mouse buttons or keys from
 * the shared Input instance; nothing is expected to show before that frame. A press and a release
 * queued together are spread over two frames, so neither is lost.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/FrameFixture.h"

using namespace Engine;

namespace {

class InputFrames : public TestSupport::FrameFixture {
protected:
    static Input& In() { return Input::Instance(); }
    static InputQueue& Queue() { return In().GetQueue(); }
    static void Frame() { RunFrames(1); }
};

TEST_F(InputFrames, AQuickTapIsSeenLandingThenLifting) {
    Queue().TouchDown(3, {10, 20});
    // The finger lifts two units to the right of where it landed. The first frame still reports
    // (10, 20), and the second gives the delta 12 - 10 = 2 along x.
    Queue().TouchUp(3, {12, 20});

    Frame();
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).fingerId, 3);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(In().GetTouch(0).position, (Vec2{10, 20}));

    Frame();
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(In().GetTouch(0).delta, (Vec2{2, 0}));

    Frame();
    EXPECT_EQ(In().GetTouchCount(), 0);
}

TEST_F(InputFrames, MovesAddUpWithinAFrameAndStillFingersAreStationary) {
    Queue().TouchDown(0, {0, 0});
    Queue().TouchDown(1, {100, 100});
    Frame();

    // The delta is measured from the last frame's position, not from the last event: (9, 4) - (0,
    // 0) = (9, 4), where the second move alone would give (4, 4).
    Queue().TouchMove(0, {5, 0});
    Queue().TouchMove(0, {9, 4});
    Frame();
    ASSERT_EQ(In().GetTouchCount(), 2);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(In().GetTouch(0).delta, (Vec2{9, 4}));
    EXPECT_EQ(In().GetTouch(1).phase, TouchPhase::Stationary);

    Queue().TouchCancel(1);
    Frame();
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(In().GetTouch(0).delta, (Vec2{}));
    EXPECT_EQ(In().GetTouch(1).phase, TouchPhase::Canceled);
    // A cancelled touch is reported for one frame, then dropped, which leaves finger 0 alone in
    // the list.
    Frame();
    ASSERT_EQ(In().GetTouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).fingerId, 0);
}

TEST_F(InputFrames, MouseClickWithinOneFrameIsSpreadOverTwo) {
    Queue().MouseDown(0, {50, 60});
    Queue().MouseUp(0, {50, 60});

    Frame();
    EXPECT_TRUE(In().IsMousePresent());
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    EXPECT_TRUE(In().GetMouseButton(0));
    EXPECT_FALSE(In().GetMouseButtonUp(0));
    EXPECT_EQ(In().GetMousePosition(), (Vec2{50, 60}));

    Frame();
    EXPECT_FALSE(In().GetMouseButtonDown(0));
    EXPECT_FALSE(In().GetMouseButton(0));
    EXPECT_TRUE(In().GetMouseButtonUp(0));

    // Measured from the click's position: 70 - 50 = 20 along x.
    Queue().MouseMove({70, 60});
    Frame();
    EXPECT_FALSE(In().GetMouseButtonUp(0));
    EXPECT_EQ(In().GetMouseDelta(), (Vec2{20, 0}));
    EXPECT_FALSE(In().GetMouseButton(7)); // no such button: simply not pressed
}

TEST_F(InputFrames, EscapeIsTheBackKeyPressedOnceAndHeld) {
    Queue().KeyDown(KeyCode::Escape);
    Queue().KeyDown(KeyCode::Escape); // key repeat
    Frame();
    EXPECT_TRUE(In().GetBackKeyDown());
    EXPECT_TRUE(In().GetKey(KeyCode::Escape));

    // Nothing new was queued, so the press is over while the key still counts as held.
    Frame();
    EXPECT_FALSE(In().GetBackKeyDown());
    EXPECT_TRUE(In().GetKey(KeyCode::Escape));

    Queue().KeyUp(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(In().GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(In().GetKey(KeyCode::Escape));
}

TEST_F(InputFrames, FrameLoopResetForgetsInput) {
    Queue().TouchDown(0, {1, 1});
    Queue().KeyDown(KeyCode::Space);
    Frame();
    // Left in the queue when the reset comes, so both the held state and the waiting events have
    // to go. A surviving event would show up in the next frame.
    Queue().TouchUp(0, {1, 1});

    FrameLoop::Reset();
    Frame();
    EXPECT_EQ(In().GetTouchCount(), 0);
    EXPECT_FALSE(In().GetKey(KeyCode::Space));
}

} // namespace
