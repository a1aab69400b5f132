// The background writer: jobs run in order on its thread, results come back through the queue given,
// and the destructor lets queued jobs land.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/BackgroundFileWriter.h"
#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using Engine::BackgroundFileWriter;
using Engine::Files;

// Copies the characters one to one, with no terminator added.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(BackgroundFileWriter, JobsRunInOrderAndReportThroughTheQueue) {
    TestSupport::TempDir folder;
    TestSupport::LogCapture log;
    Engine::MainThreadQueue completions;
    std::vector<std::string> results;
    // The returned callback copies the name, since it runs long after this call has ended. It
    // refers to results, which is declared before the writer and outlives it.
    const auto record = [&](std::string name) {
        return [&results, name](bool ok) { results.push_back(name + (ok ? " ok" : " failed")); };
    };
    const auto file = folder.Path() / "sub" / "photo.jpg";
    {
        BackgroundFileWriter writer(completions);
        writer.Write(file, Bytes("one"), record("first"));
        // Same file again: reading "two" later shows that the jobs kept their order.
        writer.Write(file, Bytes("two"), record("second"));
        writer.Write(folder.Path() / "kept.jpg", Bytes("kept"));
        // Deleting a file that does not exist counts as success.
        writer.Delete(folder.Path() / "never-there.jpg", record("delete of nothing"));
        // Jobs run in order, so kept.jpg is a regular file by now and cannot serve as a folder.
        // This is the one job here that fails.
        writer.Write(folder.Path() / "kept.jpg" / "under-a-file", Bytes("x"), record("impossible"));
        writer.WaitIdle();
        EXPECT_TRUE(results.empty()); // completions wait for the main thread
        completions.Drain();
        EXPECT_EQ(Files::ReadText(file), std::string("two"));

        // Given no callback, so it adds no entry to results. The delete behind it must run second,
        // or the file would still exist at the end.
        writer.Write(file, Bytes("last"));
        writer.Delete(file, record("delete"));
    } // the destructor finishes both
    completions.Drain();
    EXPECT_EQ(results, (std::vector<std::string>{"first ok", "second ok", "delete of nothing ok",
                                                 "impossible failed", "delete ok"}));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_EQ(Files::ReadText(folder.Path() / "kept.jpg"), std::string("kept"));
}

} // namespace
