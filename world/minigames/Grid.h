#pragma once
// A byte grid of `Height` rows and `Width` columns for the maze generators, every cell 0 when made.
// Both dimensions are below 256: containment compares coordinates as unsigned 8-bit values, so every
// negative coordinate is outside.

#include <array>
#include <cstdint>
#include <vector>

#include "world/minigames/GridCoordinate.h"

namespace Quillmere {

class Grid {
public:
    static constexpr std::array<GridCoordinate, 4> ADJACENT_DIRECTIONS{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
    static constexpr std::array<GridCoordinate, 4> DIAGONAL_DIRECTIONS{{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};

    Grid(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Cells by column x and row y; the coordinate must be inside.
    std::uint8_t& operator()(int x, int y) { return _cells[Index(x, y)]; }
    std::uint8_t operator()(int x, int y) const { return _cells[Index(x, y)]; }
    std::uint8_t& operator[](GridCoordinate c) { return (*this)(c.x, c.y); }
    std::uint8_t operator[](GridCoordinate c) const { return (*this)(c.x, c.y); }

    bool Contains(std::uint8_t x, std::uint8_t y) const { return x < _width && y < _height; }
    // Both numbers wrap to unsigned 8-bit values first.
    bool Contains(GridCoordinate c) const {
        return Contains(static_cast<std::uint8_t>(c.x), static_cast<std::uint8_t>(c.y));
    }

    // Neighbours inside the grid, in the order of the direction lists; surrounding is adjacent, then
    // diagonal.
    std::vector<GridCoordinate> GetAdjacent(GridCoordinate c) const;
    std::vector<GridCoordinate> GetDiagonal(GridCoordinate c) const;
    std::vector<GridCoordinate> GetSurrounding(GridCoordinate c) const;

    // Every coordinate column by column: x from 0, and y from 0 within each column.
    std::vector<GridCoordinate> Coordinates() const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    }
    std::vector<GridCoordinate> Offsets(GridCoordinate c,
                                        const std::array<GridCoordinate, 4>& directions) const;

    int _width;
    int _height;
    std::vector<std::uint8_t> _cells; // row by row
};

} // namespace Quillmere
