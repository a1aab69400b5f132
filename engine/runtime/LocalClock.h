#pragma once
// The player's local time for the dates and hours the game shows: UTC stamps (UtcClock) turned into
// calendar fields in a time zone. The zone is the system's by default (its offset, summer time
// included, taken for each stamp); tests and settings fix it at an offset from UTC. Safe from any thread.

#include <cstdint>

namespace Engine {

class LocalClock {
public:
    struct DateTime {
        int year = 1970;
        int month = 1; // 1..12
        int day = 1;   // 1..31
        int hour = 0;
        int minute = 0;
        int second = 0;
        int weekday = 4;   // 0 Sunday .. 6 Saturday
        int utcOffset = 0; // seconds east of UTC in effect at that moment
    };

    // The zone: fixed at an offset in seconds east of UTC (+19800 for UTC+05:30), or the system's.
    static void SetUtcOffset(int secondsEastOfUtc);
    static void UseSystemZone();
    static bool IsSystemZone();

    // Conversions of Unix seconds; Now is UtcClock::Now() in local time.
    static DateTime ToLocal(std::int64_t unixSeconds);
    static DateTime Now();
    static int GetUtcOffset(std::int64_t unixSeconds);
};

} // namespace Engine
