// The tweens of an interface particle, stepped by hand: a chained fade in and out, a move that
// accelerates, a tween without duration, and destruction, direct or delayed, that ends the tweens
// without their end actions and happens once.

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Handle.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "world/entities/OverlayParticle.h"

namespace {

using Quillmere::OverlayParticle;

// All times in these tests are counted in steps of a sixtieth of a second, so results may lie up
// to about a frame off the exact time.
constexpr float Frame = 1.0f / 60.0f;

// The fixture holds one particle with a canvas group and moves time only through Run. A listener
// counts the destructions and notes the opacity at that moment, when the group can still be read.
class OverlayParticleTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::SceneObject* object = Engine::SceneObject::Create("Particle");
        group = object->AddComponent<Engine::CanvasGroup>();
        particle = object->AddComponent<OverlayParticle>();
        particle->OnDestroying.Subscribe([this](Quillmere::IDestroyable&) {
            ++destroyings;
            alphaWhenDestroyed = group->GetAlpha();
        });
    }
    // Frames until `seconds` of game time have passed; each frame's opacity after it ran.
    std::vector<float> Run(float seconds) {
        std::vector<float> alphas;
        // The last step may pass the requested time by part of a frame. Opacity is recorded only
        // while the handle is alive, which keeps the loop off a destroyed group; a test that
        // leaves the handle unset gets an empty list.
        for (float t = 0.0f; t < seconds; t += Frame) {
            Engine::FrameLoop::RunFrame(Frame);
            if (handle) alphas.push_back(group->GetAlpha());
        }
        return alphas;
    }

    Engine::CanvasGroup* group = nullptr;
    OverlayParticle* particle = nullptr;
    Engine::Handle<OverlayParticle> handle{nullptr};
    int destroyings = 0;
    float alphaWhenDestroyed = -1.0f;
};

TEST_F(OverlayParticleTest, AFadeInThenADelayedFadeOutEndsAtExactlyNothingAtAboutOneSecond) {
    handle = particle;
    // Both fades are started at once. The second waits 0.75 seconds, as long as the first lasts,
    // and ends at 0.75 + 0.25 = 1 second. Its start value of 1 must not show during the wait,
    // hence the check for 0 below.
    particle->Fade(0.0f, 1.0f, 0.75f).Fade(1.0f, 0.0f, 0.25f, nullptr, 0.75f);
    EXPECT_EQ(group->GetAlpha(), 0.0f) << "the first step applies the start at once";
    const std::vector<float> alphas = Run(1.1f);
    // About 45 frames; the cast drops any fraction, so the checks leave a little room around the
    // peak.
    const auto peak = static_cast<std::size_t>(0.75f / Frame);
    for (std::size_t i = 1; i < peak - 1; ++i)
        EXPECT_GE(alphas[i], alphas[i - 1]) << "rising at frame " << i;
    EXPECT_NEAR(alphas[peak - 2], 1.0f, 0.05f);
    for (std::size_t i = peak + 1; i < alphas.size(); ++i)
        EXPECT_LE(alphas[i], alphas[i - 1]) << "falling at frame " << i;
    // The fade ends near frame 60. A few frames earlier it must still be visible, so it does not
    // end too soon.
    const auto end = static_cast<std::size_t>(1.0f / Frame) + 1;
    EXPECT_GT(alphas[end - 4], 0.0f);
    EXPECT_EQ(alphas[end], 0.0f) << "the end sets the final value exactly";
    EXPECT_EQ(alphas.back(), 0.0f);
}

TEST_F(OverlayParticleTest, AnAcceleratedMoveCoversHalfTheAccelerationTimesTheSquaredTimeAndStays) {
    particle->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    particle->MoveAlong({0.0f, 1.0f, 0.0f}, 0.0f, 4.0f, 1.0f);
    Run(1.0f);
    const Engine::Vec3 stopped = particle->GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(stopped.x, 1.0f);
    // From rest, half of 4 times 1 squared is 2, so y goes from 2 to 4. The tolerance is about one
    // frame at the final speed: 4 / 60 is roughly 0.067.
    EXPECT_NEAR(stopped.y, 2.0f + 4.0f * 1.0f * 1.0f / 2.0f, 0.07f);
    Run(0.5f);
    EXPECT_EQ(particle->GetTransform().GetPosition().y, stopped.y);
}

TEST_F(OverlayParticleTest, ATweenWithoutDurationAppliesOnlyItsEndInsideTheCallOrAfterItsDelay) {
    // No frame runs before the check, so the value 3 must be set inside the call and the start
    // value 5 is not left behind.
    particle->Scale(5.0f, 3.0f, 0.0f);
    EXPECT_EQ(particle->GetTransform().GetLocalScale().x, 3.0f);
    // The delay still counts without a duration: nothing has turned after 0.4 seconds, and the
    // full 90 degrees are there after 0.6.
    particle->Rotate(0.0f, 90.0f, {0.0f, 0.0f, 1.0f}, 0.0f, nullptr, 0.5f);
    Run(0.4f);
    EXPECT_NEAR(particle->GetTransform().GetEulerAngles().z, 0.0f, 1e-3f);
    Run(0.2f);
    EXPECT_NEAR(particle->GetTransform().GetEulerAngles().z, 90.0f, 1e-3f);
    // A negative duration is treated like zero.
    particle->MoveBetween({0.0f, 0.0f}, {4.0f, 5.0f}, -1.0f);
    EXPECT_EQ(particle->GetTransform().GetPosition(), (Engine::Vec3{4.0f, 5.0f, 0.0f}));
}

TEST_F(OverlayParticleTest, ADelayedDestroyStopsTheRunningTweensWithoutTheirEnds) {
    handle = particle;
    // The fade needs 2 seconds but the particle goes after 1, so the opacity is then about 0.5; a
    // fade that was finished on destruction would show 1.
    particle->Fade(0.0f, 1.0f, 2.0f).Scale(0.0f, 1.0f, 1.0f).Destroy(1.0f);
    Run(0.9f);
    EXPECT_TRUE(handle);
    EXPECT_EQ(destroyings, 0);
    Run(0.3f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(destroyings, 1);
    EXPECT_NEAR(alphaWhenDestroyed, 0.5f, 0.05f) << "the fade was cut short, not finished";
    Run(1.5f); // the fade's end would fall here
    EXPECT_EQ(destroyings, 1);
}

TEST_F(OverlayParticleTest, ADestroyedParticleIsDestroyedOnceWhateverComesAfter) {
    handle = particle;
    particle->Destroy(0.5f);
    // This call overtakes the pending one and raises OnDestroying at once, before a frame has run;
    // the two calls after it add nothing.
    particle->Destroy();
    particle->Destroy(0.2f);
    particle->Destroy();
    EXPECT_EQ(destroyings, 1);
    // One second covers both delays, 0.5 and 0.2, so a destroy that was still pending would be
    // counted here.
    Run(1.0f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(destroyings, 1) << "the delayed destroy went with the particle";
}

} // namespace
