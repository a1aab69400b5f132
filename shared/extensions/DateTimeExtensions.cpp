/*
 * Shifts Unix stamps to local wall-clock seconds and formats dates as short text.
 */
#include "shared/extensions/DateTimeExtensions.h"

#include <ctime>

namespace Tarnwick::Extensions {

DateTimeExtensions::LocalDateTime DateTimeExtensions::FromUnixEpochToLocal(std::uint32_t unixEpochTime) {
    const std::time_t stamp = static_cast<std::time_t>(unixEpochTime);
    std::tm local{};
    localtime_r(&stamp, &local);
    // tm_gmtoff is seconds east of UTC at this very stamp, daylight saving included: one hour
    // ahead, 0 becomes 3600.
    return LocalDateTime(std::chrono::seconds(static_cast<std::int64_t>(unixEpochTime) + local.tm_gmtoff));
}

std::string DateTimeExtensions::ConvertDays(std::chrono::year_month_day date) {
    const int year = static_cast<int>(date.year());
    // Adding 100 keeps negative years within 0 to 99: -1 gives 99.
    return std::to_string(static_cast<unsigned>(date.month())) + "/" +
           std::to_string(static_cast<unsigned>(date.day())) + "/" +
           std::to_string(((year % 100) + 100) % 100);
}

} // namespace Tarnwick::Extensions
