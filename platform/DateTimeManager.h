#pragma once
// Unix time stamps and duration texts. The UTC clock is replaceable so that tests can set the time.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Tarnwick {

class DateTimeManager {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Time stamps. Whole seconds since 1970-01-01 00:00:00 UTC, the fraction cut off.
    static std::int64_t GetUnixTimeStampNow();
    static std::chrono::sys_seconds GetDateTimeFromUnixTimestamp(std::int64_t seconds);
    // Replaces the UTC clock; an empty clock restores the system's.
    static void SetUtcClock(Clock clock);

    // Durations. "[d:]hh:mm[:ss]": the day prefix only with at least one whole day.
    static std::string GetTimeString(std::chrono::seconds duration, bool includeSeconds);
    // "hh:mm:ss" below one day; "DAY" for exactly one whole day, "DAYS" for more (localisation keys).
    static std::string GetEventCountdownTimeString(std::chrono::seconds duration);
    // "Days: 1Hours: 2" style, one piece per positive component; "" for zero.
    static std::string GetFriendlyTimeString(std::chrono::seconds duration, bool includeSeconds);
};

} // namespace Tarnwick
