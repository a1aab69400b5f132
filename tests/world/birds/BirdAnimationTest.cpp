// A bird's visual side against the real bird controller and templates, the clock driven by hand:
// animations played by trigger or at an offset, a trigger nothing takes, the sleeping state closing the
// lids, the lid frames, blinking after a single blink, the bones of the long-tailed rig, and the one
// shared sound library.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/composition/CoreBindings.h"
#include "core/services/PrioritizedStartManager.h"
#include "engine/anim/AnimComponentTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "interaction/InteractionBindings.h"
#include "support/LogCapture.h"
#include "ui/hud/StatusPanelsRig.h"
#include "world/WorldBindings.h"
#include "world/birds/BirdAnimator.h"
#include "world/birds/BirdAudioLibrary.h"
#include "world/birds/Blinking.h"
#include "world/birds/BoneFinder.h"
#include "world/birds/SleepStateBehaviour.h"

namespace {

using namespace Quillmere;

// Builds a bird model with a lid child, the real controller and the bird's own components, then
// steps it in frames of 0.125 s and reads back the running state, the current animation and the
// lid index. SetUp runs the first frame itself, so each test on this fixture starts with an idle
// bird that has begun to blink. Requests go in as routines on the bird animator, the controller
// takes up their triggers on the next frame, and a state's behaviour in turn drives the lids. The
// rig and sound tests at the end use a bare frame fixture and build their own objects.
class BirdAnimationTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Registered under its name before the controller file is loaded, so that a state in the
        // file can ask for it; the sleeping test relies on it to shut the lids.
        Engine::StateBehaviourRegistry::Register<SleepStateBehaviour>("SleepStateBehaviour");
        model = Engine::SceneObject::Create("Animator");
        // Kept inactive until the lids, the controller and the bird animator are all in place, so
        // that the components come to life together on a complete model.
        model->SetActive(false);
        Engine::SceneObject* lids = Engine::SceneObject::Create("Eyelids", model);
        lids->AddComponent<Engine::SkinnedMeshRenderer>();
        blinking = lids->AddComponent<Blinking>();
        animatorComponent = model->AddComponent<Engine::Animator>();
        animatorComponent->SetController(
            Engine::AnimatorController::FromFile(ROOSTEL_SOURCE_DIR "/assets/animators/Bird.json"));
        animator = model->AddComponent<BirdAnimator>();
        model->SetActive(true);
        animator->SetupAnimator(BirdData{});
        RunFrames(1, Step); // the first frame starts the blinking
    }

    // Asks the controller which state is running. CurrentAnimation is the bird's own record of it,
    // and the two can differ while a trigger waits, so the tests check both.
    bool InState(BirdAnimation animation) const {
        return animatorComponent->GetCurrentStateInfo().IsName(BirdAnimationName(animation));
    }
    // The lid frame after each of `frames` frames.
    std::vector<int> LidFrames(int frames) {
        std::vector<int> seen;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1, Step);
            seen.push_back(blinking->LidIndex());
        }
        return seen;
    }

    static constexpr float Step = 0.125f; // a frame: one lid step of a one-second close or open
    TestSupport::LogCapture log;
    Engine::SceneObject* model = nullptr;
    Engine::Animator* animatorComponent = nullptr;
    BirdAnimator* animator = nullptr;
    Blinking* blinking = nullptr;
};

TEST_F(BirdAnimationTest, AnAnimationIsTakenUpByTriggerOrStartedAtItsOffset) {
    struct Case {
        const char* what;
        BirdAnimation animation;
        float offset;
        bool controllerRuns;
    };
    const Case cases[] = {
        {"a trigger the controller takes", BirdAnimation::Shake, 0.0f, true},
        {"a trigger nothing takes is given up", BirdAnimation::Shake, 0.0f, false},
        {"an offset starts the state at once", BirdAnimation::Wake, 0.4f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case uses the bird the framework has set up. The later ones rebuild it by
        // hand, so that no trigger or state is carried over; SetUp also renews the pointers, which
        // TearDown leaves stale.
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        // With the controller disabled a trigger can be set but nothing consumes it, which makes
        // up the second case.
        animatorComponent->SetEnabled(c.controllerRuns);
        const int hash = Engine::Animator::StringToHash(BirdAnimationName(c.animation));
        const Engine::RoutineId playing =
            animator->StartRoutine(animator->PlayAnimation(static_cast<int>(c.animation), c.offset));
        // An offset goes straight into the state while StartRoutine is still running: the routine
        // is over and the state stands at 0.4 of its length before any frame has passed.
        if (c.offset > 0.0f) {
            EXPECT_FALSE(animator->IsRunning(playing));
            EXPECT_EQ(animator->CurrentAnimation(), c.animation);
            EXPECT_TRUE(InState(c.animation));
            EXPECT_NEAR(animatorComponent->GetCurrentStateInfo().normalizedTime, c.offset, 1e-4f);
            continue;
        }
        EXPECT_EQ(animator->CurrentAnimation(), BirdAnimation::Idle) << "not before it is taken up";
        RunFrames(1, Step);
        if (c.controllerRuns) {
            EXPECT_FALSE(animator->IsRunning(playing));
            EXPECT_EQ(animator->CurrentAnimation(), c.animation);
            EXPECT_TRUE(InState(c.animation));
            continue;
        }
        // With the frame above this makes 7 x 0.125 = 0.875 s, just inside the wait of one second.
        // The two frames further down bring it to 1.125 s, past the limit, so the routine must
        // have given up by then.
        RunFrames(6, Step); // 0.875 s
        EXPECT_TRUE(animator->IsRunning(playing)) << "still waiting within the second";
        // A trigger that is still set reads as true here; giving up has to reset it, or the
        // controller would play the shake whenever it ran again.
        EXPECT_TRUE(animatorComponent->GetBool(hash));
        RunFrames(2, Step);
        EXPECT_FALSE(animator->IsRunning(playing));
        EXPECT_EQ(animator->CurrentAnimation(), BirdAnimation::Idle);
        EXPECT_FALSE(animatorComponent->GetBool(hash)) << "no trigger is left to fire out of turn later";
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "was not taken up"));
    }
}

