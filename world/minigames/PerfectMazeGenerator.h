#pragma once
// A perfect maze inside a border of walls: walls grow one random valid cell at a time until no cell is
// valid. Nothing selects it yet; the cleaning board uses the self-avoiding walk.

#include <vector>

#include "world/minigames/MazeGenerator.h"

namespace Quillmere {

class PerfectMazeGenerator : public MazeGenerator {
public:
    Grid Generate(int width, int height) override;

    // The steps of Generate.
    void CreateOutsideWalls();
    // Every valid coordinate, column by column.
    std::vector<GridCoordinate> GetValidTiles() const;
    // After `c` became a wall: its surrounding cells leave the list when no longer valid and join it
    // (at the end) when newly valid.
    void UpdateSurroundingValidTiles(GridCoordinate c, std::vector<GridCoordinate>& validTiles) const;

    // An OPEN cell with exactly one adjacent wall whose diagonals pass CheckDiagonals.
    bool IsValid(GridCoordinate c) const;
    bool IsTouchingMultipleAdjacentWalls(GridCoordinate c) const;
    bool IsIsolated(GridCoordinate c) const;
    // True without diagonal walls; else the first diagonal wall must share an adjacent wall with `c`.
    bool CheckDiagonals(GridCoordinate c) const;
};

} // namespace Quillmere
