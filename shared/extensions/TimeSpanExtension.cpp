/*
 * Turns a millisecond duration into clock text or unit words. Hours, Minutes and Seconds first
 * reduce it to components, and the formatting functions work only from those, so whole days and
 * leftover milliseconds never show. The two unit-word forms share one body and differ only in
 * their word table and joiner. ToHourString falls back to the clock form when it has no hours or
 * minutes to name.
 */
#include "shared/extensions/TimeSpanExtension.h"

#include <cstdio>

namespace Tarnwick::Extensions {
namespace {

std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

// The shared body of both unit-word forms; `joiner` goes between the number and its word.
std::string UnitText(TimeSpanExtension::TimeSpan span, const std::array<std::string, 6>& words,
                     const char* joiner) {
    const int parts[3] = {TimeSpanExtension::Hours(span), TimeSpanExtension::Minutes(span),
                          TimeSpanExtension::Seconds(span)};
    std::string text;
    for (int i = 0; i < 3; ++i) {
        // Skips negative components as well as zero ones, so a negative duration yields an empty
        // text.
        if (parts[i] <= 0) continue;
        if (!text.empty()) text += ' ';
        // The table holds singular and plural side by side: 1 minute (i = 1) takes word 2, 5
        // seconds (i = 2) takes word 5.
        text += std::to_string(parts[i]) + joiner +
                words[static_cast<std::size_t>(i * 2 + (parts[i] == 1 ? 0 : 1))];
    }
    return text;
}

} // namespace

int TimeSpanExtension::Hours(TimeSpan timeSpan) {
    // The remainder drops whole days: 25 hours leaves 1.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(timeSpan).count() % 24);
}
int TimeSpanExtension::Minutes(TimeSpan timeSpan) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(timeSpan).count() % 60);
}
int TimeSpanExtension::Seconds(TimeSpan timeSpan) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(timeSpan).count() % 60);
}

std::string TimeSpanExtension::ToPrettyString(TimeSpan timeSpan) {
    const int hours = Hours(timeSpan);
    std::string clock = TwoDigits(Minutes(timeSpan)) + ":" + TwoDigits(Seconds(timeSpan));
    return hours > 0 ? TwoDigits(hours) + ":" + clock : clock;
}

std::string TimeSpanExtension::ToHourString(TimeSpan timeSpan) {
    const int hours = Hours(timeSpan);
    const int minutes = Minutes(timeSpan);
    // Lower units are dropped, not rounded: 1 h 59 min gives "1 hour", and 45 s reaches the clock
    // form as "00:45".
    if (hours >= 2) return std::to_string(hours) + " hours";
    if (hours == 1) return "1 hour";
    if (minutes > 0) return std::to_string(minutes) + " minutes";
    return ToPrettyString(timeSpan);
}

std::string TimeSpanExtension::ToHoursHrsMinsSecs(TimeSpan timeSpan) {
    // The fixed words carry their own leading blank.
    static const std::array<std::string, 6> words = {" hr", " hrs", " min", " mins", " sec", " secs"};
    return UnitText(timeSpan, words, "");
}

std::string
TimeSpanExtension::ToHoursHrsMinsSecsTranslated(TimeSpan timeSpan,
                                                const std::array<std::string, 6>& translatedStrings) {
    return UnitText(timeSpan, translatedStrings, " ");
}

} // namespace Tarnwick::Extensions
