/*
 * Checks how UTC stamps become calendar dates, first under fixed offsets and then under the
 * machine's own time zone. SystemZone sets the TZ variable for one test, LocalClock converts the
 * stamp, and ExpectDate compares every field, with weekdays counted from Sunday as 0. Both TZ and
 * LocalClock's mode belong to the whole process, so the guard's destructor puts both back.
 */
#include "engine/runtime/LocalClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/UtcClock.h"

namespace {

using Engine::LocalClock;

// Sets the process's zone for one test and puts the old one back.
class SystemZone {
public:
    explicit SystemZone(const char* zone) {
        // Copied into a string, because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; the new value might otherwise go unnoticed.
        tzset();
    }
    ~SystemZone() {
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        LocalClock::UseSystemZone();
    }

private:
    // Empty when TZ was not set at all, which is put back by unsetting it and differs from an
    // empty value.
    std::optional<std::string> _old;
};

struct Expected {
    int year, month, day, hour, minute, second, weekday;
};

void ExpectDate(const LocalClock::DateTime& got, const Expected& want) {
    EXPECT_EQ(got.year, want.year);
    EXPECT_EQ(got.month, want.month);
    EXPECT_EQ(got.day, want.day);
    EXPECT_EQ(got.hour, want.hour);
    EXPECT_EQ(got.minute, want.minute);
    EXPECT_EQ(got.second, want.second);
    EXPECT_EQ(got.weekday, want.weekday);
}

TEST(LocalClock, AFixedOffsetMovesTheCalendarWhateverTheMachinesZone) {
    SystemZone machine("XYZ-9"); // the machine says UTC+9; the fixed offsets must not care
    struct Case {
        std::int64_t stamp;
        int offset;
        Expected local;
    };
    const std::vector<Case> cases = {
        {1700000000, 0, {2023, 11, 14, 22, 13, 20, 2}},
        {1700000000, 19800, {2023, 11, 15, 3, 43, 20, 3}}, // crosses midnight forwards
        {1700000000, -8 * 3600, {2023, 11, 14, 14, 13, 20, 2}},
        {1704067199, -3600, {2023, 12, 31, 22, 59, 59, 0}},
        {1704067199, 3600, {2024, 1, 1, 0, 59, 59, 1}}, // a new year for the player, not yet in UTC
        {-1, 0, {1969, 12, 31, 23, 59, 59, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stamp) + " at " + std::to_string(c.offset));
        LocalClock::SetUtcOffset(c.offset);
        EXPECT_FALSE(LocalClock::IsSystemZone());
        ExpectDate(LocalClock::ToLocal(c.stamp), c.local);
        EXPECT_EQ(LocalClock::GetUtcOffset(c.stamp), c.offset);
    }
}

TEST(LocalClock, TheSystemZoneGivesEachStampItsOwnOffsetAndNowFollowsTheUtcClock) {
    // One hour ahead of UTC, and two from the last Sunday of March to the last Sunday of October,
    // so the November and July stamps get different offsets.
    SystemZone machine("CET-1CEST,M3.5.0,M10.5.0/3");
    LocalClock::UseSystemZone();
    EXPECT_TRUE(LocalClock::IsSystemZone());
    ExpectDate(LocalClock::ToLocal(1700000000), {2023, 11, 14, 23, 13, 20, 2});
    EXPECT_EQ(LocalClock::GetUtcOffset(1700000000), 3600);
    ExpectDate(LocalClock::ToLocal(1688212800), {2023, 7, 1, 14, 0, 0, 6}); // summer time
    EXPECT_EQ(LocalClock::GetUtcOffset(1688212800), 7200);

    Engine::UtcClock::Set(1688212800);
    LocalClock::SetUtcOffset(-5 * 3600);
    // The stamp is 12:00 UTC, and five hours back gives 07:00 whatever the machine's zone says.
    ExpectDate(LocalClock::Now(), {2023, 7, 1, 7, 0, 0, 6});
    Engine::UtcClock::UseSystemClock();
}

} // namespace
