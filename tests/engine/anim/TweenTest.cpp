/*
 * Runs tweens over simulated frames and checks where they end, when they complete and what stops
 * them, then checks the path and easing functions on their own. Tweens live in state shared by the
 * whole program, so the fixture clears it after each test. A tween is started by a static call,
 * advanced by RunFrames, and writes to its object or hands a value to a callback until its time is
 * up. Path and easing tests need no frames and call the functions directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenPath.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace {

class TweenTest : public TestSupport::FrameFixture {
protected:
    void TearDown() override {
        // Callbacks capture locals of the test body by reference, and those are gone by now.
        // Dropping the tweens before the base teardown keeps a leftover one from calling into them
        // or running on into the next test.
        Tween::Reset();
        FrameFixture::TearDown();
    }
};

// The checks on positions, scales and the value use exact equality, so the last update has to
// write the target itself. Interpolating with an eased factor of nearly 1 could miss it by a
// rounding error. Only the angle is read back with a tolerance.
TEST_F(TweenTest, EveryKindEndsExactlyOnItsTargetWhateverTheEasing) {
    struct Case {
        const char* name;
        EaseType ease;
        std::function<void(SceneObject&, TweenOptions)> start;
        std::function<void(SceneObject&)> check;
    };
    // Outlives the table because both the start and the check lambda of the last row refer to it.
    float value = 0.0f;
    const Case cases[] = {
        {"move", EaseType::EaseOutElastic,
         [](SceneObject& o, TweenOptions opt) {
             Tween::MoveTo(o, {1.1f, -2.3f, 0.7f}, 1.0f, opt);
         },
         [](SceneObject& o) { EXPECT_EQ(o.GetTransform().GetPosition(), Vec3(1.1f, -2.3f, 0.7f)); }},
        {"move local", EaseType::EaseInOutBack,
         [](SceneObject& o, TweenOptions opt) {
             Tween::MoveLocalTo(o, {0, 0.003f, 0}, 0.5f, opt);
         },
         [](SceneObject& o) { EXPECT_EQ(o.GetTransform().GetLocalPosition(), Vec3(0, 0.003f, 0)); }},
        {"scale", EaseType::EaseInOutQuad,
         [](SceneObject& o, TweenOptions opt) {
             Tween::ScaleTo(o, {1.9f, 1.9f, 1.9f}, 2.0f, opt);
         },
         [](SceneObject& o) { EXPECT_EQ(o.GetTransform().GetLocalScale(), Vec3(1.9f, 1.9f, 1.9f)); }},
        {"rotate", EaseType::EaseInCubic,
         [](SceneObject& o, TweenOptions opt) {
             Tween::RotateTo(o, {0, 0, 90}, 0.5f, opt);
         },
         [](SceneObject& o) { EXPECT_NEAR(o.GetTransform().GetLocalEulerAngles().z, 90.0f, 1e-3f); }},
        {"path", EaseType::EaseInOutSine,
         [](SceneObject& o, TweenOptions opt) {
             Tween::MoveAlongPath(o, {{0, 0, 0}, {1, 2, 0}, {3, 1, 0.5f}}, 1.0f, opt);
         },
         [](SceneObject& o) { EXPECT_EQ(o.GetTransform().GetPosition(), Vec3(3, 1, 0.5f)); }},
        {"value", EaseType::EaseOutBounce,
         [&value](SceneObject& o, TweenOptions opt) {
             Tween::ValueTo(
                 o, 10.0f, 0.3f, 0.7f, [&value](float v) { value = v; }, opt);
         },
         [&value](SceneObject&) { EXPECT_EQ(value, 0.3f); }},
    };
    for (const Case& c : cases) {
        SceneObject* object = SceneObject::Create(c.name);
        // Captured by reference, which works because every tween here ends within its own pass of
        // the loop.
        int completions = 0;
        TweenOptions options;
        options.ease = c.ease;
        options.onComplete = [&completions] { ++completions; };
        c.start(*object, options);
        // Three frames make 0.39 s, less than the shortest duration of 0.5 s. The whole 23 make
        // 2.99 s, more than the longest of 2 s. A step of 0.13 s divides none of the durations, so
        // the last frame overshoots: a 0.5 s tween is at 0.52 s when it must stop on its target.
        RunFrames(3, 0.13f);
        EXPECT_EQ(completions, 0) << c.name; // still running, wherever the curve has got to
        RunFrames(20, 0.13f);
        c.check(*object);
        EXPECT_EQ(completions, 1) << c.name;
        EXPECT_FALSE(Tween::IsTweening(*object)) << c.name;
    }
}

TEST_F(TweenTest, DelayedTweensMeasureTheirStartWhenTheDelayEnds) {
    SceneObject* decor = SceneObject::Create("Decor");
    TweenOptions options;
    options.delay = 0.5f;
    options.ease = EaseType::Linear;
    Tween::ScaleTo(*decor, {2, 2, 2}, 1.0f, options);
    RunFrames(4); // 0.4 s: still waiting
    EXPECT_EQ(decor->GetTransform().GetLocalScale(), Vec3::One());
    // Changed during the delay to tell the two possible starts apart. Two more frames make 0.6 s,
    // which is 0.1 s into a 1 s tween. From 0 to 2 that gives 0.2; a start measured at the call
    // would have been 1 and given 1.1.
    decor->GetTransform().SetLocalScale(Vec3::Zero());
    RunFrames(2); // 0.1 s into the tween
    EXPECT_NEAR(decor->GetTransform().GetLocalScale().x, 0.2f, 1e-4f);
}

TEST_F(TweenTest, ZeroLengthTweensCompleteInsideTheCall) {
    SceneObject* fruit = SceneObject::Create("Fruit");
    bool completed = false;
    TweenOptions options;
    options.onComplete = [&] { completed = true; };
    // The id 0 means no tween was left running, so there is nothing to stop later. The target is
    // set and the completion called before ScaleTo returns.
    EXPECT_EQ(Tween::ScaleTo(*fruit, Vec3::Zero(), 0.0f, options), 0u);
    EXPECT_TRUE(completed);
    EXPECT_EQ(fruit->GetTransform().GetLocalScale(), Vec3::Zero());
    EXPECT_EQ(Tween::GetActiveCount(), 0u);

    // With a delay it waits for the delay and then completes at once.
    completed = false;
    options.delay = 0.25f;
    Tween::MoveTo(*fruit, {4, 0, 0}, 0.0f, options);
    EXPECT_FALSE(completed);
    // 0.3 s, just past the delay of 0.25 s; no further frame is needed for a tween of zero length.
    RunFrames(3);
    EXPECT_TRUE(completed);
    EXPECT_EQ(fruit->GetTransform().GetPosition(), Vec3(4, 0, 0));
}

// The callback adds tweens while the list of tweens is being advanced, then ends the very tween
// that is calling it. Neither may destroy the running callback or its captures.
TEST_F(TweenTest, AValueCallbackMayStartAndStopTweens) {
    SceneObject* fruit = SceneObject::Create("Fruit");
    std::vector<std::string> log;
    // Captured by reference because the id is known only once ValueTo returns. The first call
    // therefore has to come from a frame; inside ValueTo the id would still be 0 and Stop would
    // miss.
    TweenId fading = 0;
    std::string label = "a label long enough to live on the heap, not inside the string";
    fading = Tween::ValueTo(*fruit, 0.0f, 1.0f, 1.0f, [&, label](float) {
        for (int i = 0; i < 16; ++i)
            Tween::MoveTo(*fruit, {1, 0, 0}, 5.0f);
        Tween::Stop(fading);
        // Reads the callback's own copy after the tween was stopped, which fails if Stop has
        // already destroyed the callback.
        log.push_back(label);
    });
    RunFrames(2);
    EXPECT_EQ(log, std::vector<std::string>{label});
    // Tweens of the same kind on one object do not replace each other, so all sixteen remain. The
    // single log entry shows that the stopped one was not called in the second frame.
    EXPECT_EQ(Tween::GetActiveCount(), 16u);
}

TEST_F(TweenTest, StoppingAllTweensOfAnObjectStopsThemWithoutCompletion) {
    SceneObject* fruit = SceneObject::Create("Fruit");
    SceneObject* other = SceneObject::Create("Other");
    int completions = 0;
    TweenOptions options;
    options.onComplete = [&] { ++completions; };
    Tween::ScaleTo(*fruit, {0.5f, 0.5f, 1}, 2.0f, options);
    Tween::MoveTo(*fruit, {1, 1, 1}, 2.0f, options);
    Tween::ScaleTo(*other, {3, 3, 3}, 1.0f, options);
    RunFrames(2);
    // A stopped tween leaves the object where it was, neither finishing nor going back. The 30
    // frames that follow last 3 s, beyond the 2 s both tweens would have needed, so any survivor
    // would show.
    Vec3 scaleWhenStopped = fruit->GetTransform().GetLocalScale();
    Tween::StopAll(*fruit);
    EXPECT_FALSE(Tween::IsTweening(*fruit));
    EXPECT_TRUE(Tween::IsTweening(*other));
    RunFrames(30);
    EXPECT_EQ(fruit->GetTransform().GetLocalScale(), scaleWhenStopped);
    EXPECT_EQ(other->GetTransform().GetLocalScale(), Vec3(3, 3, 3));
    // The one completion belongs to the other object, whose tween ran to its end.
    EXPECT_EQ(completions, 1);

    // A tween of a destroyed object ends silently.
    Tween::MoveTo(*other, {9, 9, 9}, 1.0f, options);
    SceneObject::Destroy(other);
    RunFrames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::GetActiveCount(), 0u);
}

// Segments share the range of t equally: four points make three segments, so t = i / 3 falls on
// point i. A single point is returned for any t, and an empty path throws because it has no
// position to give.
TEST(TweenPathTest, CatmullRomPathPassesThroughItsPoints) {
    const std::vector<Vec3> line = {{0, 0, 0}, {10, 0, 0}};
    EXPECT_EQ(TweenPath::PointOnPath(line, 0.3f), Vec3(3, 0, 0)); // mirrored ends keep a line straight
    const std::vector<Vec3> bend = {{0, 0, 0}, {1, 2, 0}, {3, 1, 0}, {4, 4, 4}};
    for (int i = 0; i < 4; ++i) {
        Vec3 p = TweenPath::PointOnPath(bend, static_cast<float>(i) / 3.0f);
        EXPECT_NEAR(Vec3::Distance(p, bend[static_cast<std::size_t>(i)]), 0.0f, 1e-4f) << i;
    }
    EXPECT_EQ(TweenPath::PointOnPath({{2, 2, 2}}, 0.7f), Vec3(2, 2, 2));
    EXPECT_THROW(TweenPath::PointOnPath({}, 0.5f), std::invalid_argument);
}

TEST(EaseTest, CurvesMeetTheirFixedPoints) {
    // The loop relies on the enum counting up from 0 without gaps and on EaseInOutBounce being its
    // last value; a type added after that one would go unchecked.
    for (int i = 0; i <= static_cast<int>(EaseType::EaseInOutBounce); ++i) {
        auto type = static_cast<EaseType>(i);
        std::string name(Ease::Name(type));
        EXPECT_NEAR(Ease::Evaluate(type, 0.0f), 0.0f, 1e-6f) << name;
        EXPECT_NEAR(Ease::Evaluate(type, 1.0f), 1.0f, 1e-6f) << name;
        // Curves that ease at both ends are symmetrical about their middle, so they pass through
        // one half at half time.
        if (name.starts_with("easeInOut")) {
            EXPECT_NEAR(Ease::Evaluate(type, 0.5f), 0.5f, 1e-6f) << name;
        }
        EXPECT_EQ(Ease::Parse(name), type);
    }
    struct Case {
        EaseType type;
        float t;
        float expected;
    };
    // EaseInOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and 0.75 mirrors it to 0.875. EaseInExpo
    // at 0.5 is 2 to the power of -5. EaseInQuad at 2 gives 4, which shows that the input is not
    // clamped to the range from 0 to 1.
    const Case cases[] = {
        {EaseType::EaseInOutQuad, 0.25f, 0.125f},       {EaseType::EaseInOutQuad, 0.75f, 0.875f},
        {EaseType::EaseInExpo, 0.5f, 0.03125f},         {EaseType::EaseOutBounce, 1.0f / 2.75f, 1.0f},
        {EaseType::EaseOutBounce, 1.5f / 2.75f, 0.75f}, {EaseType::EaseInQuad, 2.0f, 4.0f},
        {EaseType::EaseOutSine, 0.5f, 0.70710677f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease::Evaluate(c.type, c.t), c.expected, 1e-5f) << Ease::Name(c.type);
    // Back and elastic curves leave the range on purpose: one dips below 0 before it starts, the
    // other shoots past 1 before settling. Code using the result must accept such values.
    EXPECT_LT(Ease::Evaluate(EaseType::EaseInBack, 0.42f), -0.09f);
    EXPECT_GT(Ease::Evaluate(EaseType::EaseOutElastic, 0.2f), 1.2f);
    EXPECT_FALSE(Ease::Parse("easeInOutWobble"));
}

// The object itself outlives the reset and can still be read. Without the reset, three frames
// would have moved it away from the origin.
TEST_F(TweenTest, FrameLoopResetDropsEveryTween) {
    SceneObject* object = SceneObject::Create("Kept");
    Tween::MoveTo(*object, {5.0f, 0.0f, 0.0f}, 1.0f);
    FrameLoop::Reset();
    EXPECT_EQ(Tween::GetActiveCount(), 0u);
    RunFrames(3);
    EXPECT_EQ(object->GetTransform().GetPosition(), Vec3{});
}

} // namespace