TEST_F(BirdAnimationTest, ASleepingBirdPlaysSleepInAndItsStateClosesTheEyes) {
    animator->SetLoopingRandomAnimations(BirdAnimationState::Sleeping);
    animator->IsSleeping = true;
    animator->StartRoutine(animator->PlayRandomAnimation(0.0f));
    RunFrames(1, Step);
    EXPECT_EQ(animator->CurrentAnimation(), BirdAnimation::SleepIn);
    // Nine frames are 1.125 s, time enough for a one-second close from the fully open lid. The
    // same count is used below for the opening.
    RunFrames(9, Step);
    EXPECT_EQ(blinking->LidIndex(), Blinking::LID_FRAME_COUNT - 1) << "shut while in the sleeping state";

    animator->IsSleeping = false; // the pool's "SleepIdle" names no animation: IdleLong
    animator->StartRoutine(animator->PlayRandomAnimation(0.0f));
    RunFrames(1, Step);
    EXPECT_EQ(animator->CurrentAnimation(), BirdAnimation::IdleLong);
    RunFrames(9, Step);
    EXPECT_EQ(blinking->LidIndex(), 0) << "leaving the state opens them";
}

// An int given to SetNewFrame is a frame number and a float is how far the eye is shut, so 5 means
// lid 5 while 1.0f means the last lid. Dropping the f from 1.0f would ask for lid 1 instead.
TEST_F(BirdAnimationTest, TheLidsStepThroughTheirFramesAndNeverShowOnePastTheLast) {
    blinking->SetNewFrame(5);
    blinking->CloseEyes(1.0f);
    // The first frame of a close still shows the lid it began with, then one lid follows per
    // frame. From 5 the last lid is reached on the third frame and held on the fourth.
    EXPECT_EQ(LidFrames(4), (std::vector<int>{5, 6, 7, 7}));
    auto* lid = blinking->GetComponent<Engine::SkinnedMeshRenderer>();
    // The lids lie one above the other in the texture, each an eighth of its height, so lid 7 sits
    // at 7 / 8 = 0.875.
    EXPECT_FLOAT_EQ(lid->GetMaterial()->GetTextureOffset(Engine::Material::MainTextureProperty).y, 0.875f);

    blinking->OpenEyes(1.0f);
    EXPECT_EQ(LidFrames(8), (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));

    blinking->SetNewFrame(1.0f);
    EXPECT_EQ(blinking->LidIndex(), 7) << "fully shut, not the open lid past the last frame";
    // Half of eight lids is lid 4. The same sum gives 8 for a fully shut eye, one past the end,
    // which is why it has to be held at 7.
    blinking->SetNewFrame(0.5f);
    EXPECT_EQ(blinking->LidIndex(), 4);
}

TEST_F(BirdAnimationTest, ASingleBlinkGoesBackToBlinkingNowAndThen) {
    blinking->BlinkContinuous(1.0f, 1.0f);
    blinking->Blink();
    std::vector<int> seen = LidFrames(40); // 5 s: the blink, then one every second or so
    // Counts the steps from a fully open lid to a partly shut one. The single blink can give one
    // closing at most, so a second proves that the repeated blinking took over again.
    int closings = 0;
    for (std::size_t i = 1; i < seen.size(); ++i)
        closings += seen[i - 1] == 0 && seen[i] > 0;
    EXPECT_GE(closings, 2) << "blinking went on after the single blink";
}

