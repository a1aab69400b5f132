// A test program's game folders are its own temporary ones: tests never write into the home folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/AppFolders.h"

namespace {

bool IsBelow(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

TEST(AppFolders, ATestProgramsFoldersAreInTheTemporaryFolder) {
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    EXPECT_TRUE(IsBelow(Engine::AppFolders::PersistentDataPath(), temporary))
        << Engine::AppFolders::PersistentDataPath();
    EXPECT_TRUE(IsBelow(Engine::AppFolders::ConfigPath(), temporary)) << Engine::AppFolders::ConfigPath();
}

} // namespace
