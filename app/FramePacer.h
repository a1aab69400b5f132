#pragma once
// The frame clock of a run. Until the game is under way (the main scene runs, or the start-up stops to
// wait for the player) frames keep to the wall clock, since the start-up waits in real time for the
// platform service, and they are not counted. From then on each headless frame is 1/60 s of game time
// times the time scale, counted, and the UTC clock that every timer of the game reads advances by the
// same game time, so a run of N frames shows the same game on a fast and a slow machine. A window frame
// is the real time it took; once counting, the UTC clock moves by that time times the time scale, so
// cooldowns and the frame's timers keep step there too.

#include <chrono>
#include <cstdint>
#include <functional>

namespace Quillmere {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Waits for real time until the given point; with `wakeOnWork`, returns early (true) once work for
    // the main thread is posted, so that a reply of the start-up is handled at once.
    using SleepUntil = std::function<bool(Clock::time_point until, bool wakeOnWork)>;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // `paceCountedFrames`: counted frames keep to the wall clock too (an open-ended server run); else
    // they run as fast as the machine can. `sleepUntil` waits for real time (tests pass their own).
    explicit FramePacer(bool paceCountedFrames, SleepUntil sleepUntil = DefaultSleep());
    ~FramePacer(); // the UTC clock goes back to the system's
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // Counting. The first counted frame is the one after this call; a second call does nothing.
    void StartCounting();
    bool IsCounting() const { return _counting; }
    std::int64_t CountedFrames() const { return _counted; }
    // Game seconds of the counted frames, as the UTC clock has moved by them.
    double CountedGameSeconds() const { return _gameMilliseconds / 1000.0; }

    // Frames.
    void RunHeadlessFrame();
    void RunWindowFrame(float realSeconds);

    static SleepUntil DefaultSleep();

private:
    // Moves the UTC clock on by the game time of a frame of `unscaledSeconds`.
    void AdvanceGameClock(float unscaledSeconds);

    bool _paceCountedFrames;
    SleepUntil _sleepUntil;
    bool _counting = false;
    std::int64_t _counted = 0;
    std::int64_t _baseMilliseconds = 0; // the UTC clock when counting began
    double _gameMilliseconds = 0.0;
    bool _drivesUtcClock = false;
    Clock::time_point _nextFrame = Clock::now();
};

} // namespace Quillmere
