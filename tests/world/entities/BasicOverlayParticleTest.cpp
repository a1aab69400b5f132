// A particle's picture comes from a bundle fetched over frames: it lands on the particle's image, and
// one that arrives after its particle has gone is dropped.

#include <gtest/gtest.h>

#include "core/content/AssetManager.h"
#include "engine/base/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "shared/bundles/BundleFixture.h"
#include "world/entities/BasicOverlayParticle.h"
#include "world/entities/OverlayParticle.h"

namespace {

using namespace Quillmere;

// SetUp publishes a bundle holding one 4 by 4 picture, registers its manifest and then fills the
// asset catalogue from it, in that order. Particle builds the object that asks those assets for
// the picture.
class BasicOverlayParticleTest : public TestSupport::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        Publish({{"itemsprites", {{"_BC.png", Png(4, 4)}}}});
        ASSERT_TRUE(RegisterManifest());
        assets.InitialiseCatalogue(*manager);
    }
    // As the particle template holds it.
    BasicOverlayParticle& Particle() {
        Engine::SceneObject* object = Engine::SceneObject::Create("Particle");
        object->AddComponent<OverlayParticle>();
        // The image sits on a child object, which is why the test looks it up with
        // GetComponentInChildren.
        Engine::SceneObject::Create("Image", object)->AddComponent<Engine::Image>();
        auto* particle = object->AddComponent<BasicOverlayParticle>();
        particle->Initialise(assets);
        return *particle;
    }

    AssetManager assets;
};

TEST_F(BasicOverlayParticleTest, ASpriteLandsOnALiveParticleAndIsDroppedForOneThatWentMeanwhile) {
    BasicOverlayParticle& gone = Particle();
    Engine::Handle<BasicOverlayParticle> goneHandle(&gone);
    BasicOverlayParticle& live = Particle();
    auto* image = live.GetSceneObject().GetComponentInChildren<Engine::Image>();
    ASSERT_EQ(&live.SetSprite("_BC"), &live);
    // The destruction follows the request before a frame has run, so the picture can only arrive
    // after this particle was told to go.
    gone.SetSprite("_BC").ParticleBehaviour()->Destroy();
    EXPECT_EQ(image->GetSprite(), nullptr) << "the bundle is still on its way";
    RunFrames(1);
    EXPECT_FALSE(goneHandle);
    // Both particles asked for the same picture, so its landing on the live one shows that the
    // bundle has arrived.
    RunUntil([&] { return image->GetSprite() != nullptr; });
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->GetRect().width, 4.0f);
    // Two more frames give a late delivery to the gone particle time to log an error before the
    // log is checked.
    RunFrames(2);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

} // namespace
