// The cleaning panel from its scene file, shown through the popup queue: its board's tiles, the
// pictures of a stroke, and the drag rules that turn one stroke into one result per showing. Boards
// are given by the tests; the frame clock is driven by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content/LocalisationManager.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "ui/UIBindings.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/PopUpManager.h"
#include "world/WorldBindings.h"
#include "world/WorldFixture.h"
#include "world/minigames/CleaningCell.h"
#include "world/minigames/CleaningGrid.h"
#include "world/minigames/CleaningMinigame.h"
#include "world/minigames/MazeGenerator.h"

namespace {

using namespace Quillmere;
using Engine::Vec2;
using Coordinates = std::vector<GridCoordinate>;

// A board whose only dirty tiles are `dirty`.
Grid BoardWithDirt(const Coordinates& dirty) {
    // A wall tile starts clean and an open one dirty, so the walls go in first and the dirt over
    // them. A coordinate listed twice is harmless, as the second write stores the same value.
    Grid grid(6, 6);
    for (GridCoordinate c : grid.Coordinates())
        grid[c] = MazeGenerator::WALL;
    for (GridCoordinate c : dirty)
        grid[c] = MazeGenerator::OPEN;
    return grid;
}

// Fourteen dirty tiles: along the top row, down the right edge, back along the third row, one down.
const Coordinates kSnake{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1},
                         {5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 3}};

