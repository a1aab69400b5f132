#pragma once
// The base of the maze generators: each fills a new grid of OPEN and WALL cells and keeps it.

#include <cstdint>
#include <vector>

#include "world/minigames/Grid.h"

namespace Quillmere {

class MazeGenerator {
public:
    static constexpr std::uint8_t OPEN = 0;
    static constexpr std::uint8_t WALL = 1;

    virtual ~MazeGenerator() = default;

    // A new grid of that size, kept as the generator's map.
    virtual Grid Generate(int width, int height) = 0;

    // Queries on the map being built.
    GridCoordinate RandomPosition() const;
    std::vector<GridCoordinate> GetAdjacentWalls(GridCoordinate c) const;
    std::vector<GridCoordinate> GetDiagonalWalls(GridCoordinate c) const;

protected:
    Grid _map{0, 0};

private:
    std::vector<GridCoordinate> Walls(const std::vector<GridCoordinate>& cells) const;
};

} // namespace Quillmere
