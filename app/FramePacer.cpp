#include "app/FramePacer.h"

#include <cmath>
#include <thread>

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/UtcClock.h"

namespace Quillmere {
namespace {

const auto kFrameLength = std::chrono::duration_cast<FramePacer::Clock::duration>(
    std::chrono::duration<float>(FramePacer::kFrameSeconds));

} // namespace

FramePacer::SleepUntil FramePacer::DefaultSleep() {
    return [](Clock::time_point until, bool wakeOnWork) {
        if (wakeOnWork) return Engine::MainThreadQueue::Main().WaitForWork(until);
        std::this_thread::sleep_until(until);
        return false;
    };
}

FramePacer::FramePacer(bool paceCountedFrames, SleepUntil sleepUntil)
    : _paceCountedFrames(paceCountedFrames), _sleepUntil(std::move(sleepUntil)) {}

FramePacer::~FramePacer() {
    if (_drivesUtcClock) Engine::UtcClock::UseSystemClock();
}

void FramePacer::StartCounting() {
    if (_counting) return;
    _counting = true;
    _baseMilliseconds = Engine::UtcClock::NowMilliseconds();
}

void FramePacer::AdvanceGameClock(float unscaledSeconds) {
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds <= 0.0f) return; // as the frame clock takes it
    _gameMilliseconds += static_cast<double>(unscaledSeconds) * Engine::Time::timeScale() * 1000.0;
    Engine::UtcClock::SetMilliseconds(_baseMilliseconds + std::llround(_gameMilliseconds));
    _drivesUtcClock = true;
}

void FramePacer::RunHeadlessFrame() {
    const bool counted = _counting; // counting may begin during the frame
    if (counted) AdvanceGameClock(kFrameSeconds);
    Engine::FrameLoop::RunFrame(kFrameSeconds);
    if (counted) ++_counted;
    if (counted && !_paceCountedFrames) return;
    // A frame that overran does not make the next ones hurry to catch up.
    const Clock::time_point now = Clock::now();
    if (_nextFrame + kFrameLength < now) _nextFrame = now;
    _nextFrame += kFrameLength;
    // Uncounted frames move no game clock, so a reply may cut their wait short; counted ones keep pace.
    if (_sleepUntil(_nextFrame, !counted)) _nextFrame = Clock::now();
}

void FramePacer::RunWindowFrame(float realSeconds) {
    const bool counted = _counting;
    if (counted) AdvanceGameClock(realSeconds);
    Engine::FrameLoop::RunFrame(realSeconds);
    if (counted) ++_counted;
}

} // namespace Quillmere
