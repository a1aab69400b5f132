#pragma once
// Lays the children out in a row (horizontal) or a column (vertical), separated by spacing. On each
// axis the group may control the children's sizes (from their min, preferred and flexible sizes) or
// leave them as they are, and may force them to expand into spare space.

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return _spacing; }
    void SetSpacing(float spacing) { LayoutRebuilder::SetLayoutValue(*this, _spacing, spacing); }
    bool GetChildControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool value) { LayoutRebuilder::SetLayoutValue(*this, _controlWidth, value); }
    bool GetChildControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool value) { LayoutRebuilder::SetLayoutValue(*this, _controlHeight, value); }
    bool GetChildForceExpandWidth() const { return _expandWidth; }
    void SetChildForceExpandWidth(bool value) { LayoutRebuilder::SetLayoutValue(*this, _expandWidth, value); }
    bool GetChildForceExpandHeight() const { return _expandHeight; }
    void SetChildForceExpandHeight(bool value) {
        LayoutRebuilder::SetLayoutValue(*this, _expandHeight, value);
    }

    // Layout passes (the layout rebuilder runs them; a caller may run one directly).
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : _isVertical(isVertical) {}

private:
    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };
    ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

    bool _isVertical;
    float _spacing = 0.0f;
    bool _controlWidth = true;
    bool _controlHeight = true;
    bool _expandWidth = true;
    bool _expandHeight = true;
};

} // namespace Engine
