/*
 * Checks how game events travel from AnalyticsManager to an analytics service that becomes ready
 * later, often on another thread. Events sent before the service answers wait in a bounded queue,
 * and an Available answer passes them on in order ahead of newer ones. Most tests use a scripted
 * service, so they decide when the answer comes and can read back what was logged. The last test
 * runs the desktop service on its own worker and reads the file it writes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/services/AnalyticsManager.h"
#include "engine/device/DesktopAnalyticsService.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using namespace Quillmere;
using Engine::AnalyticsDependencyStatus;
using Engine::AnalyticsParameter;
using Params = std::vector<AnalyticsParameter>;

// The capture is declared first, so it is listening while the other members are built and is
// destroyed after them. The service comes before the manager that is initialised with it, and so
// outlives it.
struct Fixture {
    TestSupport::LogCapture capture;
    Engine::ScriptedAnalyticsService service;
    AnalyticsManager analytics;

    Fixture() { analytics.Initialize(service); }
    // The answer is given on another thread, but the join means it has been fully handled on
    // return. Tests that call this can check the log without waiting.
    void ReadyOnWorker() {
        std::thread worker([this] { service.Answer(AnalyticsDependencyStatus::Available); });
        worker.join();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : service.LoggedEvents())
            names.push_back(event.name);
        return names;
    }
};

TEST(AnalyticsManager, EventsQueuedBeforeReadinessArriveInOrderBeforeLaterOnes) {
    Fixture f;
    f.analytics.SendOpenGameEvent();
    f.analytics.SendOpenMenuEvent("Login");
    EXPECT_TRUE(f.service.LoggedEvents().empty());
    // Queueing an event also leaves a warning with the event's name, so events sent too early can
    // be seen in the log.
    EXPECT_TRUE(f.capture.Contains(Engine::LogLevel::Warning, "Analytic(AppOpen)"));

    f.ReadyOnWorker();
    f.analytics.SendGameLoadedEvent();

    EXPECT_EQ(f.Names(), (std::vector<std::string>{"AppOpen", "OpenMenu", "GameLoaded"}));
}

struct NameCase {
    const char* label;
    std::function<void(AnalyticsManager&)> send;
    bool firstSession;
    std::string name;
    Params parameters;
};
// GoogleTest finds this overload by the argument's type and prints the label when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const NameCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

class AnalyticsNames : public testing::TestWithParam<NameCase> {};

TEST_P(AnalyticsNames, NameAndParametersAsSent) {
    const NameCase& c = GetParam();
    Fixture f;
    f.ReadyOnWorker();
    // The flag is set before sending, because it affects both the event's name and its
    // FirstSession parameter.
    if (c.firstSession) f.analytics.SetFirstSession();
    c.send(f.analytics);
    auto logged = f.service.LoggedEvents();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].name, c.name);
    // The parameters are compared as a list, so their order and their integer or string type count
    // as well as their values.
    EXPECT_EQ(logged[0].parameters, c.parameters);
}

// In a first session the name gains the prefix FirstSession_, except for AppOpen. The tutorial
// event then also carries its step in the name: the prefix, TutorialStep, an underscore and _U012
// give two underscores in a row. Flags are sent as the integers 0 and 1. The labels become test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsNames,
    testing::Values(
        NameCase{
            "AppOpenNeverPrefixed", [](AnalyticsManager& a) { a.SendOpenGameEvent(); }, true, "AppOpen", {}},
        NameCase{"OpenMenu",
                 [](AnalyticsManager& a) { a.SendOpenMenuEvent("Login"); },
                 false,
                 "OpenMenu",
                 {{"MenuID", std::string("Login")}, {"FirstSession", std::int64_t{0}}}},
        NameCase{"OpenMenuFirstSession",
                 [](AnalyticsManager& a) { a.SendOpenMenuEvent("Login"); },
                 true,
                 "FirstSession_OpenMenu",
                 {{"MenuID", std::string("Login")}, {"FirstSession", std::int64_t{1}}}},
        NameCase{"TutorialStep",
                 [](AnalyticsManager& a) { a.SendTutorialStepEvent("_U012"); },
                 false,
                 "TutorialStep",
                 {{"TutorialStep", std::string("_U012")}}},
        NameCase{"TutorialStepFirstSession",
                 [](AnalyticsManager& a) { a.SendTutorialStepEvent("_U012"); },
                 true,
                 "FirstSession_TutorialStep__U012",
                 {{"TutorialStep", std::string("_U012")}}},
        NameCase{"LoginUsesTheServiceName",
                 [](AnalyticsManager& a) { a.SendLoginEvent(); },
                 true,
                 "FirstSession_login",
                 {{"FirstSession", std::int64_t{1}}}},
        NameCase{"BirdHappynessStep",
                 [](AnalyticsManager& a) { a.SendBirdHappynessStepEvent("_B004", 2, false); },
                 false,
                 "BirdHappynessStep",
                 {{"BirdID", std::string("_B004")},
                  {"Step", std::int64_t{2}},
                  {"Success", std::int64_t{0}},
                  {"FirstSession", std::int64_t{0}}}},
        NameCase{"BuyAd",
                 [](AnalyticsManager& a) { a.SendBuyAdEvent("_A002", 40, 3); },
                 false,
                 "BuyAd",
                 {{"AdId", std::string("_A002")},
                  {"CurrencyRemaining", std::int64_t{40}},
                  {"BirdsSummoned", std::int64_t{3}},
                  {"FirstSession", std::int64_t{0}}}}),
    [](const testing::TestParamInfo<NameCase>& param) { return param.param.label; });

TEST(AnalyticsManager, NeverReadyKeepsABoundedQueueAndWarnsOnce) {
    Fixture f;
    f.service.Answer(AnalyticsDependencyStatus::UnavailableOther);
    EXPECT_TRUE(f.capture.Contains(Engine::LogLevel::Error, "UnavailableOther"));
    // This goes five events past the limit, so a warning for each dropped event would be counted
    // more than once below.
    for (std::size_t i = 0; i < AnalyticsManager::MaxQueuedEvents + 5; ++i)
        f.analytics.SendOpenMenuEvent("menu" + std::to_string(i));
    EXPECT_TRUE(f.service.LoggedEvents().empty());
    int dropWarnings = 0;
    for (const std::string& line : f.capture.Messages(Engine::LogLevel::Warning))
        if (line.find("being dropped") != std::string::npos) ++dropWarnings;
    EXPECT_EQ(dropWarnings, 1);
    EXPECT_FALSE(f.analytics.IsReady());
}

TEST(AnalyticsManager, OverflowKeepsTheNewestEvents) {
    Fixture f;
    for (std::size_t i = 0; i < AnalyticsManager::MaxQueuedEvents + 2; ++i)
        f.analytics.SendOpenMenuEvent("menu" + std::to_string(i));
    f.ReadyOnWorker();
    auto logged = f.service.LoggedEvents();
    ASSERT_EQ(logged.size(), AnalyticsManager::MaxQueuedEvents);
    // Two events too many push out the two oldest, menu0 and menu1, so the first one delivered is
    // menu2.
    EXPECT_EQ(std::get<std::string>(logged.front().parameters[0].value), "menu2");
}

// The sends race with the draining on purpose, so a late event may be queued or logged directly,
// and the result must be the same. If the worker starts last, all 200 events are queued at once,
// so the test also needs MaxQueuedEvents to be at least 200.
TEST(AnalyticsManager, SendingWhileTheWorkerDrainsLosesAndRepeatsNothing) {
    Fixture f;
    for (int i = 0; i < 100; ++i)
        f.analytics.SendOpenMenuEvent("early");
    std::thread worker([&] { f.service.Answer(AnalyticsDependencyStatus::Available); });
    for (int i = 0; i < 100; ++i)
        f.analytics.SendOpenMenuEvent("late");
    worker.join();
    auto logged = f.service.LoggedEvents();
    ASSERT_EQ(logged.size(), 200u);
    bool seenLate = false;
    for (const auto& event : logged) {
        const bool late = std::get<std::string>(event.parameters[0].value) == "late";
        // Once a late event has been seen, seenLate stays true, so an early one anywhere after it
        // fails.
        EXPECT_FALSE(seenLate && !late) << "an early event arrived after a later one";
        seenLate = seenLate || late;
    }
}

TEST(DesktopAnalyticsService, WritesOneJsonLinePerEventOnceReadyOnItsWorker) {
    TestSupport::LogCapture capture;
    TestSupport::TempDir dir;
    const auto file = dir.Path() / "analytics.jsonl";
    {
        // The inner block destroys the manager and then the service before the file is opened for
        // reading, so the test does not read while the service is still alive.
        Engine::DesktopAnalyticsService service(file);
        AnalyticsManager analytics;
        analytics.Initialize(service);
        analytics.SendOpenGameEvent();
        analytics.SendHurryEvent("_S001", 12);
        // The wait has a limit, so a service that never becomes ready fails the assertion below
        // instead of hanging the test run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!analytics.IsReady() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(analytics.IsReady());
    }

    std::ifstream in(file);
    std::string first, second;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    // An event without parameters still writes an empty object, and in the second line numbers
    // stay unquoted while strings are quoted.
    EXPECT_EQ(first, R"({"event":"AppOpen","parameters":{}})");
    EXPECT_EQ(
        second,
        R"({"event":"Hurry","parameters":{"EntityID":"_S001","CurrencyRemaining":12,"FirstSession":0}})");
}

} // namespace
