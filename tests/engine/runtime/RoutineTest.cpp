/*
 * Checks when coroutine routines resume, how they end and what becomes of those waiting for them.
 * A RoutineHost starts a routine, which runs at once up to its first wait; from then on RunFrame
 * resumes it, either after Update or at the end of the frame. A table of step lists covers the
 * kinds of wait, and a probe writes the frame number and phase of each step as a mark such as 3R.
 * The remaining tests stop routines, destroy their host or let them throw, and use flags and
 * counters to see which ones lived on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/RoutineHost.h"
#include "engine/runtime/Time.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// Where in the frame a routine step ran: "-" outside the routine phases, "R" in the routines after
// Update, "E" in the end-of-frame routines.
class PhaseProbe {
public:
    // OnUpdated fires just before the routines that follow Update, and OnRender before the
    // end-of-frame ones, so each event marks the phase about to begin. The handlers hold this, so
    // the probe must stay where it was built.
    PhaseProbe() {
        _update = FrameLoop::OnUpdated.SubscribeScoped([this] { _phase = "R"; });
        _render = FrameLoop::OnRender.SubscribeScoped([this] { _phase = "E"; });
    }
    // Call before each RunFrame; otherwise a step run early in the frame would carry the phase
    // left over from the last one.
    void FrameBegins() { _phase = "-"; }
    std::string Now() const { return std::to_string(Time::frameCount()) + _phase; }

private:
    std::string _phase = "-";
    Subscription _update;
    Subscription _render;
};

struct Step {
    enum Kind { Frame, Seconds, Realtime, EndOfFrame, UntilFrame, Nested } kind;
    // Seconds for the two timed waits and a frame number for UntilFrame; the other kinds ignore
    // it.
    float value = 0.0f;
    std::vector<Step> nested;
};

// Logs once at its start and once after each step. The coroutine keeps only references to its
// arguments, so the steps, the probe and the log must outlive the routine.
Routine RunSteps(const std::vector<Step>& steps, const PhaseProbe& probe, std::vector<std::string>& log) {
    log.push_back(probe.Now());
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Frame:
            co_await NextFrame{};
            break;
        case Step::Seconds:
            co_await WaitForSeconds{step.value};
            break;
        case Step::Realtime:
            co_await WaitForSecondsRealtime{step.value};
            break;
        case Step::EndOfFrame:
            co_await WaitForEndOfFrame{};
            break;
        case Step::UntilFrame: {
            auto frame = static_cast<std::int64_t>(step.value);
            // The condition is tried before waiting, so a frame that has already been reached does
            // not suspend the routine.
            co_await WaitUntil{[frame] { return Time::frameCount() >= frame; }};
            break;
        }
        case Step::Nested:
            // The inner routine writes to the same log, so its marks appear between those of the
            // outer one, beginning with its own start.
            co_await RunSteps(step.nested, probe, log);
            break;
        }
        log.push_back(probe.Now());
    }
}

struct WaitCase {
    const char* name;
    std::vector<Step> steps;
    float timeScale;
    std::vector<std::string> expected; // frame and phase of the start and of each step after a wait
};
// GoogleTest finds this by its name and uses it to print a parameter, instead of dumping the raw
// bytes.
void PrintTo(const WaitCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class RoutineWaits : public TestSupport::FrameFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, EachStepRunsOnItsFrame) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    PhaseProbe probe;
    std::vector<std::string> log;
    RoutineHost host;
    // Runs the routine up to its first wait before any frame, which is why every expected list
    // begins with "0-".
    RoutineId id = host.StartRoutine(RunSteps(c.steps, probe, log));
    // The limit ends the test if a routine never finishes; the longest case needs six frames.
    for (int frame = 0; frame < 8 && host.IsRunning(id); ++frame) {
        probe.FrameBegins();
        FrameLoop::RunFrame(0.1f);
    }
    EXPECT_FALSE(host.IsRunning(id));
    EXPECT_EQ(log, c.expected);
}

using S = Step;
// Frames last 0.1 seconds, so 0.3 seconds of game time end in frame 3 at scale 1, but in frame 6
// at scale 0.5, where a frame adds only 0.05. In the longer nested case the two "0-" marks are the
// starts of the outer and the inner routine, 1R and the first 2R are the inner steps, and the
// second 2R is the outer one going on in the very frame in which the inner one ended. The names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaits,
    ::testing::Values(
        WaitCase{"NoWait", {}, 1.0f, {"0-"}},
        WaitCase{"NextFrames", {{S::Frame}, {S::Frame}}, 1.0f, {"0-", "1R", "2R"}},
        WaitCase{"SecondsOfGameTime", {{S::Seconds, 0.3f}}, 1.0f, {"0-", "3R"}},
        WaitCase{"ZeroSecondsStillWaitsAFrame", {{S::Seconds, 0.0f}}, 1.0f, {"0-", "1R"}},
        WaitCase{"SecondsFollowTheTimeScale", {{S::Seconds, 0.3f}}, 0.5f, {"0-", "6R"}},
        WaitCase{"RealtimeIgnoresTheTimeScale", {{S::Realtime, 0.3f}}, 0.5f, {"0-", "3R"}},
        WaitCase{"EndOfFrame", {{S::EndOfFrame}, {S::EndOfFrame}}, 1.0f, {"0-", "1E", "2E"}},
        WaitCase{"FrameThenEndOfTheSameFrame", {{S::Frame}, {S::EndOfFrame}}, 1.0f, {"0-", "1R", "1E"}},
        WaitCase{"EndOfFrameThenNextFrame", {{S::EndOfFrame}, {S::Frame}}, 1.0f, {"0-", "1E", "2R"}},
        WaitCase{"UntilChecksEachFrame", {{S::UntilFrame, 3.0f}}, 1.0f, {"0-", "3R"}},
        WaitCase{"UntilAlreadyTrueDoesNotWait", {{S::UntilFrame, 0.0f}}, 1.0f, {"0-", "0-"}},
        WaitCase{"NestedRunsToItsEndThenTheOuterGoesOn",
                 {{S::Nested, 0, {{S::Frame}, {S::Frame}}}, {S::Frame}},
                 1.0f,
                 {"0-", "0-", "1R", "2R", "2R", "3R"}},
        WaitCase{"NestedWithoutWaitsRunsAtOnce",
                 {{S::Nested, 0, {}}, {S::EndOfFrame}},
                 1.0f,
                 {"0-", "0-", "0-", "1E"}}),
    [](const ::testing::TestParamInfo<WaitCase>& param) { return std::string(param.param.name); });

} // namespace

namespace {

// Sets a flag when the frame holding it goes, so that a test sees which routines were destroyed.
struct Alive {
    // Belongs to the test and must outlive the coroutine frame, whose destruction writes to it.
    bool& flag;
    explicit Alive(bool& f) : flag(f) { flag = true; }
    ~Alive() { flag = false; }
};

// Counts once at its start and once per frame, so n frames give n + 1 steps. The guard lives in
// the coroutine frame, so the flag turns false only when that frame is destroyed.
Routine Forever(int& steps, bool& alive) {
    Alive guard(alive);
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

// The name is taken by value because the coroutine goes on after the caller's argument is gone.
Routine Frames(int count, std::vector<std::string>& log, std::string name) {
    for (int i = 0; i < count; ++i)
        co_await NextFrame{};
    log.push_back(name + " ends " + std::to_string(Time::frameCount()));
}

using RoutineStop = TestSupport::FrameFixture;

TEST_F(RoutineStop, StoppingOneLeavesTheOthersAndTheNestedOneGoesWithIt) {
    int outerSteps = 0, otherSteps = 0, nestedSteps = 0;
    bool outerAlive = false, otherAlive = false, nestedAlive = false;
    RoutineHost host;
    auto outer = [&]() -> Routine {
        Alive guard(outerAlive);
        ++outerSteps;
        co_await Forever(nestedSteps, nestedAlive);
    };
    RoutineId first = host.StartRoutine(outer());
    RoutineId second = host.StartRoutine(Forever(otherSteps, otherAlive));
    RunFrames(2);
    // One step at the start and one in each of the two frames.
    EXPECT_EQ(nestedSteps, 3);

    host.StopRoutine(first);
    EXPECT_FALSE(host.IsRunning(first));
    EXPECT_FALSE(outerAlive);
    EXPECT_FALSE(nestedAlive); // a nested routine is part of the one that awaits it
    EXPECT_TRUE(host.IsRunning(second));
    RunFrames(2);
    // The outer routine was still waiting for the endless inner one, so it never got past its
    // first step.
    EXPECT_EQ(outerSteps, 1);
    EXPECT_EQ(nestedSteps, 3);
    // One at the start and four frames: stopping the other routine cost this one nothing.
    EXPECT_EQ(otherSteps, 5);

    RoutineHost stranger;
    // A host stops only the routines it started itself; the id of another host's routine has no
    // effect.
    stranger.StopRoutine(second); // not its routine
    EXPECT_TRUE(host.IsRunning(second));
    host.StopAllRoutines();
    EXPECT_FALSE(otherAlive);
    EXPECT_FALSE(host.IsRunning(second));
}

TEST_F(RoutineStop, StoppingAWaiterDoesNotStopTheRoutineItWaitsFor) {
    RoutineHost host;
    std::vector<std::string> log;
    RoutineId awaited;
    auto waiter = [&]() -> Routine {
        awaited = host.StartRoutine(Frames(3, log, "awaited"));
        // Awaiting an id waits for a routine that was started separately and lives on its own,
        // whereas awaiting a Routine directly makes it part of the waiter. The shared variable is
        // read right after it is set, so the second waiter may overwrite it.
        co_await awaited;
        log.push_back("waiter goes on " + std::to_string(Time::frameCount()));
    };
    RoutineId stopped = host.StartRoutine(waiter());
    RoutineId kept = host.StartRoutine(waiter());
    // Only the waiter goes. The routine it had started keeps running, hence two "awaited ends 3"
    // entries but a single waiter going on.
    host.StopRoutine(stopped);
    RunFrames(4);
    // Both started routines ran to their ends; the surviving waiter went on in the frame its routine
    // ended, right after it.
    EXPECT_EQ(log, (std::vector<std::string>{"awaited ends 3", "awaited ends 3", "waiter goes on 3"}));
    EXPECT_FALSE(host.IsRunning(kept));
}

// Waiters of one routine go on when it returns, at once and in the order they began to wait; when it is
// stopped instead, they go on in the next frame. Waiting again for another routine leaves the first.
TEST_F(RoutineStop, WaitersGoOnWhenTheirRoutineReturnsOrInTheFrameAfterItIsStopped) {
    RoutineHost host;
    std::vector<std::string> log;
    const RoutineId returns = host.StartRoutine(Frames(2, log, "returns"));
    // Long enough that it cannot return by itself during the test.
    const RoutineId stopped = host.StartRoutine(Frames(50, log, "stopped"));
    auto waiter = [&](std::string name, std::vector<RoutineId> awaited) -> Routine {
        for (RoutineId id : awaited)
            co_await id;
        log.push_back(name + " goes on " + std::to_string(Time::frameCount()));
    };
    // Started out of alphabetical order, so that waking them in any order but that of waiting
    // would show.
    for (const char* name : {"c", "a", "b"})
        host.StartRoutine(waiter(name, {returns}));
    host.StartRoutine(waiter("d", {stopped}));
    // Resumes in frame 2 because the first routine was stopped, then finds the second one already
    // finished and goes on without another wait.
    host.StartRoutine(waiter("e", {stopped, returns}));
    RunFrames(1);
    // Stopped between frames 1 and 2, so the waiters go on in frame 2, after those whose routine
    // returned.
    host.StopRoutine(stopped);
    RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"returns ends 2", "c goes on 2", "a goes on 2", "b goes on 2",
                                             "d goes on 2", "e goes on 2"}));
}

TEST_F(RoutineStop, ARoutineStoppedFromInsideItselfEndsAtItsNextWait) {
    RoutineHost host;
    RoutineId self;
    std::vector<std::string> log;
    auto routine = [&]() -> Routine {
        co_await NextFrame{};
        // The coroutine is running at this point, so its frame cannot be destroyed yet. It goes on
        // to its next wait and is not resumed from there. The id is already set, since the routine
        // waited one frame before reading it.
        host.StopRoutine(self);
        log.push_back("after stop");
        co_await NextFrame{};
        log.push_back("never");
    };
    self = host.StartRoutine(routine());
    RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop"}));
}

TEST_F(RoutineStop, TheHostGoingStopsItsRoutines) {
    int steps = 0;
    bool alive = false;
    auto host = std::make_unique<RoutineHost>();
    host->StartRoutine(Forever(steps, alive));
    host.reset();
    // The coroutine frame is destroyed along with the host, not at the next frame, and the count
    // then stays at the single step made at the start.
    EXPECT_FALSE(alive);
    RunFrames(1);
    EXPECT_EQ(steps, 1);
}

using RoutineFailure = TestSupport::FrameFixture;

TEST_F(RoutineFailure, AnExceptionEndsThatRoutineOnlyAndIsLogged) {
    TestSupport::LogCapture capture;
    int steps = 0;
    bool alive = false;
    RoutineHost host; // after the state its routines use, so that it goes first
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("broken step");
    };
    RoutineId bad = host.StartRoutine(failing());
    RoutineId good = host.StartRoutine(Forever(steps, alive));
    RunFrames(2);
    EXPECT_FALSE(host.IsRunning(bad));
    EXPECT_TRUE(host.IsRunning(good));
    // One step at the start and two frames: the failure in frame 1 did not disturb the other
    // routine.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Routine ended by an exception: broken step"));
}

TEST_F(RoutineFailure, ANestedExceptionReachesTheAwaitingRoutine) {
    TestSupport::LogCapture capture;
    RoutineHost host;
    std::string caught;
    auto inner = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("inner failed");
    };
    auto outer = [&]() -> Routine {
        try {
            // The inner routine fails a frame later, and its exception is thrown again here, at
            // the await, where an ordinary catch can handle it.
            co_await inner();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        // Waits once more, so that the routine still being active after the frame proves that it
        // survived the exception.
        co_await NextFrame{};
    };
    RoutineId id = host.StartRoutine(outer());
    RunFrames(1);
    EXPECT_EQ(caught, "inner failed");
    EXPECT_TRUE(host.IsRunning(id));
    // A caught exception is not reported; only one that leaves the outermost routine is logged.
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(RoutineFailure, AThrowingPredicateEndsItsRoutine) {
    TestSupport::LogCapture capture;
    RoutineHost host;
    auto routine = []() -> Routine {
        co_await WaitUntil{[] {
            // False at the start and in frame 1, then throws in frame 2, while the condition is
            // being tried and not in the routine's own code. The routine still ends and the error
            // is logged.
            if (Time::frameCount() >= 2) throw std::runtime_error("predicate failed");
            return false;
        }};
    };
    RoutineId id = host.StartRoutine(routine());
    RunFrames(2);
    EXPECT_FALSE(host.IsRunning(id));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "predicate failed"));
}

} // namespace
