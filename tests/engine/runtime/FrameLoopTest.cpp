/*
 * Drives the frame loop by hand and checks what runs in a frame and in which order: queued
 * main-thread work, fixed steps, updates, routines, delayed calls, rendering and end-of-frame
 * work. Handlers append to a log local to the test, RunFrame is given a chosen number of seconds,
 * and the log is compared with the expected sequence. Handlers capture locals by reference, so the
 * subscriptions holding them are declared after those locals and end first. The last two tests use
 * a queue and the UTC clock without the fixture, and the clock test has to restore the system
 * clock itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iterator>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/runtime/DelayedCall.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/RoutineHost.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

using FrameLoopTest = TestSupport::FrameFixture;

// One frame's phases, seen from every kind of participant.
class PhaseComponent : public Component {
public:
    explicit PhaseComponent(std::vector<std::string>& log) : _log(log) {}

protected:
    void Start() override { _log.push_back("Start"); }
    void OnFixedStep() override { _log.push_back("OnFixedStep"); }
    void Update() override { _log.push_back("Update"); }
    void LateUpdate() override { _log.push_back("LateUpdate"); }
    void OnDestroy() override { _log.push_back("OnDestroy"); }

private:
    // Belongs to the test and must outlive the component, which still writes to it in OnDestroy.
    std::vector<std::string>& _log;
};

// Every kind of participant logs itself in one single frame, so the log shows the whole order at
// once.
TEST_F(FrameLoopTest, PhasesRunInOrder) {
    std::vector<std::string> log;
    // As long as the frame itself, so that exactly one fixed step falls into it; the default of
    // 0.02 would log several.
    Time::SetFixedDeltaTime(0.1f);
    SceneObject* object = SceneObject::Create("A");
    object->AddComponent<PhaseComponent>(log);
    // Posted from another thread, as real replies are, and joined before the frame so that the
    // work is certain to be in the queue when the frame starts.
    std::thread worker([&] { MainThreadQueue::Main().Post([&] { log.push_back("queue"); }); });
    worker.join();
    // A delay of zero does not run the call here: it waits for the delayed-call phase, which comes
    // after the routines.
    DelayedCall::After(0.0f, [&] { log.push_back("delayed"); });
    RoutineHost host;
    // A coroutine lambda reads its captures from the closure object, so the closure is kept in a
    // named variable; a temporary would be gone before the routine resumes.
    auto routine = [&]() -> Routine {
        co_await NextFrame{};
        log.push_back("routine");
        co_await WaitForEndOfFrame{};
        log.push_back("end of frame");
        // Asked for from the end-of-frame routines, the last phase before destruction, and
        // OnDestroy must still run within this same frame.
        SceneObject::Destroy(object);
    };
    host.StartRoutine(routine());
    auto fixed = FrameLoop::OnFixedStepped.SubscribeScoped([&] { log.push_back("fixed hook"); });
    auto render = FrameLoop::OnRender.SubscribeScoped([&] { log.push_back("render"); });

    FrameLoop::RunFrame(0.1f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"queue", "Start", "OnFixedStep", "fixed hook", "Update", "routine",
                                        "delayed", "LateUpdate", "render", "end of frame", "OnDestroy"}));
    EXPECT_EQ(MainThreadQueue::Main().Pending(), 0u);
}

// Registered in reverse, the stages still run in their fixed order; each public event closes its stage.
TEST_F(FrameLoopTest, StagesRunInTheirFixedOrder) {
    struct Stage {
        FrameStage stage;
        const char* name;
    };
    const Stage stages[] = {
        {FrameStage::Input, "input"},
        {FrameStage::UIInput, "UI input"},
        {FrameStage::SceneLoads, "scene loads"},
        {FrameStage::FixedStep, "fixed step"},
        {FrameStage::Update, "update"},
        {FrameStage::Animators, "animators"},
        {FrameStage::Tweens, "tweens"},
        {FrameStage::LateUpdate, "late update"},
        {FrameStage::UILayout, "UI layout"},
        {FrameStage::Render, "render"},
    };
    std::vector<std::string> log;
    // Holding the subscriptions keeps the handlers registered; dropping one ends its registration.
    std::vector<Subscription> registrations;
    // The iterator is captured by value because the loop moves it on, and it points into the
    // stages array, which outlives the registrations.
    for (auto it = std::rbegin(stages); it != std::rend(stages); ++it)
        registrations.push_back(FrameLoop::Register(it->stage, [&log, it] { log.push_back(it->name); }));
    std::vector<Subscription> events;
    // The first pair is spelled out to fix the element type and the rest are converted to it, so
    // the four events must share one type.
    for (auto [event, name] : {std::pair{&FrameLoop::OnFixedStepped, "OnFixedStepped"},
                               {&FrameLoop::OnUpdated, "OnUpdated"},
                               {&FrameLoop::OnLateUpdated, "OnLateUpdated"},
                               {&FrameLoop::OnRender, "OnRender"}})
        events.push_back(event->SubscribeScoped([&log, name] { log.push_back(name); }));

    Time::SetFixedDeltaTime(0.1f);
    FrameLoop::RunFrame(0.1f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"input", "UI input", "scene loads", "fixed step", "OnFixedStepped",
                                        "update", "OnUpdated", "animators", "tweens", "late update",
                                        "OnLateUpdated", "UI layout", "render", "OnRender"}));
}

// A registration ended during its stage is not run afterwards, one made during it waits for the next
// frame, a failing one does not stop the others, and Reset runs every registered reset.
TEST_F(FrameLoopTest, RegistrationsEndAtOnceStartNextFrameFailAloneAndReset) {
    TestSupport::LogCapture capture;
    std::vector<std::string> log;
    // Declared before the first registration, whose handler ends one of them and fills the other.
    Subscription later, added;
    bool adding = true;
    Subscription first = FrameLoop::Register(FrameStage::Tweens, [&] {
        log.push_back("first");
        // This handler comes later in the same stage and has not run yet, so "ended" must not show
        // up even in this first frame.
        later.Reset();
        // True on the first run only; otherwise every frame would replace the added registration
        // with a new one that has yet to wait.
        if (std::exchange(adding, false))
            added = FrameLoop::Register(FrameStage::Tweens, [&] { log.push_back("added"); });
        throw std::runtime_error("tween broke");
    });
    later = FrameLoop::Register(FrameStage::Tweens, [&] { log.push_back("ended"); });
    int resets = 0;
    // The third argument is the callback that FrameLoop::Reset runs.
    Subscription survivor = FrameLoop::Register(
        FrameStage::Tweens, [&] { log.push_back("survivor"); }, [&] { ++resets; });

    FrameLoop::RunFrame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "survivor"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "A tween handler failed: tween broke"));
    log.clear();
    // The failing handler is still registered and runs again: an exception does not end a
    // registration. The added one now takes its turn behind the older ones.
    FrameLoop::RunFrame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "survivor", "added"}));

    FrameLoop::Reset();
    // FrameLoop::Reset ran the callback once. After the subscription has ended, a second Reset
    // must leave the count at 1.
    EXPECT_EQ(resets, 1);
    survivor.Reset();
    FrameLoop::Reset();
    EXPECT_EQ(resets, 1) << "an ended registration is not reset";
}

TEST_F(FrameLoopTest, TimeFollowsTheFramesAndTheScale) {
    FrameLoop::RunFrame(0.5f);
    Time::SetTimeScale(2.0f);
    // Game time grows by 0.25 * 2 = 0.5 and reaches 1.0 with the first frame's 0.5, while unscaled
    // time reaches 0.5 + 0.25 = 0.75.
    FrameLoop::RunFrame(0.25f);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.75f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.75f);

    Time::SetTimeScale(0.0f); // paused: no game time, no fixed steps
    int fixedSteps = 0;
    auto count = FrameLoop::OnFixedStepped.SubscribeScoped([&] { ++fixedSteps; });
    FrameLoop::RunFrame(1.0f);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_EQ(fixedSteps, 0);

    Time::SetTimeScale(1.0f);
    // Changing the active scene starts timeSinceLevelLoad again from zero, though Time::time()
    // goes on.
    SceneRegistry::Instance().SetActiveScene(SceneRegistry::Instance().CreateScene("Next"));
    FrameLoop::RunFrame(0.5f);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.5f);
    // The hook was subscribed after the first two frames and the paused one gave no steps, so only
    // this frame counts: 0.5 / 0.02 = 25.
    EXPECT_EQ(fixedSteps, 25);

    FrameLoop::RunFrame(-3.0f); // a clock that went backwards counts as no time
    // The sum is 0.75 + 1.0 (the paused frame still counts here) + 0.5 + 0 = 2.25.
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 2.25f);
}

// A scale of zero is allowed, since it pauses the game, but a fixed step of zero is not: no number
// of such steps would use up a frame's time. A refused value leaves the old setting in place.
TEST_F(FrameLoopTest, BadClockSettingsAreRefused) {
    EXPECT_THROW(Time::SetTimeScale(-1.0f), std::invalid_argument);
    EXPECT_THROW(Time::SetFixedDeltaTime(0.0f), std::invalid_argument);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

// With frames of 0.1 seconds, a delay of 0.2 is due in frame 2 and one of 0.3 in frame 3, whatever
// the order in which they were asked for.
TEST_F(FrameLoopTest, DelayedCallsRunOnceDueInOrderAndCanBeCancelled) {
    TestSupport::LogCapture capture;
    std::vector<std::string> log;
    DelayedCall::After(0.3f, [&] { log.push_back("later " + std::to_string(Time::frameCount())); });
    // Due together with the next call and asked for before it, so it also shows that a failing
    // call does not hold back the others.
    DelayedCall::After(0.2f, [&] { throw std::runtime_error("call broke"); });
    DelayedCall::After(0.2f, [&] { log.push_back("sooner " + std::to_string(Time::frameCount())); });
    DelayedCall::Id cancelled = DelayedCall::After(0.1f, [&] { log.push_back("cancelled"); });
    EXPECT_TRUE(DelayedCall::Cancel(cancelled));
    // The id is no longer pending, so cancelling it again reports false.
    EXPECT_FALSE(DelayedCall::Cancel(cancelled));

    struct Target : HandleTarget {};
    auto target = std::make_unique<Target>();
    // The handle does not keep its target alive. Once the target is gone, the call is dropped when
    // it falls due.
    DelayedCall::After(
        0.1f, [&] { log.push_back("owner gone"); }, Handle<HandleTarget>(target.get()));
    target.reset();

    // Two frames more than the last call needs, so that one running twice would show in the log.
    RunFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"sooner 2", "later 3"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Delayed call failed: call broke"));
}

TEST_F(FrameLoopTest, ADelayedCallCanCancelAnotherDueInTheSameStep) {
    std::vector<std::string> log;
    // Captured by reference, because the id is known only after the cancelling call has been set
    // up.
    DelayedCall::Id second = 0;
    bool cancelled = false;
    // Asked for first, so it runs first among the calls due in that step, and the second must be
    // skipped although it is already due.
    DelayedCall::After(0.1f, [&] { cancelled = DelayedCall::Cancel(second); });
    second = DelayedCall::After(0.1f, [&] { log.push_back("second"); });
    RunFrames(3);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(DelayedCall::IsPending(second));
}

TEST_F(FrameLoopTest, HookExceptionsAreLoggedAndTheFrameGoesOn) {
    TestSupport::LogCapture capture;
    bool rendered = false;
    // OnUpdated comes before OnRender, so the frame has to get past the exception for the flag to
    // be set.
    auto broken = FrameLoop::OnUpdated.SubscribeScoped([] { throw std::runtime_error("hook broke"); });
    auto render = FrameLoop::OnRender.SubscribeScoped([&] { rendered = true; });
    FrameLoop::RunFrame(0.1f);
    EXPECT_TRUE(rendered);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "hook broke"));
}

// A reply that a worker posts while Update runs is handled in that frame: before the routine waiting
// for it resumes, and before the frame is drawn.
TEST_F(FrameLoopTest, AReplyArrivingMidFrameIsHandledInThatFrame) {
    std::vector<std::string> log;
    // The two latches fix the timing: the worker posts only once Update is running, and Update
    // does not return until the post is made. Without them the reply could land before or after
    // the drain under test.
    std::latch requested(1), posted(1);
    bool arrived = false;
    std::thread worker([&] {
        requested.wait();
        MainThreadQueue::Main().Post([&] {
            log.push_back("reply");
            arrived = true;
        });
        posted.count_down();
    });
    bool sent = false;
    Subscription update = FrameLoop::Register(FrameStage::Update, [&] {
        // Sends once only, since counting a latch down below zero is undefined.
        if (std::exchange(sent, true)) return;
        log.push_back("update sends");
        requested.count_down();
        posted.wait(); // the reply is in before the frame's work ends
    });
    RoutineHost host;
    auto waiting = [&]() -> Routine {
        co_await WaitUntil{[&] { return arrived; }};
        log.push_back("routine");
    };
    // The condition is still false here, so the routine waits and is next tried during the frame.
    host.StartRoutine(waiting());
    auto render = FrameLoop::OnRender.SubscribeScoped([&] { log.push_back("render"); });

    FrameLoop::RunFrame(0.1f);
    worker.join();
    EXPECT_EQ(log, (std::vector<std::string>{"update sends", "reply", "routine", "render"}));
}

// A completion that sends the next request, whose reply is posted at once: every drain of the frame
// advances the chain by one step, in posting order, each step run exactly once; work posted during a
// drain still waits for the next one, so a chain that keeps posting cannot hold the frame.
TEST_F(FrameLoopTest, AChainOfRepliesAdvancesAtEveryDrainOfTheFrame) {
    std::vector<std::pair<int, std::string>> log;
    int frame = 1;
    // Each step queues the next through a reference to this function, while the step number is
    // copied because the parameter is gone by the time the work runs.
    std::function<void(int)> reply = [&](int step) {
        log.emplace_back(frame, "step " + std::to_string(step));
        MainThreadQueue::Main().Post([&reply, step] { reply(step + 1); });
    };
    MainThreadQueue::Main().Post([&] { reply(1); });
    // Queued before step 1 runs, so it precedes step 2, which is posted during that drain and left
    // for the next one. Three drains per frame give steps 1 to 3, then 4 to 6.
    MainThreadQueue::Main().Post([&] { log.emplace_back(frame, "other"); });

    FrameLoop::RunFrame(0.1f);
    frame = 2;
    FrameLoop::RunFrame(0.1f);
    // Step 7 is still queued and refers to locals of this test, so it must be thrown away before
    // they go.
    MainThreadQueue::Main().Discard();
    EXPECT_EQ(log, (std::vector<std::pair<int, std::string>>{{1, "step 1"},
                                                             {1, "other"},
                                                             {1, "step 2"},
                                                             {1, "step 3"},
                                                             {2, "step 4"},
                                                             {2, "step 5"},
                                                             {2, "step 6"}}));
}

// An idle loop wakes as soon as work is posted, and only then.
TEST(MainThreadQueue, WaitForWorkWakesOnAPostOrAtTheDeadline) {
    MainThreadQueue queue;
    const auto now = std::chrono::steady_clock::now();
    // The deadline has already passed, so this returns at once and reports only whether work is
    // pending.
    EXPECT_FALSE(queue.WaitForWork(now)) << "nothing posted";
    std::thread worker([&] { queue.Post([] {}); });
    // True whether the post comes before or during the wait; a missed wake-up would hold the test
    // for an hour.
    EXPECT_TRUE(queue.WaitForWork(now + std::chrono::hours(1))) << "woken by the post, not the deadline";
    worker.join();
    // Waiting does not take the work out of the queue. Only Drain does, and it returns how many
    // items it ran.
    EXPECT_TRUE(queue.WaitForWork(now)) << "still pending";
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_FALSE(queue.WaitForWork(now));
}

TEST(UtcClock, SetAdvanceAndBackToTheSystemClock) {
    UtcClock::Set(1'700'000'000);
    EXPECT_TRUE(UtcClock::IsFixed());
    EXPECT_EQ(UtcClock::Now(), 1'700'000'000);
    // The clock keeps milliseconds while Now gives whole seconds: 1.5 seconds on shows as 1, and
    // 60 more as 61, with the half second kept underneath.
    UtcClock::AdvanceMilliseconds(1'500);
    EXPECT_EQ(UtcClock::NowMilliseconds(), 1'700'000'001'500);
    EXPECT_EQ(UtcClock::Now(), 1'700'000'001);
    UtcClock::Advance(60);
    EXPECT_EQ(UtcClock::Now(), 1'700'000'061);
    UtcClock::SetMilliseconds(-1); // before 1970 rounds down, not toward zero
    EXPECT_EQ(UtcClock::Now(), -1);

    // The clock is shared by the whole process and no fixture restores it here, so a fixed time
    // would leak into later tests.
    UtcClock::UseSystemClock();
    EXPECT_FALSE(UtcClock::IsFixed());
    EXPECT_GT(UtcClock::Now(), 1'700'000'000);
}

} // namespace
