/*
 * Tests the reminder for waiting guests and the in-app help desk against scripted devices that
 * record what they are asked to do. NotificationsManager reads the cooldowns and the player's
 * switch when a reminder is requested and schedules one at most. HelpshiftManager installs the
 * desk when started, with the app id of the running platform, and opens the FAQ on request. Both
 * are given what they work with through Initialise, which has to come before those calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/ports/IGuestCooldowns.h"
#include "core/ports/INotificationSettings.h"
#include "core/services/HelpshiftManager.h"
#include "core/services/NotificationsManager.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/device/ScriptedLocalNotifications.h"
#include "engine/device/ScriptedSupportDesk.h"
#include "support/LogCapture.h"

namespace {

using namespace Quillmere;

// One object fills both roles, which is why the tests pass it twice to Initialise. The tests set
// its fields directly.
struct Guests : IGuestCooldowns, INotificationSettings {
    std::vector<std::int64_t> cooldowns;
    bool allow = true;
    std::vector<std::int64_t> GetGuestCooldownsRemaining() const override { return cooldowns; }
    bool AllowNotifications() const override { return allow; }
};

struct ReminderCase {
    const char* label;
    bool allow;
    std::vector<std::int64_t> cooldowns;
    std::optional<std::int32_t> delay; // none: nothing scheduled
};
// GoogleTest finds this by its argument type and prints the label in place of the struct's raw
// bytes.
void PrintTo(const ReminderCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

class Reminder : public testing::TestWithParam<ReminderCase> {};

TEST_P(Reminder, SchedulesForTheLongestCooldownAboveTenMinutes) {
    const ReminderCase& c = GetParam();
    TestSupport::LogCapture capture;
    Guests guests;
    guests.allow = c.allow;
    guests.cooldowns = c.cooldowns;
    Engine::ScriptedLocalNotifications device;
    NotificationsManager notifications;
    notifications.Initialise(guests, guests, device);
    // The device is made ready by Initialise itself, before any reminder is asked for.
    EXPECT_TRUE(device.initialized);

    notifications.CreateFutureNotifications();

    if (!c.delay) {
        EXPECT_TRUE(device.scheduled.empty());
        return;
    }
    ASSERT_EQ(device.scheduled.size(), 1u);
    const auto& reminder = device.scheduled[0];
    EXPECT_EQ(reminder.id, 4);
    EXPECT_EQ(reminder.title, "Your Roostel needs you!");
    EXPECT_EQ(reminder.text, "All of your guests need attention!");
    // The delay is the longest cooldown itself, in seconds, with nothing added, so the reminder is
    // due when the last guest is ready.
    EXPECT_EQ(reminder.delaySeconds, *c.delay);
    EXPECT_EQ(reminder.repeatSeconds, 0);
    EXPECT_EQ(reminder.userData, (std::map<std::string, std::string>{{"image_url", ""}}));
}

// The limit is exclusive: 600 s schedules nothing and 601 s does. Of 30, 900, 0 and 700 the 900 is
// taken, and zero or negative values count as no cooldown. The labels also become test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cooldowns, Reminder,
                         testing::Values(ReminderCase{"ExactlyTenMinutes", true, {600}, std::nullopt},
                                         ReminderCase{"OneSecondMore", true, {601}, 601},
                                         ReminderCase{"LongestOfSeveral", true, {30, 900, 0, 700}, 900},
                                         ReminderCase{"NoGuestOnACooldown", true, {0, -20}, std::nullopt},
                                         ReminderCase{"NoGuests", true, {}, std::nullopt},
                                         ReminderCase{"SwitchedOff", false, {5000}, std::nullopt}),
                         [](const testing::TestParamInfo<ReminderCase>& param) { return param.param.label; });

TEST(NotificationsManager, ARefusingDeviceIsAWarningOnly) {
    TestSupport::LogCapture capture;
    Guests guests;
    guests.cooldowns = {1200};
    Engine::ScriptedLocalNotifications device;
    // The device refuses the request. The call must still return normally, with the planned
    // reminder logged first and the refusal as a warning after it.
    device.refuse = true;
    NotificationsManager notifications;
    notifications.Initialise(guests, guests, device);

    notifications.CreateFutureNotifications();

    EXPECT_TRUE(device.scheduled.empty());
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Info, "Notification in 1200 seconds : Your Roostel needs you!"));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "Unable to set up notifications: "));
}

TEST(NotificationsManager, UnmappedKindsGiveZeroWithAnError) {
    TestSupport::LogCapture capture;
    NotificationsManager notifications;
    // Zero is a real id for WaterTree and also the answer for a kind without one, so the logged
    // error is what tells them apart. WaterTree is asked first, while the log is still empty of
    // that error.
    EXPECT_EQ(notifications.GetNotificationID(Notifications::WaterTree), 0);
    EXPECT_FALSE(capture.Contains(Engine::LogLevel::Error, "Notification Key does not exist"));
    EXPECT_EQ(notifications.GetNotificationID(Notifications::BirdReady), 0);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Notification Key does not exist"));
}

struct DeskCase {
    const char* label;
    Engine::RuntimePlatform platform;
    std::optional<std::string> appId; // none: not installed
    bool withConfig;
};
void PrintTo(const DeskCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

class SupportDesk : public testing::TestWithParam<DeskCase> {};

TEST_P(SupportDesk, InstallsPerPlatformAndOpensTheFaq) {
    const DeskCase& c = GetParam();
    Engine::ScriptedSupportDesk desk;
    Engine::ScriptedDeviceIdentity device;
    device.platform = c.platform;
    // The two app ids differ, so an install with the wrong platform's id is noticed.
    SupportDeskSettings settings{"0123456789abcdef0123456789abcdef", "roostel.desk.example", "android-id",
                                 "ios-id"};
    HelpshiftManager help;
    help.Initialise(desk, device, settings);

    help.OnStarted();

    if (!c.appId) {
        EXPECT_TRUE(desk.installs.empty());
    } else {
        ASSERT_EQ(desk.installs.size(), 1u);
        EXPECT_EQ(desk.installs[0].apiKey, settings.apiKey);
        EXPECT_EQ(desk.installs[0].domain, settings.domain);
        EXPECT_EQ(desk.installs[0].appId, *c.appId);
        // Android gets a configuration that is present but empty, the iPhone gets none at all; the
        // optional keeps these two apart.
        EXPECT_EQ(desk.installs[0].config.has_value(), c.withConfig);
        if (c.withConfig) {
            EXPECT_TRUE(desk.installs[0].config->empty());
        }
    }
    // Holds for the desktop case as well: the request is passed on and reported as successful even
    // though nothing was installed.
    EXPECT_TRUE(help.ShowHelpshift());
    ASSERT_EQ(desk.faqsShown.size(), 1u);
    EXPECT_TRUE(desk.faqsShown[0].empty());
}

// Android and iPhone each install with their own id, and the desktop, which has none, skips the
// installation.
INSTANTIATE_TEST_SUITE_P(
    Platforms, SupportDesk,
    testing::Values(DeskCase{"Android", Engine::RuntimePlatform::Android, "android-id", true},
                    DeskCase{"IPhone", Engine::RuntimePlatform::IPhone, "ios-id", false},
                    DeskCase{"Desktop", Engine::RuntimePlatform::Desktop, std::nullopt, false}),
    [](const testing::TestParamInfo<DeskCase>& param) { return param.param.label; });

} // namespace
