// The byte grid and the maze generators: containment wraps negative coordinates to outside, the
// neighbour and enumeration orders, the cleaning walk's length, shape and grid, a MinSteps no walk can
// reach refused instead of retried for ever, and the perfect maze inside its border.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/base/Random.h"
#include "world/minigames/Grid.h"
#include "world/minigames/PerfectMazeGenerator.h"
#include "world/minigames/SelfAvoidWalkMazeGenerator.h"

namespace {

using namespace Quillmere;
using Coordinates = std::vector<GridCoordinate>;

class MazeGenerators : public ::testing::Test {
protected:
    // Runs after each test, also one that a failed ASSERT ended early, so a random script cannot
    // leak into the next test.
    void TearDown() override { Engine::Random::ClearScript(); }
};

TEST_F(MazeGenerators, GridContainmentAndOrders) {
    const Grid board(6, 6);
    EXPECT_FALSE(board.Contains(GridCoordinate{-1, 0}));
    EXPECT_FALSE(board.Contains(GridCoordinate{0, -1}));
    // Indices run from 0 to 5 on a side of 6, so 6 is the first one outside and (5, 5) the last
    // cell inside.
    EXPECT_FALSE(board.Contains(GridCoordinate{6, 0}));
    EXPECT_TRUE(board.Contains(GridCoordinate{5, 5}));
    EXPECT_EQ(board.GetAdjacent({0, 0}), (Coordinates{{0, 1}, {1, 0}}));
    // The order is y + 1, y - 1, x - 1, x + 1. Neighbours off the board are dropped without
    // changing the order of the rest, which is why (0, 0) above yields only (0, 1) and (1, 0).
    EXPECT_EQ(board.GetAdjacent({2, 2}), (Coordinates{{2, 3}, {2, 1}, {1, 2}, {3, 2}}));
    EXPECT_EQ(board.GetDiagonal({0, 0}), (Coordinates{{1, 1}}));
    // Edge neighbours come first, then diagonal ones: (5, 4) and (4, 5) before (4, 4).
    EXPECT_EQ(board.GetSurrounding({5, 5}), (Coordinates{{5, 4}, {4, 5}, {4, 4}}));

    const Grid small(2, 3);
    EXPECT_EQ(small.Width(), 2);
    EXPECT_EQ(small.Height(), 3);
    EXPECT_EQ(small.Coordinates(), (Coordinates{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
}

TEST_F(MazeGenerators, TheCleaningWalkIsOneSelfAvoidingPathOfTwelveToThirtyThreeCells) {
    SelfAvoidWalkMazeGenerator generator(32, 12);
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding inside the loop makes a failing walk repeatable from the traced seed alone.
        Engine::Random::InitState(seed);
        const Grid grid = generator.Generate(6, 6);
        const Coordinates& walk = generator.Walk();
        ASSERT_GE(walk.size(), 12u);
        ASSERT_LE(walk.size(), 33u);
        // The set drops repeated cells, so equal sizes mean that no cell was visited twice; it
        // also serves the grid check below.
        const std::set<GridCoordinate> cells(walk.begin(), walk.end());
        EXPECT_EQ(cells.size(), walk.size()) << "no cell twice";
        for (std::size_t i = 1; i < walk.size(); ++i) {
            const GridCoordinate step = walk[i] - walk[i - 1];
            // A diagonal move would give 2 and a repeated cell 0.
            EXPECT_EQ(std::abs(step.x) + std::abs(step.y), 1) << "edge to edge";
        }
        for (GridCoordinate c : grid.Coordinates())
            EXPECT_EQ(grid[c], cells.contains(c) ? MazeGenerator::OPEN : MazeGenerator::WALL);
    }
}

TEST_F(MazeGenerators, AMinimumNoWalkCanReachIsRefused) {
    struct Case {
        int maxSteps, minSteps, width, height;
    };
    // MaxSteps counts moves while MinSteps counts cells, so the limit is the smaller of MaxSteps +
    // 1 and the board's area: 34 > 33, 37 > 36 and 5 > 4 are refused. The third case refuses a
    // minimum of 0.
    for (const Case& c : {Case{32, 34, 6, 6}, Case{40, 37, 6, 6}, Case{5, 0, 6, 6}, Case{8, 5, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << c.maxSteps << " " << c.minSteps);
        SelfAvoidWalkMazeGenerator generator(c.maxSteps, c.minSteps);
        try {
            generator.Generate(c.width, c.height);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), SelfAvoidWalkMazeGenerator::StepsOutOfRangeMessage);
        }
    }
    // A minimum equal to the limit is accepted. On a 2 by 2 board every self-avoiding walk runs
    // round the ring, so three moves fill it.
    SelfAvoidWalkMazeGenerator longest(3, 4);
    EXPECT_EQ(longest.Generate(2, 2).Width(), 2) << "MaxSteps + 1 cells, every cell: reachable";
    EXPECT_EQ(longest.Walk().size(), 4u);
}

TEST_F(MazeGenerators, APerfectMazeKeepsItsBorderAndLeavesNoValidCell) {
    PerfectMazeGenerator generator;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Engine::Random::InitState(seed);
        const Grid maze = generator.Generate(5, 5);
        for (GridCoordinate c : maze.Coordinates()) {
            // The 4 is the last index of the 5 by 5 maze and has to change with that size.
            const bool border = c.x == 0 || c.y == 0 || c.x == 4 || c.y == 4;
            if (border) {
                EXPECT_EQ(maze[c], MazeGenerator::WALL);
            }
            EXPECT_FALSE(generator.IsValid(c));
        }
        EXPECT_TRUE(generator.GetValidTiles().empty());
    }
}

} // namespace
