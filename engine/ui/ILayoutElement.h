#pragma once
// Something that tells the layout system how big it would like to be on each axis: a minimum, a
// preferred and a flexible size (a share of any leftover space). A negative value means "no opinion".
// Several elements on one object combine by priority (LayoutUtility).

namespace Engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    // Called bottom-up before the values are read: horizontal first, then (after the horizontal
    // sizes have been set) vertical.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float GetMinWidth() const { return 0.0f; }
    virtual float GetPreferredWidth() const { return -1.0f; }
    virtual float GetFlexibleWidth() const { return -1.0f; }
    virtual float GetMinHeight() const { return 0.0f; }
    virtual float GetPreferredHeight() const { return -1.0f; }
    virtual float GetFlexibleHeight() const { return -1.0f; }
    virtual int GetLayoutPriority() const { return 0; }
};

} // namespace Engine
