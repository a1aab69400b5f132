#pragma once
// Lays its children out in a grid of equal cells, filling rows (or columns) from a start corner. The
// number of columns or rows can be fixed; flexible grids fit as many cells per row as the width takes.

#include "engine/base/Vec2.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 GetCellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size) { LayoutRebuilder::SetLayoutValue(*this, _cellSize, size); }
    Vec2 GetSpacing() const { return _spacing; }
    void SetSpacing(Vec2 spacing) { LayoutRebuilder::SetLayoutValue(*this, _spacing, spacing); }
    Corner GetStartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) { LayoutRebuilder::SetLayoutValue(*this, _startCorner, corner); }
    StartAxis GetStartAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis axis) { LayoutRebuilder::SetLayoutValue(*this, _startAxis, axis); }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) {
        LayoutRebuilder::SetLayoutValue(*this, _constraint, constraint);
    }
    int GetConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count); // at least 1 (std::invalid_argument)

    // Layout passes. The vertical placement places both axes; the horizontal one sizes the cells.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Vec2 _cellSize{100.0f, 100.0f};
    Vec2 _spacing{};
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace Engine
