/*
 * Answers random-position and wall queries against the map a derived generator is filling, so that
 * map must already have its size.
 */
#include "world/minigames/MazeGenerator.h"

#include "engine/base/Random.h"

namespace Quillmere {

GridCoordinate MazeGenerator::RandomPosition() const {
    const int x = Engine::Random::Range(0, _map.Width());
    const int y = Engine::Random::Range(0, _map.Height());
    return {x, y};
}

std::vector<GridCoordinate> MazeGenerator::Walls(const std::vector<GridCoordinate>& cells) const {
    std::vector<GridCoordinate> walls;
    for (GridCoordinate cell : cells) {
        // Indexing has no bounds check; the lists passed in come from the grid's neighbour
        // queries, which leave outside cells out. Their order is kept.
        if (_map[cell] == WALL) walls.push_back(cell);
    }
    return walls;
}

std::vector<GridCoordinate> MazeGenerator::GetAdjacentWalls(GridCoordinate c) const {
    return Walls(_map.GetAdjacent(c));
}

std::vector<GridCoordinate> MazeGenerator::GetDiagonalWalls(GridCoordinate c) const {
    return Walls(_map.GetDiagonal(c));
}

} // namespace Quillmere