TEST_F(BirdAnimationTest, EveryClipEventReachesTheAnimatorAndTheBodySoundsAreAmongThem) {
    std::ifstream file(ROOSTEL_SOURCE_DIR "/assets/animators/Bird.json");
    const nlohmann::json controller = nlohmann::json::parse(file);
    std::set<std::string> called;
    for (const auto& layer : controller["layers"]) {
        for (const auto& state : layer["states"]) {
            // States without events fall back to an empty array, since not every state need have
            // any.
            for (const auto& event : state.value("events", nlohmann::json::array())) {
                const std::string function = event["function"];
                called.insert(function);
                // SendMessage answers false when no component on the model has a method of that
                // name, so a clip event renamed on one side alone shows up here. The methods
                // really run, with an empty argument where the event gives none.
                EXPECT_TRUE(model->SendMessage(function, event.value("argument", "")))
                    << state["name"] << " calls " << function << ", which the bird does not answer";
            }
        }
    }
    // The loop above would also pass on a controller whose events had been dropped, so the sounds
    // a bird makes with its body are asked for by name.
    for (const char* hook : {"PlayUniqueBirdSound", "PlaySound_WingFlap", "PlaySound_QuietWingFlap",
                             "PlaySound_Feathers", "PlaySound_FeathersQuiet", "PlaySound_Eat"})
        EXPECT_TRUE(called.contains(hook)) << "no clip plays " << hook;
}

// Offers frames without a bird, for tests that need whole templates or plain scene objects.
class BirdRigs : public TestSupport::FrameFixture {};

TEST_F(BirdRigs, TheLongTailedRigAnswersToTheOtherRigsBoneNames) {
    Engine::ComponentRegistry registry;
    Engine::AnimComponentTypes::Register(registry);
    Engine::RenderComponentTypes::Register(registry);
    Engine::PhysicsComponentTypes::Register(registry);
    CoreBindings::RegisterComponents(registry);
    WorldBindings::RegisterComponents(registry);
    InteractionBindings::RegisterComponents(registry); // the guests' focus component
    HudTests::StatusPanelsRig::RegisterComponents(registry);
    // The templates are read against this registry, so the component types of all the modules they
    // draw on are registered first.
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    for (const char* rig : {"World/Birds/PerchingBird", "World/Birds/KingfisherLongTailBird"}) {
        SCOPED_TRACE(rig);
        Engine::SceneObject* bird = templates.Instantiate(rig);
        ASSERT_NE(bird, nullptr);
        auto* bones = bird->FindChild("Animator")->GetComponent<BoneFinder>();
        ASSERT_NE(bones, nullptr);
        // Both rigs are asked for the plain names. The bone found may itself carry the plain or
        // the prefixed name, as the prefix is dropped for the lookup and the scene object keeps
        // its own.
        for (const char* name : {"Head", "Neck"}) {
            Engine::Transform* bone = bones->GetBone(name);
            ASSERT_NE(bone, nullptr) << name;
            const std::string actual = bone->GetSceneObject().GetName();
            EXPECT_TRUE(actual == name || actual == std::string(BoneFinder::LongTailPrefix) + name) << actual;
        }
        EXPECT_EQ(bones->GetBone("Long_Tail:Head"), nullptr)
            << "bones answer to the names without the prefix";
        // A name no bone answers to gives null, not the nearest match.
        EXPECT_EQ(bones->GetBone("Tail"), nullptr);
    }
}

TEST_F(BirdRigs, TheFirstSoundLibraryStartedIsSharedAndOutlivesItsSceneWhileALaterOneGoes) {
    PrioritizedStartManager start;
    // Handles turn false once their object is gone, so the second library can still be asked about
    // after its removal; a raw pointer would dangle.
    std::vector<Engine::Handle<BirdAudioLibrary>> libraries;
    for (const char* name : {"FirstLibrary", "SecondLibrary"}) {
        auto* library = Engine::SceneObject::Create(name)->AddComponent<BirdAudioLibrary>();
        library->Initialise(start);
        libraries.emplace_back(library);
    }
    // Initialise merely signs the library up with the start manager. The shared instance is chosen
    // in DoPrioritizedStart, so whichever runs first wins.
    EXPECT_EQ(BirdAudioLibrary::Instance(), nullptr) << "none before the ordered start";
    for (auto& library : libraries)
        (void)library->DoPrioritizedStart(); // as the ordered start runs them, in registration order
    // One frame lets the removal of the second library's object go through before the handles are
    // looked at.
    RunFrames(1);
    ASSERT_TRUE(libraries[0]);
    EXPECT_EQ(BirdAudioLibrary::Instance(), libraries[0].Get());
    EXPECT_FALSE(libraries[1]) << "a later holder removes its own object";
    EXPECT_EQ(libraries[0]->GetSceneObject().GetScene(),
              &Engine::SceneRegistry::Instance().GetDontDestroyOnLoadScene());
}

} // namespace
