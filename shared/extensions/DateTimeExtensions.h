#pragma once
// Unix time stamps to the device's local date, and dates to short text.

#include <chrono>
#include <cstdint>
#include <string>

namespace Tarnwick::Extensions {

class DateTimeExtensions {
public:
    using LocalDateTime = std::chrono::local_seconds;

    // 1970-01-01 00:00:00 UTC plus the seconds, in the device's local time (the process's time zone).
    static LocalDateTime FromUnixEpochToLocal(std::uint32_t unixEpochTime);

    // "M/D/Y": month, day of the month and year modulo 100, without leading zeros (5 March 2009 -> "3/5/9").
    template <class Clock, class Duration>
    static std::string ConvertDateTimeToDDMMYY(std::chrono::time_point<Clock, Duration> dateTime) {
        return ConvertDays(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(dateTime)));
    }

private:
    static std::string ConvertDays(std::chrono::year_month_day date);
};

} // namespace Tarnwick::Extensions
