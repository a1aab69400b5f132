/*
 * Converts Unix seconds to calendar fields, in the machine's zone or at a fixed offset from UTC.
 * One atomic integer holds the choice, and both Now and GetUtcOffset go through ToLocal, which
 * reads it once per conversion.
 */
#include "engine/runtime/LocalClock.h"

#include <atomic>
#include <ctime>
#include <limits>

#include "engine/runtime/UtcClock.h"

namespace Engine {
namespace {

// Marks the system zone; 0 could not, being the valid offset of UTC itself.
constexpr int kSystem = std::numeric_limits<int>::min();
std::atomic<int> fixedOffset{kSystem};

LocalClock::DateTime FromFields(const std::tm& fields, int utcOffset) {
    // The C library counts years from 1900 and months from 0, so a tm_mon of 0 becomes 1.
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
            fields.tm_min,         fields.tm_sec,     fields.tm_wday, utcOffset};
}

} // namespace

void LocalClock::SetUtcOffset(int secondsEastOfUtc) {
    fixedOffset.store(secondsEastOfUtc);
}

void LocalClock::UseSystemZone() {
    fixedOffset.store(kSystem);
}

bool LocalClock::IsSystemZone() {
    return fixedOffset.load() == kSystem;
}

LocalClock::DateTime LocalClock::ToLocal(std::int64_t unixSeconds) {
    std::tm fields{};
    const int offset = fixedOffset.load();
    if (offset == kSystem) {
        const auto stamp = static_cast<std::time_t>(unixSeconds);
        localtime_r(&stamp, &fields);
        // The offset in force at that moment, daylight saving included.
        return FromFields(fields, static_cast<int>(fields.tm_gmtoff));
    }
    // A fixed zone is UTC moved by the offset, so the calendar never depends on the machine's zone.
    const auto shifted = static_cast<std::time_t>(unixSeconds + offset);
    // With an offset of 3600, second 0 is shifted to 3600 and reads as 01:00.
    gmtime_r(&shifted, &fields);
    return FromFields(fields, offset);
}

LocalClock::DateTime LocalClock::Now() {
    return ToLocal(UtcClock::Now());
}

int LocalClock::GetUtcOffset(std::int64_t unixSeconds) {
    return ToLocal(unixSeconds).utcOffset;
}

} // namespace Engine
