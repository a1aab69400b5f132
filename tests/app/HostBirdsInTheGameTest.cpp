// The reception's hosts in the running game from the demo world, frames by hand: their defaults put on
// and saved once each, the saved sets worn at the next start, the reception bird's first idle pick
// after its set-up, and a tap on the reception through the input queue that each host answers in the
// chat; beside them the portrait stage and the interface particles the main scene binds.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/data/AnimationData.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/hud/ChatWindow.h"
#include "world/birds/Accessorisor.h"
#include "world/entities/BasicOverlayParticle.h"
#include "world/entities/MangoEntity.h"
#include "world/entities/OverlayParticle.h"
#include "world/entities/PepperEntity.h"
#include "world/entities/ReceptionBirdAnimator.h"
#include "world/managers/BirdRenderTextureManager.h"

namespace {

using namespace Quillmere;
using Ids = std::vector<std::string>;

// Starts the whole game from a world file and checks the two hosts from both sides: what their
// accessorisors wear and what the world has stored for them. Launch has to run first in each test,
// since it waits for the load and then looks up the hosts that the tests use. A test may launch
// twice, the second time from a world it has saved, and must then use the newly found hosts. The
// last test uses the same start to check the portrait stage and the particle factory of the main
// scene.
class HostBirdsInTheGame : public AppTests::GameFixture {
protected:
    void Launch(const std::filesystem::path& world) {
        GameComposition::Options options = Unattended();
        options.world = world;
        StartGame(options);
        // Raised before the wait, because the wait is for that many loads. With the old number a
        // second launch would be satisfied by the first game's load and go on too early.
        ++launches;
        ASSERT_TRUE(RunUntil([&] { return GameLoaded(launches); }));
        RunFrames(2, 1.0f / 60.0f); // the hosts' first frames
        // Looked up after each launch, since pointers from an earlier game do not belong to the
        // new scene.
        mango = game->Scenes().FindFirstComponent<MangoEntity>();
        pepper = game->Scenes().FindFirstComponent<PepperEntity>();
        ASSERT_NE(mango, nullptr);
        ASSERT_NE(pepper, nullptr);
    }
    static Ids Worn(const HostBirdEntity& host) {
        Ids ids;
        for (const AccessoryData* accessory : host.GetAccessorisor()->CurrentAccessories())
            ids.push_back(accessory->id);
        return ids;
    }
    std::vector<std::pair<std::string, Ids>> Sets() {
        std::vector<std::pair<std::string, Ids>> sets;
        // Keeps the stored order and any repeated wearer, so a set saved twice for one host would
        // make the comparisons fail.
        for (const auto& set : World().GetAccessorySets())
            sets.emplace_back(set->WearerID, set->Accessories);
        return sets;
    }

    // The macro has to be a string literal, as it is joined to the rest of the path at compile
    // time.
    const std::filesystem::path demo = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
    int launches = 0;
    MangoEntity* mango = nullptr;
    PepperEntity* pepper = nullptr;
};

TEST_F(HostBirdsInTheGame, TheHostsDressIdleAndAnswerATapOnTheReception) {
    // Reads the fixture on its own before the game does. With no sets in it, whatever is worn and
    // stored after the launch must come from the hosts' defaults.
    const auto demoWorld = Engine::Json::FromJson<WorldInstance>(ReadFile(demo));
    ASSERT_TRUE(demoWorld && demoWorld->AccessorySetInstances.Items.empty()) << "the demo world has no sets";
    Launch(demo);
    EXPECT_EQ(Worn(*mango), (Ids{"_X015", "_X016"}));
    EXPECT_EQ(Worn(*pepper), (Ids{"_X017"}));
    EXPECT_EQ(Sets(), (std::vector<std::pair<std::string, Ids>>{{"Mango", {"_X015", "_X016"}},
                                                                {"Pepper", {"_X017"}}}));
    // The accessory hangs under the head as an object named after its id, so the path proves where
    // it is attached and not just that it is listed.
    const Engine::SceneObject* hat = mango->GetSceneObject().FindChild("Animator/Rig/Neck/Head/_X015");
    ASSERT_NE(hat, nullptr) << "on the rig's head";

    auto* animator = mango->GetSceneObject().FindChild("Animator")->GetComponent<ReceptionBirdAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsSetUp());
    EXPECT_EQ(animator->Data.id, "_B004");
    // Out of the pool first, so that the next pick shows.
    animator->StartRoutine(animator->PlayAnimation(static_cast<int>(BirdAnimation::Land), 0.5f));
    ASSERT_EQ(animator->CurrentAnimation(), BirdAnimation::Land);
    // Waits for the landing to end by itself, after which the animator picks again. The pool holds
    // animation names, so the pick is turned into its name before it is looked up.
    ASSERT_TRUE(RunUntil([&] { return animator->CurrentAnimation() != BirdAnimation::Land; }));
    const Ids& idle = AnimationData::RandomAnimationPools().at(BirdAnimationState::Idle);
    EXPECT_NE(std::find(idle.begin(), idle.end(), BirdAnimationName(animator->CurrentAnimation())),
              idle.end())
        << BirdAnimationName(animator->CurrentAnimation());

