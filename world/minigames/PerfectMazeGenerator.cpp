/*
 * Grows walls inward from the border, keeping a list of cells that may still become walls. Each
 * placed wall changes the list only around itself, so the whole map is scanned just once, at the
 * start.
 */
#include "world/minigames/PerfectMazeGenerator.h"

#include <algorithm>

#include "shared/extensions/ListExtensions.h"

namespace Quillmere {

using Tarnwick::Extensions::ListExtensions;

Grid PerfectMazeGenerator::Generate(int width, int height) {
    _map = Grid(width, height);
    CreateOutsideWalls();
    std::vector<GridCoordinate> validTiles = GetValidTiles();
    while (!validTiles.empty()) {
        const GridCoordinate wall = ListExtensions::PopRandomStruct(validTiles);
        // The wall must be on the map before the update, because validity is read from it. Each
        // pass uses up one open cell, so the loop ends.
        _map[wall] = WALL;
        UpdateSurroundingValidTiles(wall, validTiles);
    }
    return _map;
}

void PerfectMazeGenerator::CreateOutsideWalls() {
    for (GridCoordinate c : _map.Coordinates()) {
        const bool border = c.x == 0 || c.y == 0 || c.x == _map.Width() - 1 || c.y == _map.Height() - 1;
        _map[c] = border ? WALL : OPEN;
    }
}

std::vector<GridCoordinate> PerfectMazeGenerator::GetValidTiles() const {
    std::vector<GridCoordinate> valid;
    for (GridCoordinate c : _map.Coordinates()) {
        if (IsValid(c)) valid.push_back(c);
    }
    return valid;
}

void PerfectMazeGenerator::UpdateSurroundingValidTiles(GridCoordinate c,
                                                       std::vector<GridCoordinate>& validTiles) const {
    // Validity depends only on a cell and its eight neighbours, so no cell further away can
    // change.
    for (GridCoordinate near : _map.GetSurrounding(c)) {
        const auto listed = std::find(validTiles.begin(), validTiles.end(), near);
        if (!IsValid(near)) {
            if (listed != validTiles.end()) validTiles.erase(listed);
        } else if (listed == validTiles.end()) {
            // In a 5 by 5 map (2,2) starts isolated; once (2,1) is a wall it has exactly one
            // adjacent wall and joins the list.
            validTiles.push_back(near);
        }
    }
}

bool PerfectMazeGenerator::IsValid(GridCoordinate c) const {
    return _map[c] == OPEN && !IsTouchingMultipleAdjacentWalls(c) && !IsIsolated(c) && CheckDiagonals(c);
}

bool PerfectMazeGenerator::IsTouchingMultipleAdjacentWalls(GridCoordinate c) const {
    return GetAdjacentWalls(c).size() > 1;
}

bool PerfectMazeGenerator::IsIsolated(GridCoordinate c) const {
    return GetAdjacentWalls(c).empty();
}

bool PerfectMazeGenerator::CheckDiagonals(GridCoordinate c) const {
    const std::vector<GridCoordinate> diagonalWalls = GetDiagonalWalls(c);
    if (diagonalWalls.empty()) return true;
    const std::vector<GridCoordinate> ownWalls = GetAdjacentWalls(c);
    // In a fresh 5 by 5 map (2,1) has the adjacent wall (2,0), and its first diagonal wall is
    // (3,0). That wall also touches (2,0), so the cell passes.
    for (GridCoordinate shared : GetAdjacentWalls(diagonalWalls.front())) {
        if (std::find(ownWalls.begin(), ownWalls.end(), shared) != ownWalls.end()) return true;
    }
    return false;
}

} // namespace Quillmere
