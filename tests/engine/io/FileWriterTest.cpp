/*
 * Checks a writer that saves files on its own thread and reports each result through a queue that
 * the test drains. The function that flushes files is replaced by a gate, which can hold the
 * writer inside a flush, make the flush fail, and count flushes. A test closes the gate, asks for
 * one write, waits until the writer is inside it, and queues more jobs behind it; opening the gate
 * then lets them run in a known situation. The gate is one shared object, so the fixture puts it
 * and the real flush back after each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/FileWriter.h"
#include "engine/io/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Engine::Files;
using Engine::FileWriter;

namespace {

// Bounds the waits on the gate and the queue, so a broken writer makes a test fail instead of
// hanging it.
constexpr auto kPatience = std::chrono::seconds(5);

// Holds the writer in its first flush of a file until opened, and counts the files it flushes: a test
// queues writes behind one that has begun. A flush seam is a plain function, so this state is shared;
// the test resets it and restores the seam.
struct Gate {
    // Guards the fields below, which the writer's thread and the test both use.
    std::mutex mutex;
    std::condition_variable changed;
    bool open = true;
    bool entered = false;
    bool fail = false;
    int fileFlushes = 0;

    static Gate& Instance() {
        static Gate gate;
        return gate;
    }
    static int Sync(int descriptor) {
        struct stat status {};
        // Flushes of folders pass straight through: they are neither held nor counted, so
        // fileFlushes stands for files alone.
        if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) return 0;
        Gate& gate = Instance();
        std::unique_lock lock(gate.mutex);
        ++gate.fileFlushes;
        gate.entered = true;
        // The test and the writer wait on the same condition variable for different things, so all
        // waiters are woken and each checks its own condition.
        gate.changed.notify_all();
        // Waiting releases the mutex, which lets Open take it. If the gate stays shut for the
        // whole of kPatience, the flush goes on regardless.
        gate.changed.wait_for(lock, kPatience, [&] { return gate.open; });
        if (!gate.fail) return 0;
        // Fails the way a real flush does, with -1 and the reason in errno.
        errno = EIO;
        return -1;
    }
    // Wakes nobody, so it is meant for moments when no flush is waiting; Open is the call that
    // releases one.
    void Reset(bool startOpen, bool failing) {
        std::lock_guard lock(mutex);
        open = startOpen;
        entered = false;
        fail = failing;
        fileFlushes = 0;
    }
    bool AwaitEntered() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kPatience, [&] { return entered; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    int FileFlushes() {
        std::lock_guard lock(mutex);
        return fileFlushes;
    }
};

class FileWriterTest : public testing::Test {
protected:
    void SetUp() override { Files::SetSyncCallForTesting(&Gate::Sync); }
    void TearDown() override {
        Gate::Instance().Open();
        Files::SetSyncCallForTesting(nullptr);
        Gate::Instance().Reset(true, false);
    }

    // Runs the replies posted to `queue` until `count` completions have come, for at most kPatience.
    bool AwaitCompletions(std::size_t count) {
        // One deadline for all the completions together, not a new one for each.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (completed.size() < count) {
            if (!queue.WaitForWork(deadline)) return false;
            queue.Drain();
        }
        return true;
    }
    FileWriter::Completion Note(std::string name) {
        // Copies the name because the callback runs later, when the queue is drained.
        return [this, name](bool written) { completed.push_back(name + (written ? " written" : " failed")); };
    }

    TestSupport::TempDir dir;
    // Belongs to the fixture, while each writer is local to its test, so the writer is gone before
    // the queue it posts to.
    Engine::MainThreadQueue queue;
    std::vector<std::string> completed;
};

TEST_F(FileWriterTest, WritesLandInOrderAndANewerWriteWaitingForAFileReplacesTheOlder) {
    // Closed before the writer exists, so the first flush is certain to be held.
    Gate::Instance().Reset(false, false);
    FileWriter writer(queue);
    const auto a = dir.Path() / "a.json", b = dir.Path() / "sub" / "b.json";
    writer.Write(a, "a1", Note("a1"));
    ASSERT_TRUE(Gate::Instance().AwaitEntered()); // a1 is being written: what follows waits
    writer.Write(a, "a2", Note("a2"));
    writer.Write(b, "b1", Note("b1"));
    // Takes the place of the waiting a2 instead of joining the end of the line. It therefore lands
    // before b1, although b1 was asked for earlier.
    writer.Write(a, "a3", Note("a3"));
    EXPECT_TRUE(completed.empty());
    Gate::Instance().Open();
    ASSERT_TRUE(AwaitCompletions(4));
    // The replaced write is still reported as written, just before the one that took its place.
    // The three flushes are those of a1, a3 and b1.
    EXPECT_EQ(completed, (std::vector<std::string>{"a1 written", "a2 written", "a3 written", "b1 written"}));
    EXPECT_EQ(Files::ReadText(a), "a3");
    EXPECT_EQ(Files::ReadText(b), "b1");
    EXPECT_EQ(Gate::Instance().FileFlushes(), 3) << "a2 was never written on its own";
}

TEST_F(FileWriterTest, AFailedWriteComesBackAsFailedAndLeavesTheOldFile) {
    TestSupport::LogCapture log;
    const auto path = dir.Path() / "save.json";
    ASSERT_TRUE(Files::WriteTextAtomic(path, "old"));
    // Set after the old file is in place, so only the writer's flush fails. The gate is open, so
    // nothing is held.
    Gate::Instance().Reset(true, true);
    FileWriter writer(queue);
    writer.Write(path, "new", Note("save"));
    ASSERT_TRUE(AwaitCompletions(1));
    EXPECT_EQ(completed, std::vector<std::string>{"save failed"});
    EXPECT_EQ(Files::ReadText(path), "old");
    EXPECT_TRUE(log.AnyContains(path.string()));
}

TEST_F(FileWriterTest, GoingAwayFinishesTheWritesAskedForAndRunsNoCompletion) {
    Gate::Instance().Reset(false, false);
    const auto path = dir.Path() / "save.json";
    {
        // The inner block ends the writer while "last" may still be waiting. Its destructor has to
        // finish that write, since the file is read right after it.
        FileWriter writer(queue);
        writer.Write(path, "first", Note("first"));
        ASSERT_TRUE(Gate::Instance().AwaitEntered());
        writer.Write(path, "last", Note("last"));
        Gate::Instance().Open();
    }
    EXPECT_EQ(Files::ReadText(path), "last");
    // Both writes reached the disk, yet draining the queue calls neither callback: completions not
    // yet run are dropped with the writer.
    queue.Drain();
    EXPECT_TRUE(completed.empty());
}

TEST_F(FileWriterTest, DeletesKeepTheirPlaceAmongTheWritesOfTheirFile) {
    Gate::Instance().Reset(false, false);
    FileWriter writer(queue);
    const auto a = dir.Path() / "a.jpg", b = dir.Path() / "b.jpg";
    writer.Write(b, "busy", Note("b"));
    ASSERT_TRUE(Gate::Instance().AwaitEntered()); // what follows waits behind b
    // If a2 replaced this write, as a3 replaced a2 in the earlier test, the delete would come last
    // and the file would be missing at the end.
    writer.Write(a, "a1", Note("a1"));
    writer.Delete(a, Note("delete a"));
    writer.Write(a, "a2", Note("a2")); // must not fold into a1, ahead of the delete
    writer.Delete(dir.Path() / "never.jpg", Note("delete nothing"));
    Gate::Instance().Open();
    // Waits for the jobs alone. Their callbacks stay in the queue until AwaitCompletions drains
    // it.
    writer.WaitIdle();
    EXPECT_TRUE(completed.empty()) << "completions wait for the main thread";
    ASSERT_TRUE(AwaitCompletions(5));
    EXPECT_EQ(completed, (std::vector<std::string>{"b written", "a1 written", "delete a written",
                                                   "a2 written", "delete nothing written"}));
    EXPECT_EQ(Files::ReadText(a), "a2");
}

} // namespace