    auto& chat = MainSceneContainer()->Resolve<ChatWindow>();
    // The chat may already hold messages from the start, so the two answers are found relative to
    // this count.
    const std::size_t before = chat.Messages().size();
    const Engine::SceneObject* reception = mango->GetSceneObject().GetParent();
    ASSERT_EQ(reception->GetName(), "ReceptionContainer");
    // One tap on the container that holds the host gives two messages, Mango's first and then
    // Pepper's. The checks below depend on that order.
    TapWorldObject(*reception);
    ASSERT_EQ(chat.Messages().size(), before + 2);
    EXPECT_EQ(chat.Messages()[before].narratorID, "Mango");
    EXPECT_EQ(chat.Messages()[before].imageID, "grandma-2-icon");
    EXPECT_EQ(chat.Messages()[before + 1].narratorID, "Pepper");
    EXPECT_EQ(chat.Messages()[before + 1].imageID, "MrsPepperIcon");
    EXPECT_TRUE(log.AnyContains("Chat Pepper: "));
}

TEST_F(HostBirdsInTheGame, ASecondStartWearsTheSavedSets) {
    Launch(demo);
    mango->GetAccessorisor()->ApplyAccessory("_X018", false); // the player's choice, in place of the hat
    // Writes the changed outfit into the world's sets. Without this step the JSON saved below
    // would still hold the defaults, and the second start would prove nothing.
    mango->GetAccessorisor()->SerializeAccessories();
    const std::filesystem::path saved = folder.Path() / "Dressed.json";
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(saved, World().ToJson()));

    Launch(saved);
    // The hat stays off, so the defaults are not put on over a saved set. The new accessory comes
    // last because it was applied after the one that was kept.
    EXPECT_EQ(Worn(*mango), (Ids{"_X016", "_X018"}));
    EXPECT_EQ(Worn(*pepper), (Ids{"_X017"}));
    EXPECT_EQ(Sets(), (std::vector<std::pair<std::string, Ids>>{{"Mango", {"_X016", "_X018"}},
                                                                {"Pepper", {"_X017"}}}));
}

TEST_F(HostBirdsInTheGame, TheMainSceneHasAPortraitStageAndMakesParticlesFromItsTemplate) {
    Launch(demo);
    auto& stage = MainSceneContainer()->Resolve<BirdRenderTextureManager>();
    ASSERT_NE(stage.GetBirdRenderTexture(), nullptr);
    EXPECT_EQ(stage.GetBirdRenderTexture()->GetWidth(), 512);
    // The main camera must not draw into the portrait texture, or the game's picture would end up
    // there and not on the screen.
    EXPECT_NE(Engine::Camera::GetMain()->GetTargetTexture(), stage.GetBirdRenderTexture());

    Engine::SceneObject* canvas =
        game->Scenes().FindFirstComponent<ChatWindow>()->GetSceneObject().GetParent();
    // The particle goes under the chat window's parent, or under the stage if the window has none,
    // so that the factory always gets a real parent.
    Engine::SceneObject& parent = canvas ? *canvas : stage.GetSceneObject();
    auto& factory = MainSceneContainer()->Resolve<BasicOverlayParticle::Factory>();
    BasicOverlayParticle* particle = factory.Create(parent, "_BC");
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->GetSceneObject().GetName(), "Particle");
    EXPECT_EQ(particle->GetSceneObject().GetParent(), &parent);
    ASSERT_NE(particle->ParticleBehaviour(), nullptr);
    auto* image = particle->GetSceneObject().GetComponentInChildren<Engine::Image>();
    ASSERT_NE(image, nullptr);
    // The sprite is not required at once after creation, so the test waits for it. It does so
    // before the particle's end is set, while the image pointer is still good.
    ASSERT_TRUE(RunUntil([&] { return image->GetSprite() != nullptr; }));
    // The handle turns false once its particle is destroyed. The raw pointer cannot tell and must
    // not be used after that.
    Engine::Handle<BasicOverlayParticle> handle(particle);
    particle->ParticleBehaviour()->Fade(0.0f, 1.0f, 0.5f).Destroy(0.5f);
    // Forty frames are about 0.67 seconds, past the half second given to Destroy. The fade and the
    // delay therefore have to run side by side: one after the other they would take a full second
    // and the particle would still be there.
    RunFrames(40, 1.0f / 60.0f);
    EXPECT_FALSE(handle);
}

} // namespace