// Points in tile units from the board's top-left corner: the centre of a tile, or anywhere.
Vec2 Centre(GridCoordinate c) {
    return {c.x + 0.5f, c.y + 0.5f};
}
// The range is half-open: begin() to begin() + 5 gives tiles 0 to 4, and a following stroke can
// start at begin() + 5 without repeating one.
std::vector<Vec2> Centres(Coordinates::const_iterator from, Coordinates::const_iterator to) {
    std::vector<Vec2> points;
    for (auto it = from; it != to; ++it)
        points.push_back(Centre(*it));
    return points;
}
std::vector<Vec2> operator+(std::vector<Vec2> a, const std::vector<Vec2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Fixture that holds one loaded scene at a time. Tests call Open for a fresh showing, drive the
// board through Stroke or its drag handlers, then read `results` and the tiles.
class CleaningBoard : public WorldTests::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Engine::UIRegistration::RegisterTypes(registry);
        UIBindings::RegisterComponents(registry);
        WorldBindings::RegisterComponents(registry);
        Engine::SceneObject* ui = Engine::SceneObject::Create("UI");
        blockers = ui->AddComponent<BlockerManager>();
        popups = ui->AddComponent<PopUpManager>();
        // The lambda reads `blockers` and `popups` through `this` when it runs, so both have to be
        // set before the scene is loaded.
        scenes.SetInstallers("Cleaning", {[this](Engine::Container& c) {
                                 c.BindInstance(*blockers);
                                 c.BindInstance(*popups);
                                 c.BindInstance(localisation);
                                 c.BindInstance(scenes);
                             }});
    }
    void TearDown() override {
        // Close runs frames and unloads through `scenes`, which the base fixture provides, so it
        // has to come before the base teardown.
        Close();
        WorldFixture::TearDown();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // Loads the scene over nothing else, lets the popup queue show the panel until it has grown in,
    // and, given a grid, builds the board from it instead of the walk.
    void Open(const Grid* grid = nullptr) {
        // A test may open several showings, so the earlier one is closed first. The ASSERT macros
        // below return from the function they stand in, which therefore has to return void.
        Close();
        scene = Engine::Handle<Engine::Scene>(
            scenes.LoadScene("Cleaning", Engine::SceneManager::LoadSceneMode::Additive));
        ASSERT_TRUE(scene);
        minigame = scene->FindComponent<CleaningMinigame>(true);
        ASSERT_NE(minigame, nullptr);
        // Emptied and subscribed before the panel is shown, so the list holds the results of this
        // showing from its first moment on.
        results.clear();
        won = minigame->OnWin.SubscribeScoped([this] { results.push_back("win"); });
        lost = minigame->OnLose.SubscribeScoped([this] { results.push_back("lose"); });
        minigame->ShowOnceInitialized();
        for (int i = 0; i < 60 && !minigame->Showing(); ++i)
            Frames(1);
        ASSERT_TRUE(minigame->Showing()) << "shown by the popup queue";
        Frames(40); // grown in
        board = minigame->Board();
        ASSERT_NE(board, nullptr);
        // Showing the panel has already built a board from the walk. That one is cleared and the
        // scale set before the given grid is laid out.
        if (grid) {
            board->Clear();
            board->SetScaleParams();
            board->CreateGrid(*grid);
        }
        ASSERT_GT(board->CellSize().x, 0.0f);
    }
    void Close() {
        // Does nothing when no scene is open, so Open and TearDown can call it freely. `minigame`
        // and `board` keep their old values and must not be used until the next Open sets them.
        if (!scene) return;
        minigame->Hide();
        Frames(40);
        scenes.UnloadSceneAsync("Cleaning");
        Frames(2);
        scene = {};
    }

    Vec2 Screen(Vec2 tiles) const {
        // Screen y grows upwards while tile y grows downwards, so y is measured from the top edge.
        // On a 600 by 600 rect at the origin a tile is 100 wide, and the point (2.5, 0.5) becomes
        // (250, 550).
        const Engine::Rect rect = board->ScreenSpaceRect();
        const Vec2 size = board->CellSize();
        return {rect.xMin() + tiles.x * size.x, rect.yMax() - tiles.y * size.y};
    }
    // One drag through the points, in tile units; the finger lifts at the end unless asked not to.
    void Stroke(const std::vector<Vec2>& points, bool lift = true) {
        // `points` must not be empty, as its front is the press position. That point is sent
        // twice, as the begin of the drag and as its first sample.
        Engine::PointerEventData data;
        data.pressPosition = data.position = Screen(points.front());
        board->OnBeginDrag(data);
        for (Vec2 point : points) {
            data.position = Screen(point);
            board->OnDrag(data);
        }
        if (lift) board->OnEndDrag(data);
    }
    int Wiped(const Coordinates& dirty) const {
        // Tiles that were walls from the start would count as wiped too, so callers pass the tiles
        // that began dirty.
        int count = 0;
        for (GridCoordinate c : dirty)
            count += (*board)[c]->Clean;
        return count;
    }
    const std::string& Picture(GridCoordinate c) const { return (*board)[c]->PictureId(); }
    float Turn(GridCoordinate c) const {
        return (*board)[c]->TopSpriteImage()->GetTransform().GetLocalEulerAngles().z;
    }

    LocalisationManager localisation;
    BlockerManager* blockers = nullptr;
    PopUpManager* popups = nullptr;
    Engine::Handle<Engine::Scene> scene;
    CleaningMinigame* minigame = nullptr;
    CleaningGrid* board = nullptr;
    std::vector<std::string> results;
    // Declared after `results`, so they are destroyed before the list their callbacks write to.
    Engine::Subscription won, lost;
};

TEST_F(CleaningBoard, TheWalkBuildsSixBySixTilesRowByRowEvenWhenRebuiltInOneFrame) {
    Open();
    board->Create();
    board->Create(); // the tiles of both earlier boards are still waiting for the end of the frame
    Engine::SceneObject& grid = board->GetSceneObject();
    // 36 and not 72 or 108: the tiles of the replaced boards must have left the grid object before
    // they are destroyed.
    ASSERT_EQ(grid.GetChildCount(), 36u);
    int open = 0;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            CleaningCell* cell = (*board)(x, y);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->Coordinate, (GridCoordinate{x, y}));
            // Row by row means child x + 6 * y: tile (2, 3) is child 20.
            EXPECT_EQ(grid.GetChild(static_cast<std::size_t>(x + 6 * y)), &cell->GetSceneObject());
            EXPECT_EQ(cell->Clean, board->GetGrid()(x, y) == MazeGenerator::WALL);
            open += board->GetGrid()(x, y) == MazeGenerator::OPEN;
        }
    }
    EXPECT_EQ(board->DirtyCells(), open);
    EXPECT_EQ(static_cast<int>(board->Path().size()), open);
    // The number of dirty tiles is held to bounds and not to one value: at least 12 of the 36,
    // with at least 3 left clean.
    EXPECT_GE(open, 12);
    EXPECT_LE(open, 33);
}

