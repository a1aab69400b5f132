#pragma once
// A pair of whole numbers: sizes in whole pixels and counts of rows and columns.

namespace Quillmere {

struct Vec2Int {
    int x = 0;
    int y = 0;
    bool operator==(const Vec2Int&) const = default;
};

} // namespace Quillmere
