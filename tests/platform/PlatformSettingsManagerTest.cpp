/*
 * Checks how PlatformSettingsManager derives the content version, version gate, store page and
 * current event from its settings, the platform and the build number. No settings are fetched:
 * each test writes straight into manager.Data, changes the device or global settings, and reads
 * the answer. The calendar test also replaces the clock of DateTimeManager, which is shared by the
 * whole process and has to be put back at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "PlatformTestDoubles.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "platform/DateTimeManager.h"
#include "platform/PlatformSettingsManager.h"
#include "support/LogCapture.h"

namespace {

using namespace Tarnwick;
using Engine::RuntimePlatform;

// Data is filled with default settings so that tests can write through it at once. The manager is
// declared last and so destroyed first, before the global settings and device it was initialised
// with. Tests change those two after Initialize and the manager follows.
struct Fixture {
    PlatformTests::TestGlobalSettings global;
    Engine::ScriptedDeviceIdentity device;
    PlatformSettingsManager manager;
    Fixture() {
        manager.Initialize(global, device);
        manager.Data = PlatformSettingsData{};
    }
};

// Times are in seconds since the epoch, the scale on which the calendar test sets its clock.
CalendarItem Item(const char* type, std::int64_t start, std::int64_t end) {
    CalendarItem item;
    item.type = type;
    item.startTime = start;
    item.endTime = end;
    return item;
}

} // namespace

// A pair applies once the build has reached its number, and the highest such number wins, wherever
// it stands in the list. With pairs at 10 and 20, build 15 gets A, build 20 gets B and build 9
// gets nothing. Between equal numbers the later pair wins.
TEST(PlatformSettingsManager, ChoosesTheContentVersionOfTheBuild) {
    using Pairs = std::vector<DLCBuildVersionPair>;
    struct Case {
        const char* what;
        RuntimePlatform platform;
        int build;
        Pairs android;
        Pairs ios;
        std::string dlcUrl;
        std::optional<std::string> version;
        std::optional<std::string> endPoint;
    };
    const Pairs tenTwenty = {{10.0f, "A"}, {20.0f, "B"}};
    const Case cases[] = {
        {"highest not above the build",
         RuntimePlatform::Android,
         15,
         tenTwenty,
         {},
         "https://cdn/",
         "A",
         "https://cdn/A"},
        {"build equal to maxBuild",
         RuntimePlatform::Android,
         20,
         tenTwenty,
         {},
         "https://cdn/",
         "B",
         "https://cdn/B"},
        {"below every pair",
         RuntimePlatform::Android,
         9,
         tenTwenty,
         {},
         "https://cdn/",
         std::nullopt,
         std::nullopt},
        {"last of equals", RuntimePlatform::Android, 12, {{10.0f, "A"}, {10.0f, "B"}}, {}, "u/", "B", "u/B"},
        {"out of order", RuntimePlatform::Android, 30, {{20.0f, "B"}, {10.0f, "A"}}, {}, "u/", "B", "u/B"},
        {"no slash added", RuntimePlatform::Android, 15, tenTwenty, {}, "https://cdn", "A", "https://cdnA"},
        {"iOS list off Android", RuntimePlatform::Desktop, 15, tenTwenty, {{1.0f, "I"}}, "u/", "I", "u/I"},
        {"empty list", RuntimePlatform::IPhone, 15, tenTwenty, {}, "u/", std::nullopt, std::nullopt},
        {"no content url", RuntimePlatform::Android, 15, tenTwenty, {}, "", "A", std::nullopt},
    };
    TestSupport::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.device.platform = c.platform;
        f.global.buildNumber = c.build;
        f.manager.Data->dlc_url = c.dlcUrl;
        f.manager.Data->settings.dlcVersionsAndroid = c.android;
        // Used for every platform in the table other than Android, Desktop included. An empty list
        // gives no version and does not fall back to the Android one.
        f.manager.Data->settings.dlcVersionsiOS = c.ios;
        EXPECT_EQ(f.manager.GetDLCVersion(), c.version);
        EXPECT_EQ(f.manager.GetDLCEndPoint(), c.endPoint);
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "BuildVersion: 15 <==requires==> DLC version: A"));
}

TEST(PlatformSettingsManager, GatesAndStorePagesFollowThePlatform) {
    Fixture f;
    f.manager.Data->min_version_android = 3.0f;
    f.manager.Data->min_version_ios = 5.0f;
    f.manager.Data->store_url_android = "android";
    f.manager.Data->store_url_ios = "ios";
    f.manager.Data->store_url_web = "web";
    f.device.platform = RuntimePlatform::Desktop;
    // Desktop shares the iOS version gate but has a store page of its own, so the two answers do
    // not split the platforms in the same way.
    EXPECT_EQ(f.manager.MinVersion(), 5.0f);
    EXPECT_EQ(f.manager.StoreURL(), "web");
    f.device.platform = RuntimePlatform::Android;
    EXPECT_EQ(f.manager.MinVersion(), 3.0f);
    EXPECT_EQ(f.manager.StoreURL(), "android");
    f.device.platform = RuntimePlatform::IPhone;
    EXPECT_EQ(f.manager.StoreURL(), "ios");
    // Default settings carry no server version, which is a state of its own. Without any Data,
    // asking for the version throws.
    EXPECT_FALSE(f.manager.ServerVersionHasValue());
    f.manager.Data.reset();
    EXPECT_THROW(f.manager.ServerVersion(), std::logic_error);
}

TEST(PlatformSettingsManager, TheFirstActiveCalendarItemDecidesTheEventType) {
    Fixture f;
    DateTimeManager::SetUtcClock(
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1000)); });
    auto& calendar = f.manager.Data->settings.platformSettings.Ripplet.calendar;
    // At second 1000 the first item is over, because the end time is exclusive. The other two both
    // run, and the one earlier in the list decides: 900 to 1100 comes before 950 to 2000, so the
    // type is Event.
    calendar = {Item("weekendBonus", 0, 1000), Item("event", 900, 1100), Item("weekendBonus", 950, 2000)};
    EXPECT_TRUE(f.manager.IsEventActiveForGame(TarnwickGame::Ripplet)); // the first item ended at 1000
    EXPECT_EQ(f.manager.GetActiveEventTypeForGame(TarnwickGame::Ripplet), CalendarEventType::Event);
    // Removes the running event, which leaves the bonus item as the first active one.
    calendar.erase(calendar.begin() + 1);
    EXPECT_EQ(f.manager.GetActiveEventTypeForGame(TarnwickGame::Ripplet), CalendarEventType::Bonus);
    EXPECT_FALSE(f.manager.IsEventActiveForGame(TarnwickGame::Zephyrine));
    EXPECT_EQ(f.manager.GetCalendarForGame(TarnwickGame::ZephyrineVR), nullptr);
    // The clock is static and would outlive this test. The checks above are not fatal, so this
    // line is reached even when one of them fails.
    DateTimeManager::SetUtcClock(nullptr);
}
