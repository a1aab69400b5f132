/*
 * Tests the device and time helpers against scripted language, network, version and screen values.
 * Each test sets fields on the doubles, calls the device manager and compares the answer, and
 * where a request is sent the test answers it by index. The time tests use static functions whose
 * clock is shared by the whole process, so a test that replaces the clock must put it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "PlatformTestDoubles.h"
#include "engine/device/ScriptedAppVersion.h"
#include "engine/device/ScriptedDeviceLanguage.h"
#include "engine/device/ScriptedNetworkReachability.h"
#include "engine/device/ScriptedSafeArea.h"
#include "platform/DateTimeManager.h"
#include "platform/DeviceManager.h"
#include "support/LogCapture.h"

namespace {

using namespace Tarnwick;
using Engine::SystemLanguage;

// The doubles come before the device manager, which is given their addresses when it is built and
// is destroyed before them. The HTTP client is shared, so a test can answer what the manager sent.
struct Fixture {
    std::shared_ptr<PlatformTests::RecordingHttpClient> http =
        std::make_shared<PlatformTests::RecordingHttpClient>();
    PlatformTests::TestGlobalSettings global;
    Engine::ScriptedDeviceLanguage language;
    Engine::ScriptedNetworkReachability reachability;
    Engine::ScriptedAppVersion version;
    Engine::ScriptedSafeArea safeArea;
    DeviceManager device{
        global, "https://platform.example", {http, &language, &reachability, &version, &safeArea}};
};

} // namespace

TEST(DeviceManager, LanguageCodesFollowTheOverride) {
    struct Case {
        SystemLanguage language;
        const char* code;
    };
    // Hebrew and Indonesian use the older codes iw and in. Chinese and a value outside the list
    // fall back to upper-case EN, while Unknown gives lower-case en, so the letter case matters to
    // this comparison.
    const Case cases[] = {{SystemLanguage::Afrikaans, "af"},
                          {SystemLanguage::Belarusian, "by"},
                          {SystemLanguage::Hebrew, "iw"},
                          {SystemLanguage::Indonesian, "in"},
                          {SystemLanguage::Vietnamese, "vi"},
                          {SystemLanguage::ChineseSimplified, "EN"},
                          {SystemLanguage::ChineseTraditional, "EN"},
                          {SystemLanguage::Unknown, "en"},
                          {static_cast<SystemLanguage>(43), "EN"}};
    for (const Case& c : cases) {
        Fixture f;
        f.language.language = c.language;
        EXPECT_EQ(f.device.GetCurrentLanguageCode(), c.code) << static_cast<int>(c.language);
    }
    Fixture f;
    f.language.language = SystemLanguage::German;
    // Setting the language in the global settings has no effect until the override is switched on;
    // up to then the device language wins.
    f.global.language = SystemLanguage::French;
    EXPECT_EQ(f.device.GetCurrentLanguage(), SystemLanguage::German);
    f.global.SetOverrideLanguage(true);
    EXPECT_EQ(f.device.GetCurrentLanguageCode(), "fr");
}

TEST(DeviceManager, AConnectionCheckAnswersEveryCaller) {
    TestSupport::LogCapture log;
    Fixture f;
    std::vector<bool> answers;
    f.device.CheckInternetAvailable([&](bool ok) { answers.push_back(ok); });
    f.device.CheckInternetAvailable([&](bool ok) { answers.push_back(ok); }); // joins the running check
    // The second caller sent no request of its own and is answered by the first one's reply.
    ASSERT_EQ(f.http->sent.size(), 1u);
    EXPECT_EQ(f.http->Last().url, "https://platform.example");
    f.http->Answer(0, 200, "{}");
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "CheckInternetAvailable returned with status: 200 (Success) at "));

    // A check started from an answer runs anew.
    answers.clear();
    // The inner check begins while the outer answer is being delivered. It must not join the check
    // that is just ending, or it would wait for a reply that has already come.
    f.device.CheckInternetAvailable([&](bool ok) {
        answers.push_back(ok);
        f.device.CheckInternetAvailable([&](bool again) { answers.push_back(again); });
    });
    f.http->Answer(1, 503, "");
    // Requests 0 and 1 belong to the two outer checks, and 2 to the inner one.
    ASSERT_EQ(f.http->sent.size(), 3u);
    f.http->Fail(2);
    // A 503 reply and a request that fails outright both count as no connection.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST(DeviceManager, WithoutANetworkTheCheckAnswersFalseWithoutARequest) {
    TestSupport::LogCapture log;
    Fixture f;
    f.reachability.reachable = false;
    int answered = 0;
    // The answer comes before the call returns, so the count can be checked straight away.
    f.device.CheckInternetAvailable([&](bool ok) {
        EXPECT_FALSE(ok);
        ++answered;
    });
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(f.http->sent.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "CheckInternetAvailable - Internet connection appears to be turned off"));
}

TEST(DeviceManager, ScreenShapeAndSafeArea) {
    TestSupport::LogCapture log;
    Fixture f;
    // 2100 / 1000 is a ratio of 2.1, which counts as tall. The later 2000 / 1000 is exactly 2.0
    // and does not, so the limit lies between them.
    f.safeArea.screen = {1000.0f, 2100.0f};
    f.safeArea.safeArea = {0.0f, 80.0f, 1000.0f, 1960.0f};
    EXPECT_TRUE(f.device.IsTallScreen());
    EXPECT_EQ(f.device.ScreenSafeArea().y, 80.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Safe area: (x:0, y:80, width:1000, height:1960)"));
    f.safeArea.screen = {1000.0f, 2000.0f};
    EXPECT_FALSE(f.device.IsTallScreen());
    EXPECT_FALSE(f.device.IsiPhoneX());
}

TEST(DateTimeManager, StampsAndDurationTexts) {
    using namespace std::chrono;
    DateTimeManager::SetUtcClock([] { return system_clock::time_point(milliseconds(1900)); });
    // 1900 milliseconds give 1 because part seconds are cut off, not rounded.
    EXPECT_EQ(DateTimeManager::GetUnixTimeStampNow(), 1);
    // Takes the fixed clock away again, so later tests do not inherit it.
    DateTimeManager::SetUtcClock(nullptr);
    EXPECT_EQ(DateTimeManager::GetDateTimeFromUnixTimestamp(86400).time_since_epoch(), seconds(86400));

    const seconds dayAndABit = days(1) + hours(2) + minutes(3) + seconds(4);
    // The flag adds the seconds. Without it the text ends at the minutes.
    EXPECT_EQ(DateTimeManager::GetTimeString(dayAndABit, true), "1:02:03:04");
    EXPECT_EQ(DateTimeManager::GetTimeString(dayAndABit, false), "1:02:03");
    // With no full day the day field is left out, and the hours are padded to two digits.
    EXPECT_EQ(DateTimeManager::GetTimeString(minutes(45), false), "00:45");
    // 26 hours carry over into 1 day and 2 hours.
    EXPECT_EQ(DateTimeManager::GetTimeString(hours(26), false), "1:02:00");
    EXPECT_EQ(DateTimeManager::GetEventCountdownTimeString(hours(5) + minutes(7) + seconds(9)), "05:07:09");
    // From a full day on, the countdown gives only a word, singular for one day and plural for
    // three.
    EXPECT_EQ(DateTimeManager::GetEventCountdownTimeString(days(1)), "DAY");
    EXPECT_EQ(DateTimeManager::GetEventCountdownTimeString(days(3)), "DAYS");
    // Parts that are zero are skipped, here the minutes, and nothing separates the rest. A zero
    // duration therefore gives an empty text.
    EXPECT_EQ(DateTimeManager::GetFriendlyTimeString(hours(2) + seconds(5), true), "Hours: 2Seconds: 5");
    EXPECT_EQ(DateTimeManager::GetFriendlyTimeString(seconds(0), true), "");
}
