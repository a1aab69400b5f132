/*
 * Checks how particle counts and the playing, emitting and alive states change over a system's
 * life. MakeGlow builds a parent with steady emission and a child with a single burst, which the
 * first test runs through the frame loop. The other tests call Simulate with chosen times, so
 * their clock moves just as far as they say.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace {

class ParticleSystemTest : public TestSupport::FrameFixture {
protected:
    // A glow: 10 particles a second living 1 s, with a child spark system.
    ParticleSystem* MakeGlow() {
        SceneObject* glow = SceneObject::Create("GlowEffect");
        auto* system = glow->AddComponent<ParticleSystem>();
        ParticleSystem::Settings settings;
        settings.startLifetime = 1.0f;
        settings.rateOverTime = 10.0f;
        // Nothing may start before Play, or the counts below would include particles from earlier
        // frames.
        settings.playOnAwake = false;
        system->SetSettings(settings);
        // Spark sits under the glow object, which is how Play and Stop on the parent reach it. It
        // takes the same settings, changed to a burst of 3 and no steady rate.
        spark = SceneObject::Create("Spark", glow)->AddComponent<ParticleSystem>();
        settings.burstCount = 3;
        settings.rateOverTime = 0.0f;
        spark->SetSettings(settings);
        return system;
    }
    ParticleSystem* spark = nullptr;
};

TEST_F(ParticleSystemTest, StoppingLetsParticlesDieUnlessCleared) {
    ParticleSystem* glow = MakeGlow();
    EXPECT_FALSE(glow->IsPlaying());
    glow->Play();
    RunFrames(5); // 0.5 s
    EXPECT_TRUE(glow->IsPlaying());
    // 10 a second for 0.5 s gives 5, and with a lifetime of 1 s none has died yet.
    EXPECT_EQ(glow->GetParticleCount(), 5);
    EXPECT_EQ(spark->GetParticleCount(), 3); // the child played along

    glow->Stop(); // emission ends; the live particles run out
    EXPECT_FALSE(glow->IsEmitting());
    EXPECT_TRUE(glow->IsPlaying());
    // The clock reaches 1.0 s. Particles born near 0.5 s live until about 1.5 s, so the system
    // still counts as playing; six more frames reach 1.6 s and outlast them.
    RunFrames(5);
    EXPECT_TRUE(glow->IsPlaying());
    RunFrames(6);
    EXPECT_FALSE(glow->IsPlaying()); // all particles have died
    EXPECT_FALSE(glow->IsAlive());

    glow->Play();
    RunFrames(3);
    // The first argument extends the stop to the children, so spark is emptied along with the
    // glow.
    glow->Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
    EXPECT_EQ(glow->GetParticleCount(), 0);
    EXPECT_EQ(spark->GetParticleCount(), 0);
    EXPECT_FALSE(glow->IsPlaying());
    EXPECT_FALSE(glow->IsAlive());
}

TEST_F(ParticleSystemTest, OneShotCyclesEndOnTheirOwnAndLoopsRepeatTheirBurst) {
    SceneObject* object = SceneObject::Create("Firework");
    auto* firework = object->AddComponent<ParticleSystem>();
    ParticleSystem::Settings settings;
    settings.duration = 1.0f;
    settings.looping = false;
    settings.startLifetime = 0.5f;
    settings.rateOverTime = 0.0f;
    settings.burstCount = 4;
    firework->SetSettings(settings);
    firework->Play();
    // The clock stands at 0.25 s here, then at 0.55 s, past the 0.5 s lifetime but within the 1 s
    // cycle, and finally at 1.05 s, when cycle and particles are both over.
    firework->Simulate(0.25f);
    EXPECT_EQ(firework->GetParticleCount(), 4);
    firework->Simulate(0.3f); // the burst's particles die
    EXPECT_EQ(firework->GetParticleCount(), 0);
    EXPECT_TRUE(firework->IsPlaying()); // the cycle still runs
    firework->Simulate(0.5f);
    EXPECT_FALSE(firework->IsPlaying());

    settings.looping = true;
    firework->SetSettings(settings);
    firework->Play();
    firework->Simulate(0.1f);
    // At 1.1 s the first burst has died and the second, born at 1.0 s, is alive. The count is
    // therefore 4, not 8.
    firework->Simulate(1.0f); // into the second cycle, which bursts again
    EXPECT_EQ(firework->GetParticleCount(), 4);
    EXPECT_TRUE(firework->IsPlaying());
}

TEST_F(ParticleSystemTest, NegativeCountsEmitNothing) {
    auto* system = SceneObject::Create("Smoke")->AddComponent<ParticleSystem>();
    ParticleSystem::Settings settings;
    // Both ways of emitting get a negative amount; the count must stay at 0 rather than drop below
    // it, while the system goes on playing.
    settings.burstCount = -3;
    settings.rateOverTime = -10.0f;
    system->SetSettings(settings);
    system->Play();
    system->Simulate(0.5f);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_TRUE(system->IsPlaying());
}

} // namespace
