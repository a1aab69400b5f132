#pragma once
// A cell of a grid: column x, row y (rows count downwards from the top on the cleaning board).

#include <compare>

namespace Quillmere {

struct GridCoordinate {
    int x = 0;
    int y = 0;

    friend constexpr GridCoordinate operator+(GridCoordinate a, GridCoordinate b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr GridCoordinate operator-(GridCoordinate a, GridCoordinate b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr auto operator<=>(GridCoordinate, GridCoordinate) = default;
};

} // namespace Quillmere
