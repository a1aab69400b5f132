#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "support/TempDir.h"

using Engine::Files;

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
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(path.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(Files::ReadText(dir.Path() / "missing").has_value());
}
