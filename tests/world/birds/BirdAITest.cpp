// A guest's flights and the animations its stay events choose, the clock driven by hand: a flight
// started during another, an amenity flight without a nest, and the wake after an amenity step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"
#include "world/birds/BirdAI.h"
#include "world/birds/BirdAnimator.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/GameTreeManager.h"

namespace {

using namespace Quillmere;
using Engine::Vec3;

class BirdAITest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::SceneObject* root = Engine::SceneObject::Create("Bird");
        root->SetActive(false);
        bird = root->AddComponent<BirdEntity>();
        ai = root->AddComponent<BirdAI>();
        Engine::SceneObject* model = Engine::SceneObject::Create(BirdAI::AnimatorPath, root);
        controller = model->AddComponent<Engine::Animator>();
        controller->SetController(
            Engine::AnimatorController::FromFile(ROOSTEL_SOURCE_DIR "/assets/animators/Bird.json"));
        model->AddComponent<BirdAnimator>();
        bird->Data.activities = {BirdActivity::CheckIn, BirdActivity::Sleep, BirdActivity::Amenity,
                                 BirdActivity::Amenity, BirdActivity::CheckOut};
        bird->Data.happinessItems.resize(bird->Data.activities.size());
        bird->Instance = std::make_shared<BirdInstance>();
        bird->Instance->FurnitureInstanceID = "a nest that is gone";
        bird->Instance->HappinessStep = 3; // past the check-in: no fly-in at the start
        root->SetActive(true);
        ai->Initialise(tree, furniture);
        bird->OnBeginFlight.Subscribe([this](BirdEntity&) { events.push_back("Begin"); });
        bird->OnFlownIn.Subscribe([this](BirdEntity&) { events.push_back("FlownIn"); });
        bird->OnFlownToFurniture.Subscribe([this](BirdEntity&) { events.push_back("FlownToFurniture"); });
        RunFrames(1); // the set-up
    }
    Vec3 ModelPosition() const { return bird->AnimatorTransform->GetPosition(); }

    using Events = std::vector<std::string>;
    TestSupport::LogCapture log;
    GameTreeManager tree;
    FurnitureEntityManager furniture;
    BirdEntity* bird = nullptr;
    BirdAI* ai = nullptr;
    Engine::Animator* controller = nullptr;
    Events events;
};

TEST_F(BirdAITest, AFlightStartedDuringAnotherLandsTheFirstAtOnce) {
    ai->FlyBetweenFurniture({0, 0, 0}, {1, 1, 0}, 4.0f);
    EXPECT_TRUE(bird->InFlight());
    RunFrames(10); // a second into the four
    EXPECT_NE(ModelPosition().y, 0.0f);

    ai->FlyIn({0, 2, 0}, 3.0f);
    EXPECT_EQ(events, (Events{"Begin", "FlownToFurniture", "Begin"})) << "the first landed, its end told";
    EXPECT_TRUE(bird->InFlight());
    RunFrames(20); // past the first flight's own end: it moves the model no more
    EXPECT_TRUE(bird->InFlight()) << "the first flight's end does not clear the second's";
    EXPECT_EQ(events.size(), 3u);
    RunFrames(11);
    EXPECT_FALSE(bird->InFlight());
    EXPECT_EQ(events.back(), "FlownIn");
    EXPECT_EQ(events.size(), 4u);
    EXPECT_NEAR((ModelPosition() - Vec3{0, 2, 0}).Magnitude(), 0.0f, 1e-4f) << "landed on its destination";
    EXPECT_EQ(bird->AnimatorTransform->GetLocalScale(), Vec3::One());
}

TEST_F(BirdAITest, AnAmenityFlightWithoutANestIsNotFlown) {
    bird->OnAmenityResult.Raise(*bird, true);
    EXPECT_FALSE(bird->InFlight());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "has no nest to fly from"));
}

TEST_F(BirdAITest, AnUnservedAmenityStepWakesOnlyABirdWhoseStepTwoBackWasASleep) {
    struct Case {
        std::int32_t pendingStep;
        bool wakes;
    };
    // Pending step 1 has no step two before it: its -1 must not be read as the pending sleep step.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.pendingStep);
        controller->ResetTrigger("Wake");
        bird->Instance->HappinessStep = c.pendingStep;
        bird->OnAmenityResult.Raise(*bird, false);
        EXPECT_EQ(controller->GetBool(Engine::Animator::StringToHash("Wake")), c.wakes);
        RunFrames(1);
    }
}

} // namespace
