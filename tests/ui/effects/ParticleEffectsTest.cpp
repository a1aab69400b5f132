// The particle services: overlay particles made from the game's particle template and listed while
// they live, world effects played after a delay, stopped, and kept until their last particle dies,
// and the effects following the HUD.

#include <gtest/gtest.h>

#include "core/content/AssetManager.h"
#include "engine/base/Handle.h"
#include "engine/di/Container.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "shared/bundles/BundleFixture.h"
#include "ui/UIBindings.h"
#include "ui/effects/FireworkScript.h"
#include "ui/effects/OverlayParticleManager.h"
#include "ui/effects/ParticleEffect.h"
#include "ui/effects/ParticleEffectManager.h"
#include "ui/framework/UIManager.h"
#include "world/WorldBindings.h"
#include "world/entities/OverlayParticle.h"

namespace {

using namespace Quillmere;

// Sets up an overlay manager that builds its particles from the real template, with a single
// published sprite for them to show. The container joins the two halves: it holds the asset
// manager and resolves the particle factory given to the overlay manager.
class OverlayParticleManagerTest : public TestSupport::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        // Published with its file extension, while the tests ask for the sprite by the bare name.
        Publish({{"itemsprites", {{"Star_Detail_Stage3.png", Png(4, 4)}}}});
        ASSERT_TRUE(RegisterManifest());
        assets.InitialiseCatalogue(*manager);
        Engine::UIRegistration::RegisterTypes(registry);
        // World and UI components are both registered next to the engine's own UI types, before
        // the particle template is first used.
        WorldBindings::RegisterComponents(registry);
        UIBindings::RegisterComponents(registry);
        container.SetTemplateLoader(templates);
        // Bound as an existing instance, so whatever the container builds shares the catalogue
        // initialised above instead of an empty one.
        container.BindInstance(assets);
        container.BindFactory<BasicOverlayParticle::Factory>("UI/Particle");
        container.Start();
        Engine::SceneObject* canvas = Engine::SceneObject::Create("EffectsCanvas");
        Engine::RectTransform::Ensure(*canvas);
        canvas->AddComponent<Engine::Canvas>();
        // The manager's object sits under the canvas and new particles are parented to that
        // object, which is how a particle finds a canvas above it.
        Engine::SceneObject* object = Engine::SceneObject::Create("OverlayParticleManager", canvas);
        Engine::RectTransform::Ensure(*object);
        particles = object->AddComponent<OverlayParticleManager>();
        particles->Initialize(container.Resolve<BasicOverlayParticle::Factory>());
    }

    AssetManager assets;
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    // Declared after the assets, registry and loader it works with, so it is torn down before
    // them.
    Engine::Container container{"Particles"};
    OverlayParticleManager* particles = nullptr;
};