TEST_F(CleaningBoard, TilesShowTheirColoursAndTheStrokeDrawsAContinuousUnturnedLine) {
    const Coordinates dirty{{2, 2}, {3, 2}, {3, 3}, {0, 0}, {0, 1}, {0, 2}};
    const Grid grid = BoardWithDirt(dirty);
    Open(&grid);
    auto colour = [&](GridCoordinate c) { return (*board)[c]->TileImage()->GetColour(); };
    EXPECT_FLOAT_EQ(colour({0, 0}).r, 236.0f / 255.0f) << "dirty and light";
    EXPECT_FLOAT_EQ(colour({1, 0}).r, 79.0f / 255.0f) << "clean and dark";
    const GridCoordinate clean{1, 0};
    EXPECT_FLOAT_EQ((*board)[clean]->TopSpriteImage()->GetColour().a, 0.0f) << "no picture";
    // rfind from position 0 can match at the start alone, so it tests the prefix. The quarter turn
    // given to the pictures here makes the zero checks further down count: without it they would
    // pass even if the stroke left the turn alone.
    for (GridCoordinate c : dirty) {
        EXPECT_EQ(Picture(c).rfind("dirt_", 0), 0u) << Picture(c);
        (*board)[c]->TopSpriteImage()->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    }

    Engine::PointerEventData data;
    data.pressPosition = data.position = Screen(Centre({2, 2}));
    board->OnBeginDrag(data);
    auto moveTo = [&](GridCoordinate c) {
        data.position = Screen(Centre(c));
        board->OnDrag(data);
    };
    moveTo({2, 2});
    EXPECT_EQ(Picture({2, 2}), "clean_single");
    moveTo({3, 2});
    EXPECT_EQ(Picture({2, 2}), "clean_end_left");
    EXPECT_EQ(Picture({3, 2}), "clean_end_right");
    moveTo({3, 3});
    // The line enters (3, 2) from the left and leaves downwards to (3, 3), so its bend lies to the
    // top right. What was an end one sample ago has to be redrawn as a corner.
    EXPECT_EQ(Picture({3, 2}), "clean_corner_topRight");
    EXPECT_EQ(Picture({3, 3}), "clean_end_bottom");
    for (GridCoordinate c : {GridCoordinate{2, 2}, GridCoordinate{3, 2}, GridCoordinate{3, 3}})
        EXPECT_FLOAT_EQ(Turn(c), 0.0f) << "the first wiped tile too";
    board->OnEndDrag(data);
    EXPECT_EQ(results, (std::vector<std::string>{"lose"}));

    // One sample from (0, 0) to (0, 2) wipes the tile between, as a slow stroke would.
    Open(&grid);
    Stroke({Centre({0, 0}), Centre({0, 2})}, false);
    EXPECT_EQ(board->VisitedCells(), (Coordinates{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(Picture({0, 0}), "clean_end_top");
    EXPECT_EQ(Picture({0, 1}), "clean_vertical");
    EXPECT_EQ(Picture({0, 2}), "clean_end_bottom");
    // The finger is still down and three dirty tiles remain, so neither result is due yet.
    EXPECT_TRUE(results.empty());
}

TEST_F(CleaningBoard, TheHitTestFloorsSoAPointBesideTheBoardIsOutside) {
    const Grid grid = BoardWithDirt(kSnake);
    Open(&grid);
    struct Case {
        Vec2 tiles;
        bool inside;
        GridCoordinate tile;
    };
    // Truncation would turn -0.5 into 0 and take a point left of the board for tile 0; the floor
    // gives -1. On the far side 5.99 falls in tile 5 and 6.01 in tile 6, one past the last.
    for (const Case& c : {Case{{0.5f, 0.5f}, true, {0, 0}}, Case{{-0.5f, 0.5f}, false, {-1, 0}},
                          Case{{2.5f, -0.5f}, false, {2, -1}}, Case{{5.99f, 5.99f}, true, {5, 5}},
                          Case{{6.01f, 0.5f}, false, {6, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.tiles.x << ", " << c.tiles.y);
        EXPECT_EQ(board->Contains(Screen(c.tiles)), c.inside);
        EXPECT_EQ(board->GetTileIndexUnderInput(Screen(c.tiles)), c.tile);
    }
}

TEST_F(CleaningBoard, OneStrokeOverEveryDirtyTileWinsAndAnyOtherStrokeLosesOnce) {
    struct Case {
        const char* name;
        std::vector<std::vector<Vec2>> strokes;
        // Whether the last stroke is lifted; the strokes before it are lifted in any case.
        bool liftLast;
        std::vector<std::string> results;
        int wiped;
    };
    const auto all = Centres(kSnake.begin(), kSnake.end());
    const auto firstFive = Centres(kSnake.begin(), kSnake.begin() + 5);
    // `wiped` counts among the snake's 14 tiles. Going back loses with 3, since tiles 0 to 2 were
    // wiped before the return to tile 1 and the later points add none. The second-drag case ends
    // at 8: 5 from the losing first stroke and 3 from the next.
    const Case cases[] = {
        {"the last dirty tile wins before the lift", {all}, false, {"win"}, 14},
        {"the lift after a win adds nothing", {all}, true, {"win"}, 14},
        {"a lift after 5 of 14 loses", {firstFive}, true, {"lose"}, 5},
        {"back onto the tile before loses and the rest of the drag changes nothing",
         {Centres(kSnake.begin(), kSnake.begin() + 3) + std::vector<Vec2>{Centre(kSnake[1])} +
          Centres(kSnake.begin() + 2, kSnake.end())},
         true,
         {"lose"},
         3},
        {"onto a tile clean from the start loses",
         {Centres(kSnake.begin(), kSnake.begin() + 2) + std::vector<Vec2>{Centre({1, 1})}},
         true,
         {"lose"},
         2},
        {"a stroke starting on a clean tile starts on the first dirty one",
         {std::vector<Vec2>{Centre({0, 1})} + all},
         true,
         {"win"},
         14},
        {"points outside the board are ignored",
         {Centres(kSnake.begin(), kSnake.begin() + 6) + std::vector<Vec2>{{6.4f, 0.5f}} +
          Centres(kSnake.begin() + 6, kSnake.end())},
         true,
         {"win"},
         14},
        {"a drag over clean tiles only reports nothing", {{Centre({1, 1}), Centre({2, 1})}}, true, {}, 0},
        {"a second drag wipes but reports nothing",
         {firstFive, Centres(kSnake.begin() + 5, kSnake.begin() + 8), {Centre({1, 1})}},
         true,
         {"lose"},
         8},
    };
    const Grid grid = BoardWithDirt(kSnake);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(&grid);
        for (std::size_t i = 0; i < c.strokes.size(); ++i)
            Stroke(c.strokes[i], c.liftLast || i + 1 < c.strokes.size());
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(Wiped(kSnake), c.wiped);
    }
}

TEST_F(CleaningBoard, ABoardWithoutSizeIgnoresTheStrokeAndIsMeasuredAgainAtTheNextCreate) {
    Open();
    auto& rect = static_cast<Engine::RectTransform&>(board->GetTransform());
    const Vec2 size = rect.GetSizeDelta();
    rect.SetSizeDelta({0.0f, 0.0f});
    board->Create();
    EXPECT_EQ(board->CellSize().x, 0.0f);
    Engine::PointerEventData data;
    board->OnBeginDrag(data);
    board->OnDrag(data);
    // The lift loses when a stroke has wiped too little, but here no tile was visited, so no
    // stroke has begun.
    board->OnEndDrag(data);
    EXPECT_TRUE(board->VisitedCells().empty());
    EXPECT_TRUE(results.empty());

    rect.SetSizeDelta(size);
    board->Create();
    ASSERT_GT(board->CellSize().x, 0.0f);
    // The walk's own path, followed in its order, covers the dirty tiles in one go, so a stroke
    // along it wins.
    std::vector<Vec2> path;
    for (GridCoordinate c : board->Path())
        path.push_back(Centre(c));
    Stroke(path);
    EXPECT_EQ(results, (std::vector<std::string>{"win"}));
}

} // namespace
