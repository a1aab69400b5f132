// The slots the desktop build leaves unfilled: the classes not built yet. A class that is built but
// whose bindings forget its slot shows here, instead of as a failed resolve when a scene loads; the
// list shrinks as the game's classes arrive.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameComposition.h"
#include "engine/io/AppFolders.h"
#include "support/TempDir.h"

namespace {

TEST(UnfilledSlots, TheDesktopBuildLeavesOnlyTheClassesNotBuiltYet) {
    TestSupport::TempDir folder;
    const auto previousConfig = Engine::AppFolders::ConfigPath();
    Engine::AppFolders::SetConfigPath(folder.Path());
    Quillmere::GameComposition::Options options;
    options.serverUrl = "http://127.0.0.1:9";
    options.assetsFolder = ROOSTEL_SOURCE_DIR "/assets";
    std::vector<std::string> unfilled;
    {
        Quillmere::GameComposition game(options);
        unfilled = game.Root().UnfilledSlots();
    }
    Engine::AppFolders::SetConfigPath(previousConfig);

    // One slot a line, so that each class that arrives takes its own line out.
    // clang-format off
    const std::vector<std::string> expected = {
        "LoginScene::LocalisationManager",
        "Main::CleaningMinigame",
        "Main::FontManager",
        "Experimental::UIManager",
    };
    // clang-format on
    EXPECT_EQ(unfilled, expected);
}

} // namespace
