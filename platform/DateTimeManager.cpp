/*
 * Turns clock readings and second counts into time stamps and display texts. The duration texts
 * all start from Split, which breaks a total into days, hours, minutes and seconds, and differ
 * just in how they print those parts. Time stamps read one process-wide clock slot behind a mutex,
 * so a clock set on one thread is seen by readers on the others.
 */
#include "platform/DateTimeManager.h"

#include <cstdio>
#include <mutex>

namespace Tarnwick {
namespace {

struct ClockState {
    std::mutex mutex;
    DateTimeManager::Clock clock;
};

// The state is built on first use, so a call made during static initialisation elsewhere still
// finds a constructed mutex.
ClockState& State() {
    static ClockState state;
    return state;
}

struct Components {
    long long days, hours, minutes, seconds;
};

// Each remainder drops the larger units before dividing: 93784 seconds give 1 day, 7384 left for 2
// hours, 184 left for 3 minutes, and 4 seconds.
Components Split(std::chrono::seconds duration) {
    const long long total = duration.count();
    return {total / 86400, total % 86400 / 3600, total % 3600 / 60, total % 60};
}

std::string TwoDigits(long long value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", value);
    return buffer;
}

} // namespace

std::int64_t DateTimeManager::GetUnixTimeStampNow() {
    std::chrono::system_clock::time_point now;
    {
        ClockState& state = State();
        std::lock_guard lock(state.mutex);
        // The clock runs while the mutex is held, so a replacement clock must not call back into
        // GetUnixTimeStampNow or SetUtcClock.
        now = state.clock ? state.clock() : std::chrono::system_clock::now();
    }
    // Floor rounds towards the past even before 1970: half a second before the epoch gives -1,
    // where a plain cast would give 0.
    return std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
}

std::chrono::sys_seconds DateTimeManager::GetDateTimeFromUnixTimestamp(std::int64_t seconds) {
    return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}

void DateTimeManager::SetUtcClock(Clock clock) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.clock = std::move(clock);
}

std::string DateTimeManager::GetTimeString(std::chrono::seconds duration, bool includeSeconds) {
    const Components c = Split(duration);
    std::string text = c.days != 0 ? std::to_string(c.days) + ":" : std::string();
    text += TwoDigits(c.hours) + ":" + TwoDigits(c.minutes);
    if (includeSeconds) text += ":" + TwoDigits(c.seconds);
    return text;
}

std::string DateTimeManager::GetEventCountdownTimeString(std::chrono::seconds duration) {
    const Components c = Split(duration);
    if (c.days == 0) return TwoDigits(c.hours) + ":" + TwoDigits(c.minutes) + ":" + TwoDigits(c.seconds);
    return c.days == 1 ? "DAY" : "DAYS";
}

std::string DateTimeManager::GetFriendlyTimeString(std::chrono::seconds duration, bool includeSeconds) {
    const Components c = Split(duration);
    std::string text;
    if (c.days > 0) text += "Days: " + std::to_string(c.days);
    if (c.hours > 0) text += "Hours: " + std::to_string(c.hours);
    if (c.minutes > 0) text += "Mins: " + std::to_string(c.minutes);
    if (includeSeconds && c.seconds > 0) text += "Seconds: " + std::to_string(c.seconds);
    return text;
}

} // namespace Tarnwick
