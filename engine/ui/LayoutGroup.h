#pragma once
// Base of the components that arrange their children: padding, the alignment of the children as a
// block, the list of children taking part (active, with a rect transform, not ignoring layout), and
// the min, preferred and flexible sizes the group reports for itself.

#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset GetPadding() const { return _padding; }
    void SetPadding(RectOffset padding) { LayoutRebuilder::SetLayoutValue(*this, _padding, padding); }
    TextAnchor GetChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) {
        LayoutRebuilder::SetLayoutValue(*this, _childAlignment, alignment);
    }

    // ILayoutElement: the values the last calculation found.
    float GetMinWidth() const override { return _totalMin[0]; }
    float GetPreferredWidth() const override { return _totalPreferred[0]; }
    float GetFlexibleWidth() const override { return _totalFlexible[0]; }
    float GetMinHeight() const override { return _totalMin[1]; }
    float GetPreferredHeight() const override { return _totalPreferred[1]; }
    float GetFlexibleHeight() const override { return _totalFlexible[1]; }

protected:
    // A group that starts or stops taking part changes its children's places.
    void OnEnable() override { LayoutRebuilder::MarkLayoutForRebuild(*this); }
    void OnDisable() override { LayoutRebuilder::MarkLayoutForRebuild(*this); }
    RectTransform& GetRectTransform() const;
    const std::vector<RectTransform*>& GetRectChildren() const { return _rectChildren; }
    // Every entry point (calculation or placement, either axis) collects the children afresh, so a
    // caller may run one pass on its own.
    void CollectChildren();
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return _totalMin[static_cast<std::size_t>(axis)]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[static_cast<std::size_t>(axis)]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[static_cast<std::size_t>(axis)]; }
    // 0 at the start of the axis (left, top), 0.5 centred, 1 at the end.
    float GetAlignmentOnAxis(int axis) const;
    // Where a block `requiredSpaceWithoutPadding` long starts, from the left or top edge.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Pins a child from the left (axis 0) or top (axis 1) edge; a negative size keeps its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size = -1.0f);

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren; // valid during one layout pass only
    std::array<float, 2> _totalMin{};
    std::array<float, 2> _totalPreferred{};
    std::array<float, 2> _totalFlexible{};
};

} // namespace Engine
