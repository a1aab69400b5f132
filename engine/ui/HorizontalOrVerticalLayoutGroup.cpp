/*
 * Sizes and places children one after another along the flow axis and side by side on the other
 * one. CalcAlongAxis sums the children's sizes along the flow, or takes their maximum across it,
 * and stores the totals. SetChildrenAlongAxis reads those totals back to share out the real size,
 * so the calculate pass of an axis must run before its set pass. Both get their figures from
 * GetChildSizes, which keeps the request and the placement in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() {
    CollectChildren();
    CalcAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() {
    CollectChildren();
    SetChildrenAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() {
    CollectChildren();
    SetChildrenAlongAxis(1);
}

HorizontalOrVerticalLayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis) const {
    bool control = axis == 0 ? _controlWidth : _controlHeight;
    bool expand = axis == 0 ? _expandWidth : _expandHeight;
    ChildSizes sizes{};
    if (control) {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        sizes.min = Axis(child.GetSizeDelta(), axis);
        // A child the group does not control has one fixed size, so shrinking towards the minimum
        // cannot change it.
        sizes.preferred = sizes.min;
        sizes.flexible = 0.0f;
    }
    // Expanding means a flexible share of at least 1; a larger share of the child's own is kept.
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float padding = axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    bool acrossFlow = _isVertical != (axis == 1); // the axis the children do not follow each other on
    for (RectTransform* child : GetRectChildren()) {
        ChildSizes sizes = GetChildSizes(*child, axis);
        if (acrossFlow) {
            totalMin = std::max(sizes.min + padding, totalMin);
            totalPreferred = std::max(sizes.preferred + padding, totalPreferred);
            totalFlexible = std::max(sizes.flexible, totalFlexible);
        } else {
            totalMin += sizes.min + _spacing;
            totalPreferred += sizes.preferred + _spacing;
            totalFlexible += sizes.flexible;
        }
    }
    // The loop adds a spacing after each child, and the last one has no neighbour; an empty group
    // added none.
    if (!acrossFlow && !GetRectChildren().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    float size = Axis(GetRectTransform().GetSize(), axis);
    bool control = axis == 0 ? _controlWidth : _controlHeight;
    float alignment = GetAlignmentOnAxis(axis);
    float padding = axis == 0 ? GetPadding().Horizontal() : GetPadding().Vertical();
    bool acrossFlow = _isVertical != (axis == 1);

    if (acrossFlow) {
        float inner = size - padding;
        for (RectTransform* child : GetRectChildren()) {
            ChildSizes sizes = GetChildSizes(*child, axis);
            // A flexible child fills the inner space, others stop at their preferred size: with
            // 200 inside, a minimum of 50 and a preferred size of 120, the results are 200 and
            // 120.
            float required = std::clamp(inner, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its own size and is aligned inside its cell: a child of 100 in a
                // cell of 200 at alignment 0.5 moves by 50.
                float offsetInCell = (required - Axis(child->GetSizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float position = axis == 0 ? GetPadding().left : GetPadding().top;
    float flexibleMultiplier = 0.0f;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f) {
            // Nothing can absorb the surplus, so the children are aligned as one block. The total
            // includes the padding, which is taken off because the offset is asked for the content
            // alone.
            position = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        } else if (GetTotalFlexibleSize(axis) > 0.0f) {
            // Space per unit of flexible size: 400 available, 300 preferred and a total flexible
            // size of 2 give 50 for each unit.
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. Otherwise this is how far the group gets from minimum to
    // preferred: a size of 250 between 200 and 300 gives 0.5, and a child of 40 to 80 becomes 60.
    // Below the total minimum it stays 0, so children keep their minimum and run past the end.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    }
    for (RectTransform* child : GetRectChildren()) {
        ChildSizes sizes = GetChildSizes(*child, axis);
        float childSize = sizes.min + (sizes.preferred - sizes.min) * minMaxLerp;
        childSize += sizes.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            float offsetInCell = (childSize - Axis(child->GetSizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, position + offsetInCell);
        }
        // Advances by the cell rather than the child's own size, so an uncontrolled child smaller
        // than its cell still reserves the whole of it.
        position += childSize + _spacing;
    }
}

} // namespace Engine
