#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/FrameFixture.h"
#include "support/LogCapture.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/RoutineHost.h"
#include "engine/runtime/Time.h"

using namespace Engine;

namespace {

// Where in the frame a routine step ran: "-" outside the routine phases, "R" in the routines after
// Update, "E" in the end-of-frame routines.
class PhaseProbe {
public:
    PhaseProbe() {
        _update = FrameLoop::OnUpdated.SubscribeScoped([this] { _phase = "R"; });
        _render = FrameLoop::OnRender.SubscribeScoped([this] { _phase = "E"; });
    }
    void FrameBegins() { _phase = "-"; }
    std::string Now() const { return std::to_string(Time::frameCount()) + _phase; }

private:
    std::string _phase = "-";
    Subscription _update;
    Subscription _render;
};

struct Step {
    enum Kind { Frame, Seconds, Realtime, EndOfFrame, UntilFrame, Nested } kind;
    float value = 0.0f;
    std::vector<Step> nested;
};

Routine RunSteps(const std::vector<Step>& steps, const PhaseProbe& probe, std::vector<std::string>& log) {
    log.push_back(probe.Now());
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Frame: co_await NextFrame{}; break;
        case Step::Seconds: co_await WaitForSeconds{step.value}; break;
        case Step::Realtime: co_await WaitForSecondsRealtime{step.value}; break;
        case Step::EndOfFrame: co_await WaitForEndOfFrame{}; break;
        case Step::UntilFrame: {
            auto frame = static_cast<std::int64_t>(step.value);
            co_await WaitUntil{[frame] { return Time::frameCount() >= frame; }};
            break;
        }
        case Step::Nested: co_await RunSteps(step.nested, probe, log); break;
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

class RoutineWaits : public TestSupport::FrameFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, EachStepRunsOnItsFrame) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    PhaseProbe probe;
    std::vector<std::string> log;
    RoutineHost host;
    RoutineId id = host.StartRoutine(RunSteps(c.steps, probe, log));
    for (int frame = 0; frame < 8 && host.IsRunning(id); ++frame) {
        probe.FrameBegins();
        FrameLoop::RunFrame(0.1f);
    }
    EXPECT_FALSE(host.IsRunning(id));
    EXPECT_EQ(log, c.expected);
}

using S = Step;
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
        WaitCase{"NestedWithoutWaitsRunsAtOnce", {{S::Nested, 0, {}}, {S::EndOfFrame}}, 1.0f, {"0-", "0-", "0-", "1E"}}),
    [](const ::testing::TestParamInfo<WaitCase>& param) { return std::string(param.param.name); });

} // namespace
