/*
 * Drives one animator, built from the JSON controller below, through simulated frames and checks
 * which state it is in, what its behaviours and events report, and how bad controllers are
 * refused. The fixture builds a fresh object with a message receiver and an animator for each
 * test. A test then sets parameters or calls Play, runs frames, and reads the current state.
 * Parameter changes take effect when a frame evaluates the transitions, while Play changes the
 * state inside the call. Behaviour calls are recorded in a global log and messages in the
 * receiver, so tests can compare their exact order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// The expected frame counts and states depend on these numbers. TreeLevel starts at 1 and Grown
// needs more than 2, so Idle does not drift there by itself. Shake lasts 1 s and leaves at exit
// time 1, which is ten frames of 0.1 s. Eating has no transition of its own leading out, so only
// the Any transition or Play can end it. Shake names a clip that differs from its state name,
// which the clip lookup test relies on.
constexpr const char* BirdController = R"({
  "name": "Bird",
  "parameters": [{"name": "Shake", "type": "Trigger"}, {"name": "Eating", "type": "Trigger"},
                 {"name": "TreeLevel", "type": "Int", "defaultInt": 1}, {"name": "IsSleeping", "type": "Bool"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [{"name": "Idle", "length": 2, "loop": true, "events": [{"time": 0.5, "function": "Blink", "argument": "left"}]},
               {"name": "Shake", "clip": "ShakeClip", "length": 1},
               {"name": "Eating", "length": 4},
               {"name": "Grown", "length": 1, "loop": true},
               {"name": "Sleep", "length": 1, "loop": true, "behaviours": ["EyeBehaviour"]}],
    "transitions": [{"from": "Any", "to": "Shake", "conditions": [{"parameter": "Shake", "mode": "If"}]},
                    {"from": "Shake", "to": "Idle", "hasExitTime": true, "exitTime": 1},
                    {"from": "Idle", "to": "Eating", "conditions": [{"parameter": "Eating", "mode": "If"}]},
                    {"from": "Idle", "to": "Grown", "conditions": [{"parameter": "TreeLevel", "mode": "Greater", "threshold": 2}]},
                    {"from": "Idle", "to": "Sleep", "conditions": [{"parameter": "IsSleeping", "mode": "If"}]},
                    {"from": "Sleep", "to": "Idle", "conditions": [{"parameter": "IsSleeping", "mode": "IfNot"}]}]}]
})";

// Global because the registry creates the behaviour from its name and the tests hold no pointer to
// the instance. It outlives each test, so SetUp has to empty it.
std::vector<std::string> g_eyeLog;

// Bound to the Sleep state by the string in the controller's "behaviours" list. Each callback
// writes to the log and also sends a message to the animator's object, so both routes can be
// checked.
class EyeBehaviour : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int) override {
        // The state passed in must be the one being entered; any other would be logged as "enter
        // ?" and fail the comparison.
        g_eyeLog.push_back(state.IsName("Sleep") ? "enter Sleep" : "enter ?");
        animator.GetSceneObject().SendMessage("CloseEyes");
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo&, int) override {
        g_eyeLog.push_back("exit Sleep");
        animator.GetSceneObject().SendMessage("OpenEyes");
    }
};

// Receives the named messages of the controller's events and behaviours.
class Receiver : public Component {
public:
    // Each handler captures this and appends to heard, so the order of entries is the order of
    // delivery. Only Blink keeps its argument, which comes from the event's "argument" field.
    Receiver() {
        RegisterMessage("Blink",
                        [this](std::string_view side) { heard.push_back("Blink " + std::string(side)); });
        RegisterMessage("CloseEyes", [this](std::string_view) { heard.push_back("CloseEyes"); });
        RegisterMessage("OpenEyes", [this](std::string_view) { heard.push_back("OpenEyes"); });
    }
    std::vector<std::string> heard;
};

class AnimatorTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        g_eyeLog.clear();
        // Registered before the JSON that names it is parsed and attached to the animator.
        StateBehaviourRegistry::Register<EyeBehaviour>("EyeBehaviour");
        SceneObject* bird = SceneObject::Create("Bird");
        receiver = bird->AddComponent<Receiver>();
        animator = bird->AddComponent<Animator>();
        animator->SetController(AnimatorController::FromJson(BirdController));
        // FromJson returns null for a refused controller. A fatal failure here keeps the test body
        // from running with an animator that has no states.
        ASSERT_NE(animator->GetController(), nullptr);
    }

    // Reads the state without advancing time, so it also shows a change made by Play before the
    // next frame.
    bool InState(const char* name) const { return animator->GetCurrentStateInfo().IsName(name); }

    Animator* animator = nullptr;
    Receiver* receiver = nullptr;
};

// All steps share one animator, so each starts in the state, and with the pending triggers, that
// the one before it left. Inserting or reordering rows changes what the later ones test.
TEST_F(AnimatorTest, TriggersAndConditionsDriveTheTransitions) {
    const int shake = Animator::StringToHash("Shake");
    const int eating = Animator::StringToHash("Eating");
    const int level = Animator::StringToHash("TreeLevel");
    const int sleeping = Animator::StringToHash("IsSleeping");
    struct Step {
        const char* what;
        std::function<void(Animator&)> act;
        // With 0 frames, only the immediate effect of act is checked.
        int frames; // of 0.1 s
        const char* state;
    };
    const Step steps[] = {
        {"the default state first", [](Animator&) {}, 0, "Idle"},
        {"a trigger is taken from any state", [&](Animator& a) { a.SetTrigger(shake); }, 1, "Shake"},
        {"the exit time returns to idle", [](Animator&) {}, 10, "Idle"},
        {"a trigger set twice is consumed once",
         [&](Animator& a) {
             // A trigger is a flag and not a counter: setting it twice still leaves one pending
             // request. The next row sets it again while in Eating, where no transition uses it,
             // so it stays pending through 50 frames and is taken two rows after the reset, once
             // Play has returned to Idle.
             a.SetTrigger(eating);
             a.SetTrigger(eating);
         },
         1, "Eating"},
        {"no way out of eating but the any-state", [&](Animator& a) { a.SetTrigger(eating); }, 50, "Eating"},
        {"a reset trigger is not taken",
         [&](Animator& a) {
             // Shake can be entered from any state, so a trigger that survived the reset would
             // pull the animator out of Eating in this frame.
             a.SetTrigger(shake);
             a.ResetTrigger(shake);
         },
         1, "Eating"},
        {"play jumps at once", [](Animator& a) { a.Play("Idle", 0, 0.0f); }, 0, "Idle"},
        {"a pending trigger waits for its state", [](Animator&) {}, 1, "Eating"},
        {"an integer condition",
         [&](Animator& a) {
             // The condition belongs to a transition from Idle, so the animator must be put there
             // first. Then 3 is greater than the threshold 2 and one frame leads to Grown.
             a.Play("Idle");
             a.SetInteger(level, 3);
         },
         1, "Grown"},
        {"a boolean condition",
         [&](Animator& a) {
             a.Play("Idle");
             // With 3 still stored, the conditions for Grown and for Sleep would both hold in
             // Idle. The 0 also keeps the next row in Idle after it wakes.
             a.SetInteger(level, 0);
             a.SetBool(sleeping, true);
         },
         1, "Sleep"},
        {"and its negation", [&](Animator& a) { a.SetBool(sleeping, false); }, 1, "Idle"},
    };
    for (const Step& step : steps) {
        step.act(*animator);
        RunFrames(step.frames);
        EXPECT_TRUE(InState(step.state)) << step.what;
    }
    EXPECT_FALSE(animator->GetBool(eating)); // the second Eating trigger went with the first transition
    EXPECT_FALSE(animator->GetBool(shake));
}

// GetBool on a trigger tells whether it is still pending. Setting it changes no state by itself;
// the frame that takes the Any transition to Shake clears it.
TEST_F(AnimatorTest, TriggerReadsTrueUntilATransitionConsumesIt) {
    const int shake = Animator::StringToHash("Shake");
    animator->SetTrigger(shake);
    EXPECT_TRUE(animator->GetBool(shake));
    RunFrames(1);
    EXPECT_FALSE(animator->GetBool(shake));
    EXPECT_EQ(AnimatorController::StringToHash("Open"), 1401622761); // the same in every run
}

TEST_F(AnimatorTest, BehavioursRunOnEnterAndExitAndEventsCallTheirMethod) {
    animator->SetBool(Animator::StringToHash("IsSleeping"), true);
    RunFrames(1);
    EXPECT_EQ(g_eyeLog, std::vector<std::string>{"enter Sleep"});
    // No frame runs after this Play, so the exit callback must have been called inside it. Eating
    // has no behaviours and adds nothing to either log.
    animator->Play("Eating");
    EXPECT_EQ(g_eyeLog, (std::vector<std::string>{"enter Sleep", "exit Sleep"}));
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"CloseEyes", "OpenEyes"}));

    // Idle's event at half of its 2 s clip, on every pass of the loop.
    receiver->heard.clear();
    // Cleared before going to Idle, since the transition to Sleep would otherwise be taken on the
    // next frame and the Blink event never reached.
    animator->SetBool(Animator::StringToHash("IsSleeping"), false);
    // A frame of 0.1 s is 0.05 of the 2 s clip. Five frames go from 0.22 to 0.47, short of the
    // event at 0.5, and the sixth reaches 0.52 and fires it.
    animator->Play("Idle", 0, 0.22f);
    RunFrames(5);
    EXPECT_TRUE(receiver->heard.empty());
    RunFrames(1);
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"Blink left"});
    // Twenty more frames add 1.0 and end at 1.52, past the event's second pass at 1.5. Normalised
    // time is not wrapped by the loop: its whole part counts the finished passes.
    RunFrames(20);
    EXPECT_EQ(receiver->heard.size(), 2u);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.22f + 26 * 0.05f, 1e-4f);
}

TEST_F(AnimatorTest, PlayStartsAtANormalisedTimeAndClipsAreKnownByName) {
    // The hash overload must find the same state as the name would. The time is a fraction of the
    // state's length, so 0.4 is 1.6 s into the 4 s of Eating.
    animator->Play(Animator::StringToHash("Eating"), 0, 0.4f);
    AnimatorStateInfo info = animator->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Eating"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.4f);
    EXPECT_FLOAT_EQ(info.length, 4.0f);
    EXPECT_TRUE(animator->HasClip("ShakeClip"));
    EXPECT_FALSE(animator->HasClip("Shake")); // the state's clip has its own name
    EXPECT_FLOAT_EQ(animator->GetClipLength("ShakeClip"), 1.0f);
    // An unknown clip has length 0 instead of raising an error.
    EXPECT_FLOAT_EQ(animator->GetClipLength("Wake"), 0.0f);

    TestSupport::LogCapture log;
    // An unknown state leaves the current one running and logs a warning; an unknown parameter
    // likewise only warns.
    animator->Play("Wake");
    EXPECT_TRUE(InState("Eating"));
    animator->SetTrigger("Open");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator::Play: no state"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator::SetTrigger: no parameter"));
}

TEST_F(AnimatorTest, MalformedControllersAreLoggedAndRefused) {
    // In order: a default state that does not exist, a transition to an unknown state, one with
    // neither condition nor exit time, an If test on an Int, an unsupported parameter type, a zero
    // length, no layers, layers of the wrong JSON type, and text that is not JSON. Each row must
    // give null and an error in the log, without an exception.
    const char* cases[] = {
        R"({"layers": [{"defaultState": "Missing", "states": [{"name": "Idle"}]}]})",
        R"({"layers": [{"states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Nowhere", "hasExitTime": true}]}]})",
        R"({"layers": [{"states": [{"name": "Idle"}], "transitions": [{"from": "Any", "to": "Idle"}]}]})",
        R"({"parameters": [{"name": "N", "type": "Int"}], "layers": [{"states": [{"name": "Idle"}],
            "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "N", "mode": "If"}]}]}]})",
        R"({"parameters": [{"name": "X", "type": "Float"}], "layers": [{"states": [{"name": "Idle"}]}]})",
        R"({"layers": [{"states": [{"name": "Idle", "length": 0}]}]})",
        R"({"layers": []})",
        R"({"layers": "none"})",
        "not json",
    };
    for (const char* json : cases) {
        TestSupport::LogCapture log;
        EXPECT_EQ(AnimatorController::FromJson(json), nullptr) << json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator controller")) << json;
    }
}

} // namespace
