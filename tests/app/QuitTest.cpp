// Quitting the game saves the running world first, so that the play since the last loop save is kept.

#include "GameFixture.h"

namespace {

using namespace Quillmere;

class QuitTest : public AppTests::GameFixture {};

TEST_F(QuitTest, AChangeMadeJustBeforeQuittingIsThereAtTheNextStart) {
    StartGame();
    EXPECT_TRUE(game->SaveBeforeQuit(5.0f)) << "before the main scene there is nothing to save";
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    World().GetPlayerInstance().Level = 9; // long before the save loop's first save
    EXPECT_TRUE(game->SaveBeforeQuit(5.0f));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Quitting: the world is saved"));

    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(2); }));
    EXPECT_EQ(World().GetPlayerInstance().Level, 9);
}

} // namespace