// Two particles are made and only one is given an end, which separates a particle leaving the list
// by itself from RemoveAllParticles emptying it.
TEST_F(OverlayParticleManagerTest, AParticleIsListedUntilItDestroysItselfAndRemoveAllEndsTheRest) {
    OverlayParticle& brief = particles->CreateBasicParticle("Star_Detail_Stage3");
    OverlayParticle& other = particles->CreateBasicParticle("Star_Detail_Stage3");
    EXPECT_EQ(brief.GetSceneObject().GetParent(), &particles->GetSceneObject());
    EXPECT_NE(brief.Canvas(), nullptr) << "on the overlay canvas";
    // Handles turn false once their object is gone. The plain references must not be used after
    // that, so the later checks go through these.
    Engine::Handle<OverlayParticle> briefHandle(&brief);
    Engine::Handle<OverlayParticle> otherHandle(&other);
    // The three calls run side by side from the same moment: scale and fade are over at 0.5
    // seconds, and the removal comes at 1.0.
    brief.Scale(0.0f, 1.0f, 0.5f).Fade(0.0f, 1.0f, 0.5f).Destroy(1.0f);
    EXPECT_EQ(particles->Particles(), (std::vector<OverlayParticle*>{&brief, &other}));

    // Eight frames reach 0.8 seconds, short of the 1.0 asked for; the four after them reach 1.2
    // and pass it.
    RunFrames(8, 0.1f);
    EXPECT_EQ(particles->Particles().size(), 2u) << "not yet its time";
    RunFrames(4, 0.1f);
    EXPECT_FALSE(briefHandle);
    EXPECT_EQ(particles->Particles(), std::vector<OverlayParticle*>{&other});

    particles->RemoveAllParticles();
    EXPECT_TRUE(particles->Particles().empty());
    // The list is empty as soon as the call returns, but the particle itself is only expected to
    // be gone after a frame.
    RunFrames(1);
    EXPECT_FALSE(otherHandle);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

class ParticleEffectTest : public TestSupport::FrameFixture {
protected:
    // A looping system of one-second particles that starts stopped.
    ParticleEffect& MakeEffect() {
        // The settings go in before the effect component joins. With playOnAwake off, any playing
        // seen later was asked for by the effect, and the one-second lifetime is what the waits in
        // the tests are measured against.
        Engine::SceneObject* object = Engine::SceneObject::Create("Sparkles");
        auto* system = object->AddComponent<Engine::ParticleSystem>();
        Engine::ParticleSystem::Settings settings;
        settings.startLifetime = 1.0f;
        settings.playOnAwake = false;
        system->SetSettings(settings);
        return *object->AddComponent<ParticleEffect>();
    }
    // The system must be on the same object as the effect, as MakeEffect arranges; the lookup is
    // dereferenced directly.
    static Engine::ParticleSystem& System(ParticleEffect& effect) {
        return *effect.GetComponent<Engine::ParticleSystem>();
    }
};

// The delay is 0.5 seconds. Three frames reach 0.3 and nothing plays; five more reach 0.8, so the
// oldest particle is about 0.3 seconds old. That is well under the one-second lifetime, so a stop
// that lets particles run out must still leave some to count.
TEST_F(ParticleEffectTest, PlaysAfterItsDelayAndStopsWithOrWithoutItsLiveParticles) {
    for (bool instant : {true, false}) {
        SCOPED_TRACE(instant ? "instant" : "run out");
        ParticleEffect& effect = MakeEffect();
        RunFrames(1);
        effect.PlayParticleEffect(0.0f, 0.5f);
        RunFrames(3, 0.1f);
        EXPECT_FALSE(System(effect).IsPlaying()) << "still waiting its delay";
        RunFrames(5, 0.1f);
        ASSERT_TRUE(System(effect).IsEmitting());
        ASSERT_GT(System(effect).GetParticleCount(), 0);
        effect.StopParticle(instant);
        EXPECT_FALSE(System(effect).IsEmitting());
        // Compares two truths, so it checks both passes: the count must be zero after an instant
        // stop and must not be zero after the other.
        EXPECT_EQ(System(effect).GetParticleCount() == 0, instant);
    }
}

TEST_F(ParticleEffectTest, DestroyKeepsTheObjectUntilTheLastParticleHasDied) {
    ParticleEffect& effect = MakeEffect();
    Engine::Handle<ParticleEffect> handle(&effect);
    effect.PlayParticleEffect(0.0f, 0.0f);
    RunFrames(5, 0.1f);
    ASSERT_GT(System(effect).GetParticleCount(), 0);
    effect.Destroy();
    RunFrames(5, 0.1f);
    ASSERT_TRUE(handle) << "particles of up to a second are still alive";
    EXPECT_FALSE(System(effect).IsEmitting());
    RunFrames(8, 0.1f);
    EXPECT_FALSE(handle);
}

TEST_F(ParticleEffectTest, AFireworkPlaysEachTimeItsObjectBecomesActive) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Firework");
    // Inactive before the components are added, so that the first activation happens inside the
    // loop and not while the object is being built.
    object->SetActive(false);
    auto* system = object->AddComponent<Engine::ParticleSystem>();
    Engine::ParticleSystem::Settings settings;
    settings.playOnAwake = false;
    system->SetSettings(settings);
    object->AddComponent<FireworkScript>();
    EXPECT_FALSE(system->IsPlaying());
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        object->SetActive(true);
        EXPECT_TRUE(system->IsPlaying());
        object->SetActive(false);
        // Stopped and cleared by hand, so that the second pass starts from a silent system.
        // Otherwise its IsPlaying check could pass on what was left of the first.
        system->Stop(true, Engine::ParticleStopBehaviour::StopEmittingAndClear);
        EXPECT_FALSE(system->IsPlaying());
    }
}

// The HUD events are raised by hand on a bare UIManager. The flag of OnHUDHidden decides the
// outcome: false leaves the effects alone, true stops them and disables the manager until the HUD
// is shown again.
TEST_F(ParticleEffectTest, TheManagerStopsEffectsOnlyForThePhotoCameraAndPlaysThemWhenTheHUDReturns) {
    UIManager& ui = *Engine::SceneObject::Create("UIManager")->AddComponent<UIManager>();
    ParticleEffectManager manager;
    manager.Initialize(ui);
    EXPECT_TRUE(manager.Enabled);
    ParticleEffect& effect = MakeEffect();
    ParticleEffect& gone = MakeEffect();
    manager.Add(effect);
    manager.Add(gone);
    // Destroyed while still registered, without telling the manager, so each event raised below
    // also has to cope with an effect that no longer exists.
    Engine::SceneObject::Destroy(&gone.GetSceneObject());
    RunFrames(1);
    ui.OnHUDShown.Raise();
    RunFrames(3, 0.1f);
    EXPECT_TRUE(manager.Enabled);
    ASSERT_TRUE(System(effect).IsEmitting());

    ui.OnHUDHidden.Raise(false);
    EXPECT_TRUE(manager.Enabled) << "the idle hide leaves the effects";
    EXPECT_TRUE(System(effect).IsEmitting());

    ui.OnHUDHidden.Raise(true);
    EXPECT_FALSE(manager.Enabled);
    EXPECT_FALSE(System(effect).IsEmitting());
    // A stop that let particles run out would fail here, since no frame passes between the event
    // and the count.
    EXPECT_EQ(System(effect).GetParticleCount(), 0) << "nothing left in the photo";

    ui.OnHUDShown.Raise();
    RunFrames(2, 0.1f);
    EXPECT_TRUE(manager.Enabled);
    EXPECT_TRUE(System(effect).IsEmitting());
}

} // namespace
