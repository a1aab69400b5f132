/*
 * Stores the cells as one flat block and lists neighbours by adding fixed offsets to a coordinate
 * and keeping those that fall inside.
 */
#include "world/minigames/Grid.h"

namespace Quillmere {

// Negative sizes are clamped before the cast, since a negative int would turn into a huge unsigned
// count.
Grid::Grid(int width, int height)
    : _width(width), _height(height), _cells(static_cast<std::size_t>(width > 0 ? width : 0) *
                                                 static_cast<std::size_t>(height > 0 ? height : 0),
                                             0) {}

std::vector<GridCoordinate> Grid::Offsets(GridCoordinate c,
                                          const std::array<GridCoordinate, 4>& directions) const {
    std::vector<GridCoordinate> result;
    for (GridCoordinate direction : directions) {
        // At (0,0) the offset (0,-1) wraps to y = 255, which is not below the height, so it is
        // dropped.
        if (Contains(c + direction)) result.push_back(c + direction);
    }
    return result;
}

std::vector<GridCoordinate> Grid::GetAdjacent(GridCoordinate c) const {
    return Offsets(c, ADJACENT_DIRECTIONS);
}

std::vector<GridCoordinate> Grid::GetDiagonal(GridCoordinate c) const {
    return Offsets(c, DIAGONAL_DIRECTIONS);
}

std::vector<GridCoordinate> Grid::GetSurrounding(GridCoordinate c) const {
    std::vector<GridCoordinate> result = GetAdjacent(c);
    for (GridCoordinate diagonal : GetDiagonal(c))
        result.push_back(diagonal);
    return result;
}

std::vector<GridCoordinate> Grid::Coordinates() const {
    std::vector<GridCoordinate> result;
    // The column order differs from the row order of storage, so the position in this list is not
    // a cell's index.
    for (int x = 0; x < _width; ++x) {
        for (int y = 0; y < _height; ++y)
            result.push_back({x, y});
    }
    return result;
}

} // namespace Quillmere
