#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Engine::Files;

namespace {

std::set<std::string> Entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

bool IsFolder(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
}
int FailOnFiles(int descriptor) {
    if (IsFolder(descriptor)) return 0;
    errno = EIO;
    return -1;
}
int FailOnFolders(int descriptor) {
    if (!IsFolder(descriptor)) return 0;
    errno = EIO;
    return -1;
}
int UnsupportedOnFolders(int descriptor) {
    if (!IsFolder(descriptor)) return 0;
    errno = EINVAL;
    return -1;
}

} // namespace

TEST(Files, SafeJoinRefusesNamesThatLeaveTheBase) {
    const std::filesystem::path base = "/data/app";
    for (const char* bad : {"../x", "a/../../x", "/etc/passwd", "", ".", "a/..", "..", "x/../../../y"}) {
        EXPECT_FALSE(Files::SafeJoin(base, bad).has_value()) << bad;
    }
    EXPECT_EQ(Files::SafeJoin(base, "Photos/a.jpg"), base / "Photos/a.jpg");
    EXPECT_EQ(Files::SafeJoin(base, "a/../b.json"), base / "b.json");
}

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    TestSupport::TempDir dir;
    auto path = dir.Path() / "sub" / "save.json";
    ASSERT_TRUE(Files::WriteTextAtomic(path, "first, longer text"));
    ASSERT_TRUE(Files::WriteTextAtomic(path, "second"));
    EXPECT_EQ(Files::ReadText(path), "second");
    EXPECT_EQ(Entries(path.parent_path()), std::set<std::string>{"save.json"});
    EXPECT_FALSE(Files::ReadText(dir.Path() / "missing").has_value());
    ASSERT_TRUE(Files::WriteTextAtomic(path, ""));
    EXPECT_EQ(Files::ReadText(path), "");
}

// A write that cannot be made durable reports failure, removes its temporary file and, when the failure
// comes before the rename, leaves the old text in place.
TEST(Files, AtomicWriteFailuresKeepTheOldTextAndLeaveNoTemporary) {
    struct Case {
        const char* name;
        Files::SyncCall sync;
        bool replaced; // the new text is in place (the folder's flush after the rename failed)
    };
    for (const Case& c : {Case{"the file's flush fails", &FailOnFiles, false},
                          Case{"the folder's flush fails", &FailOnFolders, true}}) {
        TestSupport::TempDir dir;
        TestSupport::LogCapture log;
        const auto path = dir.Path() / "save.json";
        ASSERT_TRUE(Files::WriteTextAtomic(path, "old"));
        Files::SetSyncCallForTesting(c.sync);
        const bool written = Files::WriteTextAtomic(path, "new");
        Files::SetSyncCallForTesting(nullptr);
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(Files::ReadText(path), c.replaced ? "new" : "old") << c.name;
        EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"save.json"}) << c.name;
        EXPECT_TRUE(log.AnyContains(path.string())) << c.name;
    }

    // A target that is a folder cannot be replaced; a parent that is a file cannot hold one.
    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    ASSERT_TRUE(Files::CreateFolder(dir.Path() / "taken" / "inside"));
    EXPECT_FALSE(Files::WriteTextAtomic(dir.Path() / "taken", "new"));
    ASSERT_TRUE(Files::WriteTextAtomic(dir.Path() / "file", "old"));
    EXPECT_FALSE(Files::WriteTextAtomic(dir.Path() / "file" / "save.json", "new"));
    EXPECT_EQ(Files::ReadText(dir.Path() / "file"), "old");
    EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"file", "taken"}));
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error).size(), 2u);
}

// A filesystem that cannot flush folders is no failure: the file itself was flushed.
TEST(Files, AtomicWriteAcceptsAFolderThatCannotBeFlushed) {
    TestSupport::TempDir dir;
    Files::SetSyncCallForTesting(&UnsupportedOnFolders);
    const bool written = Files::WriteTextAtomic(dir.Path() / "save.json", "text");
    Files::SetSyncCallForTesting(nullptr);
    EXPECT_TRUE(written);
    EXPECT_EQ(Files::ReadText(dir.Path() / "save.json"), "text");
}

// What a killed save leaves goes at start-up; what another running game is writing, other names and
// the folders below stay.
TEST(Files, StaleTemporariesOfGoneWritersAreRemoved) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    TestSupport::TempDir dir;
    const auto put = [&](const std::string& name) {
        ASSERT_TRUE(Files::WriteTextAtomic(dir.Path() / name, "x"));
    };
    const std::string live = "WorldInstance.json.tmp-" + std::to_string(::getppid());
    // The saved file first: its own write goes through this process's temporary name.
    for (const std::string& name :
         {std::string("WorldInstance.json"), "WorldInstance.json.tmp-" + std::to_string(gone),
          "WorldInstance.json.tmp-" + std::to_string(::getpid()), live, std::string("notes.tmp-later"),
          std::string(".tmp-1"), "below/WorldInstance.json.tmp-" + std::to_string(gone)})
        put(name);

    EXPECT_EQ(Files::RemoveStaleTemporaries(dir.Path()), 2);
    EXPECT_EQ(Entries(dir.Path()),
              (std::set<std::string>{live, "WorldInstance.json", "notes.tmp-later", ".tmp-1", "below"}));
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir.Path() / "missing"), 0);
}
