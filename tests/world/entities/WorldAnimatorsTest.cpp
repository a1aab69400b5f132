// The animators and the glow of world objects, on objects built by hand and driven frame by frame: a
// decoration's material, turn, scale-in and pulse, and the material names it refuses; food's offset
// and scale-in; a chest that opens only through its animation's event; the tree's level parameter;
// the bird-appearance glow that fades and keeps its last faint step.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/base/Random.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "world/entities/BirdAppearBehaviour.h"
#include "world/entities/ChestAnimator.h"
#include "world/entities/DecorAnimator.h"
#include "world/entities/FoodAnimator.h"
#include "world/entities/GameTreeAnimator.h"

namespace {

using namespace Quillmere;
using Engine::SceneObject;

// Holds a throwaway resource folder for decoration materials and the pieces of the last decoration
// built. Tests step time themselves through Run or RunFrame, so delays and animations land on
// known frames.
class WorldAnimatorsTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The path is redirected before any decoration is set up, since materials are looked up by
        // name under it. The two files share a name but differ in colour, so loading the wrong one
        // is visible.
        Engine::AppFolders::SetResourcesPath(resources.Path());
        std::filesystem::create_directories(resources.Path() / "DecorMaterials");
        ASSERT_TRUE(Engine::Files::WriteTextAtomic(resources.Path() / "DecorMaterials" / "Oak.mat.json",
                                                   R"({"Colours":{"_Color":"#336699FF"}})"));
        // Beside the folder, where a name that climbs out of it would reach.
        ASSERT_TRUE(Engine::Files::WriteTextAtomic(resources.Path() / "Oak.mat.json",
                                                   R"({"Colours":{"_Color":"#FF0000FF"}})"));
    }
    void TearDown() override {
        Engine::Random::ClearScript();
        // The old path is put back because the temporary folder goes away with the fixture, and
        // later tests would otherwise look for resources there.
        Engine::AppFolders::SetResourcesPath(previousResources);
        FrameFixture::TearDown();
    }
    // Frames of 1/20 s until `seconds` have passed.
    static void Run(float seconds) {
        // The small margin absorbs rounding in the summed steps. Run(1.5f) is meant to take 30
        // frames; if the sum came out just under 1.5, a plain comparison would run a 31st.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            Engine::FrameLoop::RunFrame(0.05f);
    }
    // Builds a decoration and sets it up at once. Each call overwrites renderer and original, so
    // these refer to the newest decoration only.
    DecorAnimator& Decoration(const std::string& matName, float scale = 2.0f,
                              std::vector<float> rotation = {0.0f, 90.0f, 0.0f}) {
        SceneObject* object = SceneObject::Create("Decor");
        renderer = object->AddComponent<Engine::MeshRenderer>();
        original = std::make_shared<Engine::Material>("Original");
        // The material is in place before set-up, so a refused name can be recognised by finding
        // this same object still on the renderer.
        renderer->SetMaterial(original);
        auto* decor = object->AddComponent<DecorAnimator>();
        DecorData data;
        data.id = "_D001";
        data.Scale = scale;
        data.Rotation = std::move(rotation);
        data.MatName = matName;
        decor->SetupAnimator(data);
        return *decor;
    }

    TestSupport::LogCapture log;
    TestSupport::TempDir resources;
    // Read while the fixture is being constructed, which is before SetUp changes the path; reading
    // it later would save the temporary folder instead.
    std::filesystem::path previousResources = Engine::AppFolders::ResourcesPath();
    Engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<Engine::Material> original;
};

TEST_F(WorldAnimatorsTest, ADecorationTakesItsMaterialAndTurnThenScalesInAndPulsesAroundItsScale) {
    Engine::Random::Script({0.5}); // the longest delay before the scale-in
    DecorAnimator& decor = Decoration("Oak");
    Engine::Transform& transform = decor.GetTransform();
    EXPECT_EQ(renderer->GetMaterial()->GetMainColour(), *Engine::Colour::TryParseHtmlString("#336699FF"));
    EXPECT_NEAR(transform.GetLocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(transform.GetLocalScale().x, 0.0f);

    // 30 frames of 0.05 s. The scripted draw fixes the random delay, so the end of the scale-in
    // falls at a known time.
    Run(1.5f); // where the pulse takes over
    EXPECT_NEAR(transform.GetLocalScale().x, 2.0f, 0.005f) << "scaled in";
    float low = 2.0f, high = 2.0f;
    // 160 frames are 8 s, or four 2-second halves of the pulse. Around a scale of 2 it swings 5
    // percent each way, between 1.9 and 2.1; tracking the extremes over the whole stretch also
    // catches an overshoot between the two sampled frames.
    for (int frame = 1; frame <= 160; ++frame) { // to 9.5 s
        Engine::FrameLoop::RunFrame(0.05f);
        const float scale = transform.GetLocalScale().x;
        low = std::min(low, scale);
        high = std::max(high, scale);
        if (frame == 40) {
            EXPECT_NEAR(scale, 1.9f, 0.01f) << "down after the first 2-second half";
        }
        if (frame == 80) {
            EXPECT_NEAR(scale, 2.1f, 0.01f) << "up after the second";
        }
    }
    EXPECT_NEAR(low, 1.9f, 1e-3f);
    EXPECT_NEAR(high, 2.1f, 1e-3f);
    EXPECT_EQ(transform.GetLocalScale().y, transform.GetLocalScale().x);
}

TEST_F(WorldAnimatorsTest, AMaterialNameThatIsEmptyOrAPathOrMissingLeavesTheMaterialAsItIs) {
    // Names with a slash or a backslash and the name ".." are refused as paths, even where a file
    // would be found, as with "DecorMaterials/Oak". "Birch" is a plain name with no file behind
    // it.
    for (const std::string name : {"", "../Oak", "DecorMaterials/Oak", "Sub\\Oak", "..", "Birch"}) {
        SCOPED_TRACE("\"" + name + "\"");
        // The log is cleared for each name, so the count below means exactly one warning for each
        // refusal and not a running total.
        log.Clear();
        Decoration(name);
        EXPECT_EQ(renderer->GetMaterial(), original);
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
        EXPECT_TRUE(log.AnyContains("_D001"));
    }
}

TEST_F(WorldAnimatorsTest, ARecordWithFewerThanThreeAnglesTurnsByThoseItHas) {
    // Angles the record lacks count as 0: an empty list leaves the decoration unturned, and a
    // single value turns it about x alone.
    EXPECT_NEAR(Decoration("Oak", 1.0f, {}).GetTransform().GetLocalEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(Decoration("Oak", 1.0f, {30.0f}).GetTransform().GetLocalEulerAngles().x, 30.0f, 1e-3f);
}

TEST_F(WorldAnimatorsTest, FoodSitsAtItsOffsetAndScalesInAfterItsWait) {
    struct Case {
        const char* id;
        float y;
    };
    for (const Case& food : {Case{"007", 0.003f}, Case{"_F001", -0.007f}, Case{"", -0.007f}}) {
        SCOPED_TRACE(food.id);
        // Scripted anew for each food, so that all of them draw the same delay and the times below
        // hold in each round.
        Engine::Random::Script({0.5});
        SceneObject* object = SceneObject::Create("Food");
        // Starts away from the origin on all three axes, so the check shows that set-up replaces
        // the whole position and does not merely add the height.
        object->GetTransform().SetLocalPosition({1.0f, 1.0f, 1.0f});
        auto* animator = object->AddComponent<FoodAnimator>();
        FoodData data;
        data.id = food.id;
        data.Scale = 1.5f;
        animator->SetupAnimator(data);
        EXPECT_EQ(object->GetTransform().GetLocalPosition(), (Engine::Vec3{0.0f, food.y, 0.0f}));
        EXPECT_EQ(object->GetTransform().GetLocalScale().x, 0.0f);
        // 19 frames in, the scale is still 0; another 22 bring the time to 2.05 s, by which the
        // scale-in has finished.
        Run(0.95f);
        EXPECT_EQ(object->GetTransform().GetLocalScale().x, 0.0f) << "the wait and the delay first";
        Run(1.1f);
        EXPECT_FLOAT_EQ(object->GetTransform().GetLocalScale().x, 1.5f);
    }
}

TEST_F(WorldAnimatorsTest, AChestOpensThroughItsAnimationWhoseEventAloneAnnouncesIt) {
    Engine::AnimatorControllerLibrary library(ROOSTEL_SOURCE_DIR "/assets/animators");
    SceneObject* object = SceneObject::Create("Chest");
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(library.Find("Chest"));
    ASSERT_NE(animator->GetController(), nullptr);
    // The glow is created under the path the chest uses and before the chest component is added,
    // so that it can be found. It is stopped at first, so playing later can only come from the
    // opening.
    auto* glow =
        SceneObject::Create(ChestAnimator::GlowEffectPath, object)->AddComponent<Engine::ParticleSystem>();
    glow->Stop();
    auto* chest = object->AddComponent<ChestAnimator>();
    int opened = 0;
    chest->OnChestOpen.Subscribe([&] { ++opened; });
    const int open = Engine::Animator::StringToHash("Open");

    // The second round shows that a chest can be opened again. In each, the trigger is taken up
    // within 0.3 s while the event is still to come, and the event has fired by 0.8 s; the last
    // 1.5 s let the animation finish.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        chest->OpenChest();
        EXPECT_TRUE(animator->GetBool(open)) << "the trigger is set";
        EXPECT_EQ(opened, time - 1) << "not by OpenChest itself";
        Run(0.3f);
        EXPECT_FALSE(animator->GetBool(open)) << "the opening took it up";
        EXPECT_EQ(opened, time - 1);
        Run(0.5f);
        EXPECT_EQ(opened, time) << "the clip's event";
        EXPECT_TRUE(glow->IsPlaying());
        Run(1.5f);
        // Clears the glow between rounds; left playing, it would make the second round's check
        // pass without the event.
        glow->Stop(true, Engine::ParticleStopBehaviour::StopEmittingAndClear);
    }
}

TEST_F(WorldAnimatorsTest, TheTreeLevelSetsItsParameter) {
    Engine::AnimatorControllerLibrary library(ROOSTEL_SOURCE_DIR "/assets/animators");
    SceneObject* object = SceneObject::Create("Animator");
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(library.Find("Tree"));
    auto* tree = object->AddComponent<GameTreeAnimator>();
    tree->SetupAnimator(GameTreeData{});
    tree->SetTreeLevel(3);
    // The parameter is read back through the component's own hash, so this also fails if that hash
    // does not match a parameter of the controller.
    EXPECT_EQ(animator->GetInteger(tree->HashTreeLevel), 3);
}

TEST_F(WorldAnimatorsTest, TheAppearanceGlowFadesToHalfInASecondAndKeepsItsLastFaintStep) {
    SceneObject* object = SceneObject::Create("BirdAppear");
    auto* light =
        SceneObject::Create(BirdAppearBehaviour::LightPath, object)->AddComponent<Engine::SpriteRenderer>();
    object->AddComponent<BirdAppearBehaviour>();
    // Fetches the material on each call instead of keeping a pointer, so it still reads the right
    // one if the renderer's material is replaced.
    auto alpha = [&] { return light->GetMaterial()->GetMainColour().a; };
    for (int i = 0; i < 60; ++i)
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(alpha(), 0.5f, 0.02f);
    // At the rate seen so far the fade would reach 0 after about 2 s, or 120 frames. These bring
    // the total to 130, past that point, yet a faint value above 0 remains.
    for (int i = 0; i < 70; ++i)
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    const float last = alpha();
    EXPECT_GT(last, 0.0f) << "no last step to 0";
    EXPECT_LT(last, 0.02f);
    EXPECT_EQ(light->GetMaterial()->GetMainColour().r, 1.0f);
    for (int i = 0; i < 60; ++i)
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    // Compared for exact equality: after another second the alpha has not moved at all, so the
    // fade has ended and is not just slowing down.
    EXPECT_EQ(alpha(), last);
}

} // namespace
