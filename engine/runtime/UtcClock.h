#pragma once
// Wall-clock UTC for every timer of the game. Tests fix it, move it on, and hand it back to the system
// clock. Safe from any thread.

#include <cstdint>

namespace Engine {

class UtcClock {
public:
    // Now, as whole Unix seconds (rounded down) and as Unix milliseconds.
    static std::int64_t Now();
    static std::int64_t NowMilliseconds();

    // Tests: fix the clock at a time, move the fixed clock on (fixing it at the system time first
    // when it was not fixed), and go back to the system clock.
    static void Set(std::int64_t unixSeconds);
    static void SetMilliseconds(std::int64_t unixMilliseconds);
    static void Advance(std::int64_t seconds);
    static void AdvanceMilliseconds(std::int64_t milliseconds);
    static void UseSystemClock();
    static bool IsFixed();

    // Time from `stamp` to `now`, in their unit. A stamp ahead of now (the clock was set back, or a
    // faster clock wrote it) is moved to now first, so that a wait measured from it starts over
    // instead of lasting until the clock catches up.
    static std::int64_t ElapsedSince(std::int64_t& stamp, std::int64_t now);
};

} // namespace Engine
