// The cleaning puzzle in the running game from the demo world, with the frame clock driven by hand and
// the random source seeded: a tap on the dirty amenity through the input queue loads "Cleaning" over
// the main scene, the popup queue shows its panel, and a finger dragged through the input queue along
// the generated path wins: the cleaning's coins are paid, the panel hides and the scene goes.

#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "core/data/DataManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Random.h"
#include "ui/framework/PopUpManager.h"
#include "world/entities/AmenityEntity.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/minigames/CleaningGrid.h"
#include "world/minigames/CleaningMinigame.h"

namespace {

using namespace Quillmere;

// Moves the clock at two speeds: half-second frames bring on the cleaning event quickly, and
// frames of a sixtieth of a second carry the finger from tile to tile. The coins are read before
// the tap and again after the scene has gone, so the whole reward lies between the two readings.
// The minigame is held through a handle because its scene is unloaded while the test still asks
// about it.
class CleaningInTheGame : public AppTests::GameFixture {
protected:
    static void Frame() { Engine::FrameLoop::RunFrame(1.0f / 60.0f); }
    // Looks at the log before each half-second frame. As the limit is inclusive, 10 seconds gives
    // 21 frames, so an event due exactly at the limit is still reached; the check after the loop
    // covers the last frame.
    bool RunSecondsUntilLogged(const std::string& text, float seconds) {
        for (float spent = 0.0f; spent <= seconds; spent += 0.5f) {
            if (log.Contains(Engine::LogLevel::Info, text)) return true;
            Engine::FrameLoop::RunFrame(0.5f);
        }
        return log.Contains(Engine::LogLevel::Info, text);
    }
};

TEST_F(CleaningInTheGame, ADragAlongTheDirtWinsTheCoinsAndTheSceneGoes) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    // Seeded after loading, so random draws made while the world starts do not shift the ones that
    // follow.
    Engine::Random::InitState(31);
    const MiscData& misc = Main<DataManager>().GetMiscData();
    PlayerManager& player = Main<PlayerManager>();
    ASSERT_TRUE(
        RunSecondsUntilLogged("Marker _I_cleaning on AmenityEntity", misc.EventCleaningGameSpawnFrequency));
    AmenityEntity* amenity = nullptr;
    // Keeps the last amenity found, so the test relies on that one being the piece that was
    // marked.
    for (FurnitureEntity* piece : Main<FurnitureEntityManager>().GetFurniture()) {
        if (auto* found = dynamic_cast<AmenityEntity*>(piece)) amenity = found;
    }
    ASSERT_NE(amenity, nullptr);
    const auto coins = player.GetItemQuant("_BC");
    TapWorldObject(amenity->GetSceneObject());

    Engine::Scene* cleaning = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (cleaning = Engine::SceneRegistry::Instance().FindScene("Cleaning")); }));
    EXPECT_NE(Engine::SceneRegistry::Instance().FindScene("MainScene"), nullptr) << "over the main scene";
    Engine::Handle<CleaningMinigame> minigame(cleaning->FindComponent<CleaningMinigame>(true));
    ASSERT_TRUE(minigame);
    ASSERT_TRUE(RunUntil([&] { return minigame->Showing(); }));
    EXPECT_TRUE(Main<PopUpManager>().IsAnyPopUpActive()) << "shown by the popup queue";
    // One second of frames. The board's rectangle and cell size are read below and must be those
    // of the panel at full size, or the touches would miss their tiles.
    for (int i = 0; i < 60; ++i)
        Frame(); // grown in
    CleaningGrid* board = minigame->Board();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->Path().empty());
    EXPECT_EQ(static_cast<int>(board->Path().size()), board->DirtyCells());

    const Engine::Rect rect = board->ScreenSpaceRect();
    const Engine::Vec2 size = board->CellSize();
    // Rows count down from the top while screen y counts up, hence the subtraction. With cells 100
    // wide and high, tile (2, 0) has its centre 250 right of the left edge and 50 below the top.
    auto centre = [&](GridCoordinate c) {
        return Engine::Vec2{rect.xMin() + (c.x + 0.5f) * size.x, rect.yMax() - (c.y + 0.5f) * size.y};
    };
    int won = 0;
    Engine::Subscription result = minigame->OnWin.SubscribeScoped([&] { ++won; });
    auto& input = Engine::Input::Instance().GetQueue();
    input.TouchDown(0, centre(board->Path().front()));
    Frame();
    // A copy, because the last move wins and the board may go while the loop and the lift still
    // need the path.
    const std::vector<GridCoordinate> path = board->Path();
    for (std::size_t i = 0; i < path.size(); ++i) {
        input.TouchMove(0, centre(path[i]));
        Frame();
        // The soap is checked once, at the second tile, after the finger has really moved.
        if (i != 1) continue;
        Engine::SceneObject* soap = board->GetSceneObject().FindChild("Soap");
        ASSERT_NE(soap, nullptr);
        EXPECT_TRUE(soap->IsActiveSelf()) << "shown from the first dirty tile";
        const Engine::Vec3 at = soap->GetTransform().GetPosition();
        EXPECT_NEAR(at.x, centre(path[1]).x, 0.5f) << "under the finger";
        EXPECT_NEAR(at.y, centre(path[1]).y, 0.5f);
    }
    EXPECT_EQ(won, 1) << "won on the last dirty tile, before the lift";
    input.TouchUp(0, centre(path.back()));
    Frame();
    // Either outcome counts as hidden, since the scene may already have taken the minigame with
    // it.
    EXPECT_TRUE(!minigame || !minigame->Showing()) << "hidden";
    ASSERT_TRUE(RunUntil([&] { return !Engine::SceneRegistry::Instance().FindScene("Cleaning"); }));
    EXPECT_FALSE(minigame) << "gone with its scene";
    const int level = static_cast<int>(player.GetPlayerLevel());
    // The reward grows with the level: at 10 coins per level, a level 3 player gains 30.
    EXPECT_EQ(player.GetItemQuant("_BC"), coins + misc.MinigameBCPerLevel * level);
    EXPECT_FALSE(amenity->NeedsCleaning);
}

} // namespace
