/*
 * Computes the size a grid of equal cells asks for and places the children in it. The calculate
 * passes turn the child count and the constraint into a number of columns, then rows, and report
 * the space these need. The set passes follow: the horizontal one only sizes the children, and the
 * vertical one positions them on both axes, since a cell's place depends on the final width and
 * height. Each pass collects the children again, so it can also be run alone.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

int CeilDiv(int count, int per) {
    return per <= 0 ? 0 : count / per + (count % per != 0 ? 1 : 0); // no overflow when per is huge
}

// Cells of (almost) no size fit without limit; a float beyond int's range must not be converted.
int CellsThatFit(float length, float padding, float cell, float spacing) {
    // Also keeps the division below from a zero or negative divisor, which a negative spacing can
    // cause.
    if (cell + spacing <= 0.0f) return INT_MAX;
    // n cells have only n - 1 gaps, so one spacing is added to the length first: 320 units with
    // cells of 100 and spacing 10 give 330 / 110 = 3. The small extra term stops rounding from
    // losing a cell that fits exactly.
    float fit = std::floor((length - padding + spacing + 0.001f) / (cell + spacing));
    // Written as a negated comparison so that NaN ends here too.
    if (!(fit < static_cast<float>(INT_MAX))) return INT_MAX;
    return std::max(1, static_cast<int>(fit));
}

} // namespace

void GridLayoutGroup::SetConstraintCount(int count) {
    if (count < 1) throw std::invalid_argument("Grid constraint count must be at least 1");
    LayoutRebuilder::SetLayoutValue(*this, _constraintCount, count);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    int count = static_cast<int>(GetRectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, _constraintCount);
    } else {
        minColumns = 1;
        // The flexible grid prefers a near-square shape: 7 children give ceil(2.65) = 3 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float padding = GetPadding().Horizontal();
    // The last column has no gap after it, hence the one spacing taken off; the -1 gives no
    // opinion on flexible size.
    SetLayoutInputForAxis(
        padding + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
        padding + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    CollectChildren();
    int count = static_cast<int>(GetRectChildren().size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        // The row count depends on the current width, so the width must be set before this pass
        // for the height to match.
        int perRow =
            CellsThatFit(GetRectTransform().GetSize().x, GetPadding().Horizontal(), _cellSize.x, _spacing.x);
        minRows = CeilDiv(count, perRow);
    }
    float space =
        GetPadding().Vertical() + (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    CollectChildren();
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    CollectChildren();
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = GetRectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        for (RectTransform* child : children) {
            child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    // The clamps below need an upper bound of at least 1, which an empty grid would not give.
    if (count == 0) return;
    Vec2 size = GetRectTransform().GetSize();
    int cellsX = 1, cellsY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellsX = _constraintCount;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellsY = _constraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = CellsThatFit(size.x, GetPadding().Horizontal(), _cellSize.x, _spacing.x);
        cellsY = CellsThatFit(size.y, GetPadding().Vertical(), _cellSize.y, _spacing.y);
    }
    // The corner's value holds two flags: the low bit means right and the next one lower, so
    // LowerLeft (2) gives cornerX 0 and cornerY 1.
    int cornerX = static_cast<int>(_startCorner) % 2;
    int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis = 0, actualX = 0, actualY = 0;
    if (_startAxis == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        // Only occupied cells count towards the block to be aligned: 2 children in a grid of 3
        // fixed columns make a block 2 wide.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    Vec2 required{static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x,
                  static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x = _startAxis == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = _startAxis == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirroring happens inside the occupied block: with 5 children in 3 columns from the upper
        // right, child 3 has x 0 and moves to 3 - 1 - 0 = 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x),
                          _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y),
                          _cellSize.y);
    }
}

} // namespace Engine
