/*
 * Holds one process-wide Clock that the frame loop advances and the getters read. BeginFrame moves
 * the scaled and unscaled clocks; BeginFixedStep moves a separate fixed clock and makes deltaTime
 * and time report fixed values until EndFixedSteps. Totals accumulate as doubles, which the plain
 * getters narrow to float.
 */
#include "engine/runtime/Time.h"

#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    double time = 0.0; // accumulated in double so that long runs keep their precision
    double unscaledTime = 0.0;
    double levelLoadTime = 0.0;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

Clock& State() {
    static Clock clock;
    return clock;
}

} // namespace

float Time::deltaTime() {
    // With a frame delta of 0.05 and the default step, this reads 0.02 inside a fixed step and
    // 0.05 outside.
    return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}
float Time::time() {
    return static_cast<float>(State().inFixedStep ? State().fixedTime : State().time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().unscaledTime);
}
float Time::timeSinceLevelLoad() {
    return static_cast<float>(State().time - State().levelLoadTime);
}
float Time::fixedTime() {
    return static_cast<float>(State().fixedTime);
}
float Time::timeScale() {
    return State().timeScale;
}
std::int64_t Time::frameCount() {
    return State().frameCount;
}
double Time::timeExact() {
    // Stays on the frame clock even inside a fixed step, so a wait begun there is compared with
    // the clock it was measured on.
    return State().time;
}
double Time::unscaledTimeExact() {
    return State().unscaledTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    // The finite test is needed for NaN, which would pass the comparison with zero.
    if (!std::isfinite(seconds) || seconds <= 0.0f)
        throw std::invalid_argument("fixedDeltaTime must be positive");
    State().fixedDeltaTime = seconds;
}

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) throw std::invalid_argument("timeScale must not be negative");
    State().timeScale = scale;
}

void Time::BeginFrame(float unscaledDeltaSeconds) {
    Clock& clock = State();
    // A negative or non-finite delta becomes 0: the frame still counts but the clocks stand still,
    // and no NaN gets into the totals.
    float delta =
        std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0.0f ? unscaledDeltaSeconds : 0.0f;
    ++clock.frameCount;
    clock.unscaledDeltaTime = delta;
    // The scale is applied once per frame, so a later change affects the next one. A delta of 0.1
    // at scale 0.5 adds 0.05 to time and 0.1 to unscaledTime.
    clock.deltaTime = delta * clock.timeScale;
    clock.unscaledTime += delta;
    clock.time += clock.deltaTime;
}

void Time::BeginFixedStep() {
    Clock& clock = State();
    clock.fixedTime += clock.fixedDeltaTime;
    clock.inFixedStep = true;
}

void Time::EndFixedSteps() {
    State().inFixedStep = false;
}

void Time::MarkLevelLoaded() {
    State().levelLoadTime = State().time;
}

void Time::Reset() {
    State() = Clock{};
}

} // namespace Engine
