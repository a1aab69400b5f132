/*
 * Converts between a tick-precise UTC time point and the 64-bit file time that gets serialised,
 * and prints the value. InternalDateTime is the stored truth and _dateTimeCache a working copy:
 * SetDateTime writes both, while DateTime refills the copy when it is unset or disagrees. ToString
 * reads only the copy, so on a freshly read record DateTime must run first.
 */
#include "shared/extensions/SerializableDateTime.h"

#include <cstdio>

namespace Tarnwick {
namespace {

// 1601-01-01 to 1970-01-01 in 100-nanosecond ticks.
constexpr std::int64_t FileTimeEpochOffset = 116444736000000000LL;

} // namespace

std::int64_t SerializableDateTime::ToFileTime(DateTimeValue dateTime) {
    // Both sides count 100-nanosecond ticks, so shifting the epoch is one addition: 1970-01-01
    // 00:00 gives the offset itself.
    return dateTime.time_since_epoch().count() + FileTimeEpochOffset;
}

SerializableDateTime::DateTimeValue SerializableDateTime::FromFileTime(std::int64_t fileTime) {
    return DateTimeValue(Ticks(fileTime - FileTimeEpochOffset));
}

SerializableDateTime::DateTimeValue SerializableDateTime::DateTime() {
    // A cache that no longer matches the file time (the record was read over) is not trusted.
    if (_isCached && ToFileTime(_dateTimeCache) == InternalDateTime) return _dateTimeCache;
    _dateTimeCache = FromFileTime(InternalDateTime);
    return _dateTimeCache;
}

void SerializableDateTime::SetDateTime(DateTimeValue dateTime) {
    _dateTimeCache = dateTime;
    _isCached = true;
    InternalDateTime = ToFileTime(dateTime);
}

std::string SerializableDateTime::ToString() const {
    using namespace std::chrono;
    // Flooring, not truncating, keeps the time of day non-negative before 1970: one tick before
    // that epoch prints 1969-12-31 23:59:59.
    const auto day = floor<days>(_dateTimeCache);
    const year_month_day date(day);
    const hh_mm_ss<seconds> time(floor<seconds>(_dateTimeCache - day));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "SerializableDateTime(%04d-%02u-%02u %02lld:%02lld:%02lld)",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long long>(time.hours().count()),
                  static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return buffer;
}

} // namespace Tarnwick
