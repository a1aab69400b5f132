/*
 * Follows a fault from the log to the server: LogHandlerManager keeps the latest log lines, and
 * ErrorHandlerManager joins them with the world, the build and the device model into a JSON report
 * sent over HTTP. The first tests use the buffer alone, while the later ones go through
 * ReportFixture, which connects both parts and lets the sent request be read back. The buffer has
 * to be initialised before the lines of interest are logged, because that is when it starts to
 * listen.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ServiceFixtures.h"
#include "core/services/ErrorHandlerManager.h"
#include "core/services/LogHandlerManager.h"
#include "engine/base/Log.h"
#include "engine/device/ScriptedAppVersion.h"
#include "engine/io/JsonRecord.h"
#include "support/LogCapture.h"

namespace {

using namespace Quillmere;
using CoreServiceTests::kToken;

TEST(LogHandlerManager, KeepsTheLastTenMessagesOldestFirst) {
    TestSupport::LogCapture capture;
    LogHandlerManager buffer;
    buffer.Initialize();
    EXPECT_EQ(buffer.GetLogs(), "");
    for (int i = 1; i <= 12; ++i)
        Engine::Log::Info("message " + std::to_string(i));

    std::string expected;
    // Twelve messages go into ten places, so 1 and 2 drop out and 3 to 12 remain.
    for (int i = 3; i <= 12; ++i)
        expected += "message " + std::to_string(i) + "\n";
    EXPECT_EQ(buffer.GetLogs(), expected);
}

TEST(LogHandlerManager, RegistersOnceAndStopsListeningOnTeardown) {
    TestSupport::LogCapture capture;
    LogHandlerManager buffer;
    buffer.Initialize();
    buffer.ListenForLogs(); // a second registration would double every line
    Engine::Log::Info("once");
    EXPECT_EQ(buffer.GetLogs(), "once\n");
    buffer.StopListening(); // what teardown runs
    Engine::Log::Info("after teardown");
    // Lines already held survive the end of listening; new ones no longer arrive.
    EXPECT_EQ(buffer.GetLogs(), "once\n");
}

TEST(LogHandlerManager, TakesMessagesFromWorkerThreads) {
    TestSupport::LogCapture capture;
    LogHandlerManager buffer;
    buffer.Initialize();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([] {
            for (int i = 0; i < 200; ++i)
                Engine::Log::Info("worker line");
        });
    // All writers must have ended before the buffer is read. Of the 4 x 200 = 800 lines ten
    // remain, and as they are all alike the result doesn't depend on how the threads took turns.
    for (auto& writer : writers)
        writer.join();

    const std::string logs = buffer.GetLogs();
    std::string expected;
    for (int i = 0; i < 10; ++i)
        expected += "worker line\n";
    EXPECT_EQ(logs, expected);
}

// Created inside each test, with the constructor doing the wiring. The reporter is declared last,
// so it is destroyed before the buffer, version and world that it was given.
struct ReportFixture : CoreServiceTests::PlatformFixture {
    TestSupport::LogCapture capture;
    CoreServiceTests::TestWorldHolder world;
    LogHandlerManager buffer;
    Engine::ScriptedAppVersion version;
    ErrorHandlerManager reporter;

    ReportFixture() {
        buffer.Initialize();
        version.version = "1.4.2";
        device.model = "Pixel Test";
        reporter.Initialise(world, server, buffer, version, device);
    }
};

TEST(ErrorHandlerManager, SendsTheReportWithTheBufferedLinesAndTheWorld) {
    ReportFixture f;
    f.LogIn();
    // Changed after the reporter was initialised; the report must show the world as it is when the
    // fault is logged.
    f.world.world.PlayerInstance.Level = 7;
    Engine::Log::Info("before the fault");

    f.reporter.ManualLogError("Two nests in slot _T003", "TreeSlot::Check");

    ASSERT_EQ(f.http->sent.size(), 2u); // the login, then the report
    const Engine::HttpRequest& sent = f.http->Last();
    EXPECT_NE(sent.url.find("/roostel/api/"), std::string::npos);
    auto report = Engine::Json::FromJson<Tarnwick::ErrorLog>(sent.body);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->code, 0);
    EXPECT_EQ(report->version, 0);
    EXPECT_EQ(report->msg, "ERROR: Two nests in slot _T003");
    EXPECT_EQ(report->trace, "TreeSlot::Check");
    // The reporter's own announcement is the last line, so it is logged before the buffer is read.
    // The exact match also shows that logging in adds no line.
    EXPECT_EQ(report->console, "before the fault\nLogging error to server: Two nests in slot _T003\n");
    EXPECT_EQ(report->userdata, Engine::Json::ToJson(f.world.world));
    EXPECT_EQ(report->build, "1.4.2");
    EXPECT_FALSE(report->android);
    EXPECT_EQ(report->model, "Pixel Test");
    EXPECT_EQ(report->hacks_version, "");
}

TEST(ErrorHandlerManager, NeverCarriesTheAccessToken) {
    ReportFixture f;
    f.LogIn();
    Engine::Log::Info(std::string("a careless line with ") + kToken);

    f.reporter.ManualLogError("fault", "trace");

    const std::string body = f.http->Last().body;
    // The whole body is searched, not just the console field, so the token can't come through in
    // the world data either.
    EXPECT_EQ(body.find(kToken), std::string::npos);
    auto report = Engine::Json::FromJson<Tarnwick::ErrorLog>(body);
    ASSERT_TRUE(report);
    // Just the token is replaced; the rest of the line stays readable in the report.
    EXPECT_NE(report->console.find("a careless line with [hidden]"), std::string::npos);
}

TEST(ErrorHandlerManager, SendsWithoutLoginCredentials) {
    ReportFixture f; // not logged in: the report still goes, without credentials
    f.reporter.ManualLogError("early fault", "");
    // One request and no login before it: a fault during start-up is reported at once and doesn't
    // wait for a session.
    ASSERT_EQ(f.http->sent.size(), 1u);
    for (const auto& [name, value] : f.http->Last().headers)
        EXPECT_NE(name, "Authorization");
}

} // namespace
