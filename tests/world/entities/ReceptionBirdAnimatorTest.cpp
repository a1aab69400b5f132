// The reception bird's animator over the bird controller: picks asked for before its set-up in the
// ordered start (its idle clip's events, the delayed first pick) play nothing and warn of nothing;
// the set-up gives it "_B004" and the Idle pool, and one pick follows at once.

#include <gtest/gtest.h>

#include "core/data/BuiltInDataSource.h"
#include "core/data/DataManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/base/Random.h"
#include "engine/di/Container.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"
#include "world/entities/ReceptionBirdAnimator.h"

namespace {

using namespace Quillmere;

class ReceptionBirdAnimatorTest : public TestSupport::FrameFixture {
protected:
    void TearDown() override {
        Engine::Random::ClearScript();
        FrameFixture::TearDown();
    }

    TestSupport::LogCapture log;
    BuiltInDataSource source;
    DataManager data;
    PrioritizedStartManager start;
    Engine::Container container{"Test"};
    Engine::AnimatorControllerLibrary library{ROOSTEL_SOURCE_DIR "/assets/animators"};
};

TEST_F(ReceptionBirdAnimatorTest, PicksBeforeTheSetUpWaitForItAndOneFollowsIt) {
    data.Initialise(&source, &source);
    ASSERT_TRUE(data.LoadMasterData());
    container.BindInstance(data);
    container.BindInstance(start);
    container.Start();
    Engine::SceneObject* object = Engine::SceneObject::Create("Animator");
    object->SetActive(false);
    auto* controller = object->AddComponent<Engine::Animator>();
    controller->SetController(library.Find("Bird"));
    auto* animator = object->AddComponent<ReceptionBirdAnimator>();
    container.Inject(*animator);
    object->SetActive(true);

    RunFrames(70); // the idle clip's events and the delayed first pick, 5 s in
    EXPECT_FALSE(animator->IsSetUp());
    EXPECT_FALSE(log.AnyContains("Trying to play animation"));
    EXPECT_EQ(animator->CurrentAnimation(), BirdAnimation::Idle);

    Engine::Random::Script({7}); // "Singing" of the Idle pool
    Engine::Routine none = animator->DoPrioritizedStart();
    EXPECT_TRUE(animator->IsSetUp());
    EXPECT_EQ(animator->Data.id, "_B004");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "IdleLong,Idle,Idle2,Curious,Cautious,Playful,FlappingWings,"
                             "Singing,Singing2"));
    RunFrames(2);
    EXPECT_EQ(animator->CurrentAnimation(), BirdAnimation::Singing);
    EXPECT_TRUE(controller->GetCurrentStateInfo(0).IsName("Singing"));
}

} // namespace
