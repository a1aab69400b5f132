/*
 * Pins the text made from durations and dates, the shift from UTC seconds to local time, and how
 * close two colours must be to count as equal. The duration cases sit in one table whose rows go
 * through four formatters, so their differences show side by side. The local time test changes the
 * time zone of the whole process for a moment and puts it back before comparing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "shared/extensions/ColorExtensions.h"
#include "shared/extensions/DateTimeExtensions.h"
#include "shared/extensions/TimeSpanExtension.h"

using namespace Tarnwick::Extensions;
using namespace std::chrono;

TEST(TimeSpanExtension, DurationFormats) {
    using Span = TimeSpanExtension::TimeSpan;
    // The formatter picks words by position, singular before plural for hours, minutes and
    // seconds, so the order here is part of the contract.
    const std::array<std::string, 6> words = {"hour", "hours", "minute", "minutes", "second", "seconds"};
    struct Case {
        Span span;
        const char* pretty;
        const char* hourString;
        const char* units;
        const char* translated;
    };
    // Whole days are dropped: 26 hours print as 2. The hour string cuts down instead of rounding,
    // so 1:59 is still "1 hour", and under a minute it falls back to the clock form. The two unit
    // forms leave out zero parts, so 2 h 5 s shows no minutes and a zero span gives empty text.
    const Case cases[] = {
        {seconds(3725), "01:02:05", "1 hour", "1 hr 2 mins 5 secs", "1 hour 2 minutes 5 seconds"},
        {seconds(65), "01:05", "1 minutes", "1 min 5 secs", "1 minute 5 seconds"},
        {hours(26), "02:00:00", "2 hours", "2 hrs", "2 hours"},
        {hours(2) + minutes(30), "02:30:00", "2 hours", "2 hrs 30 mins", "2 hours 30 minutes"},
        {hours(1) + minutes(59), "01:59:00", "1 hour", "1 hr 59 mins", "1 hour 59 minutes"},
        {minutes(1), "01:00", "1 minutes", "1 min", "1 minute"},
        {seconds(45), "00:45", "00:45", "45 secs", "45 seconds"},
        {hours(1) + minutes(1) + seconds(1), "01:01:01", "1 hour", "1 hr 1 min 1 sec",
         "1 hour 1 minute 1 second"},
        {hours(2) + seconds(5), "02:00:05", "2 hours", "2 hrs 5 secs", "2 hours 5 seconds"},
        {seconds(0), "00:00", "00:00", "", ""},
    };
    for (const Case& c : cases) {
        // The same four checks run for every row, so the row's clock text is added to failure
        // messages to tell which one failed.
        SCOPED_TRACE(c.pretty);
        EXPECT_EQ(TimeSpanExtension::ToPrettyString(c.span), c.pretty);
        EXPECT_EQ(TimeSpanExtension::ToHourString(c.span), c.hourString);
        EXPECT_EQ(TimeSpanExtension::ToHoursHrsMinsSecs(c.span), c.units);
        EXPECT_EQ(TimeSpanExtension::ToHoursHrsMinsSecsTranslated(c.span, words), c.translated);
    }
}

TEST(DateTimeExtensions, DateFormatsAndLocalTime) {
    // The month comes first, nothing is padded, and the year is a plain number below 100: 2009
    // prints as 9 and 2000 as 0.
    EXPECT_EQ(DateTimeExtensions::ConvertDateTimeToDDMMYY(sys_days(2009y / March / 5) + hours(13)), "3/5/9");
    EXPECT_EQ(DateTimeExtensions::ConvertDateTimeToDDMMYY(sys_days(2021y / December / 31)), "12/31/21");
    EXPECT_EQ(DateTimeExtensions::ConvertDateTimeToDDMMYY(sys_days(2000y / January / 1)), "1/1/0");

    // A device two hours east of UTC (POSIX writes that offset with the opposite sign).
    const char* previous = std::getenv("TZ");
    // Copied before setenv runs, because getenv points into the environment and a later change may
    // overwrite that text.
    std::string saved = previous ? previous : "";
    setenv("TZ", "UTC-2", 1);
    // Makes the C library read TZ again. The same call is needed after restoring, or later tests
    // would keep this offset.
    tzset();
    auto local = DateTimeExtensions::FromUnixEpochToLocal(0);
    // An unset variable is not the same as an empty one, so a TZ that was absent is removed again
    // and not set to the empty copy.
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(local, local_days(1970y / January / 1) + hours(2));
}

TEST(ColorExtensions, ApproximatelyAtDisplayPrecision) {
    const Engine::Colour base(0.5f, 0.2f, 0.3f, 1.0f);
    // The limit lies between 0.001 and 0.01; one step of an 8-bit channel, about 0.0039, is in
    // that gap.
    EXPECT_TRUE(ColorExtensions::IsApproximately(base, {0.501f, 0.2f, 0.3f, 1.0f}));
    EXPECT_FALSE(ColorExtensions::IsApproximately(base, {0.51f, 0.2f, 0.3f, 1.0f}));
    // Only alpha differs here, so alpha counts as much as the colour channels.
    EXPECT_FALSE(ColorExtensions::IsApproximately(base, {0.5f, 0.2f, 0.3f, 0.9f}));
}
