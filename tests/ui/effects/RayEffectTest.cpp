// The ray burst over its template: a breath of 6 s, cycles of 2 or 3 rays lasting 2 s, turning, and a
// second start running a second set beside the first.

#include <gtest/gtest.h>

#include <algorithm>

#include "EffectsFixture.h"
#include "engine/base/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/effects/RayEffect.h"

namespace {

using namespace Quillmere;

// Builds real bursts from the effect's template and judges them by what they write: the alpha of
// the canvas group, the scales of the rays and the turn of the transform. A test calls StartEffect
// on a burst from Burst, moves the clock with RunFor and reads the results through Alpha and
// Grown. Grown counts rays by their x scale within 1e-4, so a ray still on its way between two
// sizes is not counted.
class RayEffectTest : public EffectsTests::EffectsFixture {
public:
    RayEffect& Burst() {
        Engine::SceneObject* burst = templates.Instantiate("Effects/RayEffect", &overlay->GetSceneObject());
        return *burst->GetComponent<RayEffect>();
    }
    static float Alpha(RayEffect& burst) { return burst.GetComponent<Engine::CanvasGroup>()->GetAlpha(); }
    static int Grown(RayEffect& burst, float scale) {
        return static_cast<int>(std::count_if(burst.Rays().begin(), burst.Rays().end(), [&](const auto& ray) {
            return std::abs(ray->GetTransform().GetLocalScale().x - scale) < 1e-4f;
        }));
    }
};

TEST_F(RayEffectTest, ABreathTakesSixSecondsAndEachCycleGrowsTwoOrThreeRaysForTwo) {
    RayEffect& burst = Burst();
    ASSERT_EQ(burst.Rays().size(), 8u);
    burst.StartEffect();
    EXPECT_FLOAT_EQ(Alpha(burst), 0.5f);
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(Alpha(burst), 1.0f);
    const int grownAtOne = Grown(burst, 1.0f);
    RunFor(1.9f);
    EXPECT_FLOAT_EQ(Alpha(burst), 1.0f) << "held at the top";
    RunFor(2.1f);
    EXPECT_NEAR(Alpha(burst), 0.5f, 0.01f) << "the frames of one step each add up to just past its end";
    EXPECT_EQ(grownAtOne, 8) << "after a whole cycle every ray rests";
    // The 6 s already run are three whole cycles of 2 s, so each pass starts on a cycle's edge: 1
    // s later the chosen rays stand at 1.5, and another second brings all eight back to 1.
    for (int cycle = 0; cycle < 5; ++cycle) {
        RunFor(1.0f);
        const int grown = Grown(burst, 1.5f);
        EXPECT_TRUE(grown == 2 || grown == 3) << grown;
        RunFor(1.0f);
        EXPECT_EQ(Grown(burst, 1.0f), 8);
    }
}

TEST_F(RayEffectTest, ASecondStartTurnsTwiceAsFastAndStopLeavesEverythingWhereItIs) {
    RayEffect& once = Burst();
    RayEffect& twice = Burst();
    once.RotateSpeed = twice.RotateSpeed = 10.0f;
    once.StartEffect();
    twice.StartEffect();
    twice.StartEffect();
    RunFor(1.0f);
    const float turned = once.GetTransform().GetLocalEulerAngles().z;
    EXPECT_NEAR(turned, 10.0f, 0.6f);
    // Measured against the other burst's real turn rather than a fixed 20 degrees, so an extra
    // frame in the run shifts both sides alike.
    EXPECT_NEAR(twice.GetTransform().GetLocalEulerAngles().z, 2.0f * turned, 0.6f);
    // Stops 1.5 s in, before the 2 s at which the breath is known to be at its top, so the alpha
    // is caught part way through a breath.
    RunFor(0.5f);
    once.StopEffect();
    const float alpha = Alpha(once);
    const float angle = once.GetTransform().GetLocalEulerAngles().z;
    RunFor(1.0f);
    EXPECT_EQ(Alpha(once), alpha);
    EXPECT_EQ(once.GetTransform().GetLocalEulerAngles().z, angle);
}

} // namespace
