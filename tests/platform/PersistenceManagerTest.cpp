/*
 * Tests how the world is saved and loaded, to the server and to a local file, through
 * PersistenceManager and the periodic SaveLoopManager. Server replies are played by hand with
 * http->Answer, so a test decides what happens while a save is in flight; local saves finish
 * through the main-thread queue and need Await. The Fixture listens to both error events and keeps
 * the interrupted action, which a test passes back in to play a retry. Success is counted from the
 * log lines that a finished save writes. Upgrade, minimum-version and damaged-file cases check
 * that an old world is kept before it is replaced.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "WorldTestDoubles.h"
#include "engine/io/Files.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/RoutineHost.h"
#include "platform/SaveLoopManager.h"
#include "support/LogCapture.h"

namespace {

using namespace Tarnwick;
using namespace PlatformTests;
using Engine::LogLevel;

// A successful save reply. Its userGame id is what AccountID returns afterwards, "17".
constexpr const char* kSaved = R"({"errors":[],"userGame":{"id":17,"public":{"level":1}}})";

struct Fixture : AccountsFixture {
    TestSupport::LogCapture log;
    std::vector<std::string> loadErrors, saveErrors;
    // The completion that the failed load or save would have run. Passing it to LoadGame or
    // SaveGame repeats the operation without losing the caller's callback.
    std::function<void()> lastInterrupted;
    // Declared after the lists it fills, so on destruction the subscription ends before the lists
    // go.
    Engine::Subscription onLoad = persistence.OnErrorDuringLoad.SubscribeScoped(
        [this](const void*, const PersistenceErrorEventArgs<SavedWorld, TestPublic>& e) {
            loadErrors.push_back(Engine::Json::ToValue(e.GetUserData().errors).dump());
            lastInterrupted = e.InterruptedAction();
        });
    Engine::Subscription onSave = persistence.OnErrorDuringSave.SubscribeScoped(
        [this](const void*, const PersistenceErrorEventArgs<SavedWorld, TestPublic>& e) {
            saveErrors.push_back(std::to_string(e.GetUserData().StatusCode));
            lastInterrupted = e.InterruptedAction();
        });

    // Runs the main thread's replies until `done` holds, for at most five seconds.
    template <class Done> bool Await(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            // WaitForWork gives false when the deadline passes with no work; the condition is then
            // checked one last time.
            if (!Engine::MainThreadQueue::Main().WaitForWork(deadline)) return done();
            Engine::MainThreadQueue::Main().Drain();
        }
        return true;
    }
    bool AwaitSuccessLines(std::size_t n) {
        return Await([&] { return SuccessLines() >= n; });
    }

    std::size_t SuccessLines() const {
        std::size_t n = 0;
        for (const auto& m : log.Messages(LogLevel::Info))
            if (m.rfind("Saved Server Data at: ", 0) == 0) ++n;
        return n;
    }
};

TEST(PersistenceManager, SavesAskedForWhileOneIsInFlightBecomeExactlyOneMoreTakingTheWorldWhenSent) {
    Fixture f;
    f.LogInGuest();
    // An index into http->sent. Logging in sends requests of its own, so the test counts from here
    // instead of from zero.
    const std::size_t first = f.Sent();
    f.persistence.QueueSave();
    // The first save goes out at once. The four requests that follow collapse into a single queued
    // save.
    ASSERT_EQ(f.Sent(), first + 1);
    f.persistence.QueueSave();
    f.persistence.QueueSave();
    int pauseSaved = 0;
    f.persistence.SaveGame([&] { ++pauseSaved; }); // a pause save waits too
    f.persistence.QueueSave();
    EXPECT_EQ(f.Sent(), first + 1);
    EXPECT_TRUE(f.persistence.IsSaveQueued());

    f.world.world.Coins = 7; // the world changes after the first snapshot
    f.http->Answer(first, 200, kSaved);
    ASSERT_EQ(f.Sent(), first + 2);
    // The body is built when the request is sent and not when the save was queued, so the second
    // request holds the 7 coins set in between.
    EXPECT_NE(f.http->sent[first + 1].request.body.find(R"("Coins":7)"), std::string::npos);
    // SaveGame was called during the first save, whose snapshot was already taken, so its callback
    // has to wait for the reply to the second.
    EXPECT_EQ(pauseSaved, 0);
    EXPECT_TRUE(f.log.Contains(LogLevel::Info, "Previous Save Queued.  Re-triggering save"));

    f.http->Answer(first + 1, 200, kSaved);
    // No third request: five calls in all led to two saves.
    EXPECT_EQ(f.Sent(), first + 2);
    EXPECT_EQ(pauseSaved, 1);
    EXPECT_FALSE(f.persistence.IsSaving());
    EXPECT_FALSE(f.persistence.IsSaveQueued());
    EXPECT_EQ(f.SuccessLines(), 2u);
    ASSERT_TRUE(f.accounts.AccountInformation()->GameUserData);
    EXPECT_EQ(f.accounts.AccountID(), "17");
    for (std::size_t i = first; i < f.Sent(); ++i) {
        const auto& headers = f.http->sent[i].request.headers;
        EXPECT_NE(
            std::find(headers.begin(), headers.end(), std::pair<std::string, std::string>("save-seq", "0")),
            headers.end());
    }
}

TEST(PersistenceManager, ARefusedSaveIsReportedAndDoesNotWedgeTheQueue) {
    struct Case {
        long status;
        const char* body;
    };
    // A 200 with an empty error list is still refused when userGame carries the maintenance flag,
    // so neither the status nor the errors decide alone.
    for (const Case& c : {Case{200, R"({"errors":[],"userGame":{"maintenance":true}})"},
                          Case{200, R"({"errors":[24]})"}, Case{500, ""}}) {
        SCOPED_TRACE(c.body);
        Fixture f;
        f.LogInGuest();
        const std::size_t first = f.Sent();
        f.persistence.QueueSave();
        f.persistence.QueueSave();
        f.http->Answer(first, c.status, c.body);
        EXPECT_EQ(f.saveErrors.size(), 1u);
        EXPECT_EQ(f.SuccessLines(), 0u);
        // A refusal must release the in-flight state as a success does; otherwise the queued save
        // would wait forever.
        ASSERT_EQ(f.Sent(), first + 2); // the queued save goes on
        f.http->Answer(first + 1, 200, kSaved);
        EXPECT_EQ(f.SuccessLines(), 1u);
        EXPECT_FALSE(f.persistence.IsSaving());

        // The error policy's retry passes the interrupted completion back in.
        ASSERT_TRUE(f.lastInterrupted);
        // The interrupted save came from QueueSave, which took no callback, yet the event still
        // hands over something callable for the retry.
        f.persistence.SaveGame(f.lastInterrupted);
        f.http->Answer(first + 2, 200, kSaved);
        EXPECT_EQ(f.SuccessLines(), 2u);
    }
}

TEST(PersistenceManager, ClearingTheQueueDuringASaveLetsItsReplyFindNothingQueued) {
    Fixture f;
    f.LogInGuest();
    const std::size_t first = f.Sent();
    f.persistence.QueueSave();
    f.persistence.QueueSave();
    f.persistence.ClearSaveQueue();
    // Clearing also forgets the save in flight, so this call sends a second request while the
    // first is still unanswered.
    f.persistence.QueueSave(); // a new save may start at once
    ASSERT_EQ(f.Sent(), first + 2);
    // Each reply has to be matched to its own save. If the late one cleared the saving state, a
    // further save could start alongside the one still under way.
    f.http->Answer(first, 200, kSaved); // the old reply leaves the new save in flight
    EXPECT_TRUE(f.persistence.IsSaving());
    EXPECT_EQ(f.Sent(), first + 2);
    f.http->Answer(first + 1, 200, kSaved);
    EXPECT_FALSE(f.persistence.IsSaving());
    // Both replies were successes and both are logged, the forgotten one included.
    EXPECT_EQ(f.SuccessLines(), 2u);
}

TEST(SaveLoopManager, TheFirstSaveComesOnePeriodAfterTheStartAndARestartCountsAgain) {
    // The frame loop is shared by the whole process. It is reset here and again after the inner
    // block has destroyed the loop, the host and the fixture.
    Engine::FrameLoop::Reset();
    {
        Fixture f;
        f.settings.SaveLocally = true;
        Engine::RoutineHost host;
        SaveLoopManager<SavedWorld, TestPublic> loop;
        loop.Initialize(f.persistence, host);
        loop.StartSaveLoop(30.0f);
        Engine::FrameLoop::RunFrame(20.0f);
        loop.StartSaveLoop(30.0f); // restarted: the period begins again
        // 20 + 29.5 = 49.5 seconds have passed since the first start, but 29.5 since the restart,
        // so no save is due. The next half second completes the 30.
        Engine::FrameLoop::RunFrame(29.5f);
        EXPECT_EQ(f.SuccessLines(), 0u);
        Engine::FrameLoop::RunFrame(0.5f);
        EXPECT_TRUE(f.AwaitSuccessLines(1));
        EXPECT_TRUE(f.log.Contains(LogLevel::Info, "Save Initiated"));
        EXPECT_TRUE(Engine::Files::Exists(f.persistence.SavePath()));
        loop.StopSaveLoop();
        // Two full periods pass after the stop without another save.
        Engine::FrameLoop::RunFrame(60.0f);
        EXPECT_EQ(f.SuccessLines(), 1u);
        EXPECT_FALSE(loop.IsRunning());
    }
    Engine::FrameLoop::Reset();
}

TEST(PersistenceManager, OldSavesClimbTheRegisteredUpgradeChain) {
    struct Case {
        std::int64_t loaded;
        std::int64_t minimum;
        std::int64_t freshVersion;
        std::vector<int> ran; // versions of the actions that ran
        bool replaced;        // a fresh world marked as a new save
    };
    // Version 2 runs the action for 3; version 1 runs 2 and then 3; version 3 runs none. With a
    // minimum of 3, a version 2 world is replaced by a fresh one. If that fresh world starts at
    // version 1 it climbs the same chain, so 2 and 3 run on it.
    const Case cases[] = {
        {2, 1, 3, {3}, false}, {1, 1, 3, {2, 3}, false}, {3, 1, 3, {}, false},
        {2, 3, 3, {}, true},   {2, 3, 1, {2, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loaded " << c.loaded << ", minimum " << c.minimum);
        Fixture f;
        f.settings.SaveLocally = true;
        f.settings.MINIMUM_SAVE_VERSION = c.minimum;
        f.world.freshVersion = c.freshVersion;
        std::vector<int> ran;
        // Registered in descending order on purpose of the check: the actions must still run by
        // ascending version.
        f.persistence.AddUpgradeSaveFunction([&] { ran.push_back(3); }, 3);
        f.persistence.AddUpgradeSaveFunction([&] { ran.push_back(2); }, 2);
        SavedWorld old;
        old.Name = "old";
        old.SaveVersion = c.loaded;
        ASSERT_TRUE(Engine::Files::WriteTextAtomic(f.persistence.SavePath(), Engine::Json::ToJson(old)));
        int loaded = 0;
        f.persistence.LoadGame([&] { ++loaded; });
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(f.world.world.SaveVersion, 3);
        EXPECT_EQ(f.world.world.Name, c.replaced ? "fresh" : "old");
        EXPECT_EQ(f.world.world.IsNewSave, c.replaced);
        // A replaced world's file is kept before the new world can be saved over it.
        auto aside = f.persistence.SavePath();
        // The path's += appends text without a separator, giving a sibling file with .bad-1 after
        // the full name.
        aside += ".bad-1";
        EXPECT_EQ(Engine::Files::ReadText(aside),
                  c.replaced ? std::optional(Engine::Json::ToJson(old)) : std::nullopt);
        // The old file is moved, not copied: after a replacement the normal path is empty until
        // the next save.
        EXPECT_EQ(Engine::Files::Exists(f.persistence.SavePath()), !c.replaced);
    }
    Fixture f;
    f.persistence.AddUpgradeSaveFunction([] {}, 3);
    try {
        // One action per version. A second one throws instead of silently replacing the first.
        f.persistence.AddUpgradeSaveFunction([] {}, 3);
        FAIL() << "a second action for one version was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Upgrade save action already defined for version 3");
    }
}

TEST(PersistenceManager, LocalSavesWriteTheFileAndAnUnreadableOneIsKeptAsideNotBlockingSaves) {
    Fixture f;
    f.settings.SaveLocally = true;
    int loaded = 0;
    // A missing file is a normal first start: the completion runs and no error is raised.
    f.persistence.LoadGame([&] { ++loaded; });
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(f.log.Contains(
        LogLevel::Info, "WorldInstance.json data file doesn't exist: " + f.persistence.SavePath().string() +
                            ". Creating empty world data."));
    f.persistence.QueueSave();
    EXPECT_TRUE(f.AwaitSuccessLines(1));
    EXPECT_TRUE(f.log.Contains(LogLevel::Info, "Saved state to " + f.persistence.SavePath().string()));

    ASSERT_TRUE(Engine::Files::WriteTextAtomic(f.persistence.SavePath(), "not json"));
    f.world.world.Name = "in memory";
    f.persistence.LoadGame([&] { ++loaded; });
    // The count stays at 1: an unreadable file raises the load error and holds back the
    // completion, although the file has been set aside and the world is fresh already.
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(f.loadErrors.size(), 1u);
    EXPECT_FALSE(Engine::Files::Exists(f.persistence.SavePath()));
    auto aside = f.persistence.SavePath();
    aside += ".bad-1";
    EXPECT_EQ(Engine::Files::ReadText(aside), "not json");
    EXPECT_EQ(f.world.world.Name, "fresh");
    ASSERT_TRUE(f.lastInterrupted);
    // The damaged file no longer stands at the save path, so the retry takes the missing-file
    // route and completes.
    f.persistence.LoadGame(f.lastInterrupted); // the retry starts the fresh world
    EXPECT_EQ(loaded, 2);
    f.persistence.QueueSave();
    EXPECT_TRUE(f.AwaitSuccessLines(2));
    EXPECT_TRUE(Engine::Files::Exists(f.persistence.SavePath()));

    // A refused local save is an error, with no success line and the file left alone.
    f.world.dataValid = false;
    f.persistence.QueueSave();
    // Checked without Await, because the refusal is reported before QueueSave returns.
    EXPECT_EQ(f.SuccessLines(), 2u);
    EXPECT_EQ(f.saveErrors.size(), 1u);
    EXPECT_TRUE(f.log.Contains(LogLevel::Warning, "Data invalid, save disabled!"));
}

TEST(PersistenceManager, ServerLoadsReadTheWorldOrReportWhyNot) {
    struct Case {
        const char* name;
        long status;
        const char* body;
        bool loads;
        bool savedHere = false; // the account record says this installation saved the world
    };
    // An account with no world, whose equal created_on and updated_on mark it as new. It appears
    // in two cases below and the savedHere flag decides between them: a new game normally, an
    // error if this installation has saved before.
    const char* newAccount =
        R"({"errors":[],"user":{},"userGame":{"id":18,"created_on":5,"updated_on":5,"public":{"level":0}}})";
    // The last case also lacks a world, but updated_on 9 is later than created_on 5, so a save
    // once existed and starting afresh would hide its loss. The maintenance and reset cases are
    // refused although they carry a world bucket.
    const Case cases[] = {
        {"world", 200,
         R"({"errors":[],"user":{},"userGame":{"id":17,"created_on":5,"updated_on":9,"public":{"level":2}},"userGameBucket":{"Name":"Nest","Coins":4,"SaveVersion":3}})",
         true},
        {"new game", 200,
         R"({"errors":[],"user":{},"userGame":{"id":18,"created_on":5,"updated_on":5,"public":null}})", true},
        {"new game with default public data", 200, newAccount, true},
        {"saved from here, no world", 200, newAccount, false, true},
        {"saved from here, world", 200,
         R"({"errors":[],"user":{},"userGame":{"id":17,"created_on":5,"updated_on":5},"userGameBucket":{"Name":"Nest"}})",
         true, true},
        {"errors", 200, R"({"errors":[23]})", false},
        {"status", 503, "", false},
        {"user maintenance", 200, R"({"errors":[],"user":{"maintenance":true},"userGameBucket":{}})", false},
        {"reset flag", 200, R"({"errors":[],"userGame":{"reset":true},"userGameBucket":{}})", false},
        {"saved before, no world", 200,
         R"({"errors":[],"userGame":{"id":17,"created_on":5,"updated_on":9,"public":{"level":2}}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // LogInGuest returns the account record, so the flag is set on the very account that
        // LoadGame consults.
        f.LogInGuest()->WorldSavedHere = c.savedHere;
        f.world.world.Name = "in memory";
        int loaded = 0;
        f.persistence.LoadGame([&] { ++loaded; });
        f.http->Answer(f.Sent() - 1, c.status, c.body);
        EXPECT_EQ(loaded, c.loads ? 1 : 0);
        EXPECT_EQ(f.loadErrors.size(), c.loads ? 0u : 1u);
        if (c.loads) {
            EXPECT_NE(f.world.world.Name, "in memory");
            EXPECT_TRUE(f.accounts.AccountInformation()->GameUserData);
            EXPECT_TRUE(f.log.Contains(LogLevel::Info, "Account ID = " + f.accounts.AccountID()));
        } else {
            // A failed server load leaves the world in memory and the account id untouched, unlike
            // the unreadable local file, which gives way to a fresh world.
            EXPECT_EQ(f.world.world.Name, "in memory");
            EXPECT_EQ(f.accounts.AccountID(), "");
        }
    }
}

TEST(PersistenceManager, AServerWorldBelowTheMinimumIsKeptInTheDataFolderBeforeItIsReplaced) {
    Fixture f;
    f.LogInGuest();
    f.settings.MINIMUM_SAVE_VERSION = 3;
    // Version 1 lies below the minimum of 3 set above, so this world will be replaced; the 777
    // coins make it recognisable in the kept copy.
    const std::string world = R"({"Name":"Nest","Coins":777,"SaveVersion":1})";
    int loaded = 0;
    f.persistence.LoadGame([&] { ++loaded; });
    f.http->Answer(
        f.Sent() - 1, 200,
        R"({"errors":[],"user":{},"userGame":{"id":17,"created_on":5,"updated_on":9},"userGameBucket":)" +
            world + "}");
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(f.world.world.Name, "fresh");
    // The server's world has no local file to move, so its content is written out under a name of
    // its own, apart from the local save's.
    auto aside = Engine::AppFolders::PersistentDataPath() / "ServerWorldInstance.json.bad-1";
    const auto kept = Engine::Files::ReadText(aside);
    ASSERT_TRUE(kept);
    // Searches for the coin value instead of comparing whole texts, so the copy may be formatted
    // differently from the reply.
    EXPECT_NE(kept->find("777"), std::string::npos);
}

} // namespace
