#pragma once
// Durations as clock text ("01:02:05") or with unit words ("1 hr 1 min 1 sec"). Only the hours (0 to
// 23), minutes and seconds components are shown: whole days are never part of the text.

#include <array>
#include <chrono>
#include <string>

namespace Tarnwick::Extensions {

class TimeSpanExtension {
public:
    using TimeSpan = std::chrono::milliseconds;

    // "{hh}:{mm}:{ss}" when the hours component is above 0, else "{mm}:{ss}".
    static std::string ToPrettyString(TimeSpan timeSpan);
    // "N hours", "1 hour", "N minutes", else the pretty string.
    static std::string ToHourString(TimeSpan timeSpan);
    // Up to three parts, zero components left out: "2 hrs 5 secs"; "" for a zero duration.
    static std::string ToHoursHrsMinsSecs(TimeSpan timeSpan);
    // The same with the caller's six unit words: hour, hours, minute, minutes, second, seconds
    // (the game passes "HOUR_MED" ... "SECONDS_MED" localised).
    static std::string ToHoursHrsMinsSecsTranslated(TimeSpan timeSpan,
                                                    const std::array<std::string, 6>& translatedStrings);

    // The components, truncated toward zero as a signed duration's components are.
    static int Hours(TimeSpan timeSpan);
    static int Minutes(TimeSpan timeSpan);
    static int Seconds(TimeSpan timeSpan);
};

} // namespace Tarnwick::Extensions
