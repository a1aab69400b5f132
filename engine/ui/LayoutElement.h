#pragma once
// Overrides the layout sizes of its object (priority 1, above the object's graphics and groups), or
// takes the object out of its parent's layout altogether. A negative size leaves that value to the
// object's other layout elements.

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

class LayoutElement : public Component, public ILayoutElement {
public:
    bool GetIgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) { _ignoreLayout = value; }
    void SetMinWidth(float value) { _minWidth = value; }
    void SetMinHeight(float value) { _minHeight = value; }
    void SetPreferredWidth(float value) { _preferredWidth = value; }
    void SetPreferredHeight(float value) { _preferredHeight = value; }
    void SetFlexibleWidth(float value) { _flexibleWidth = value; }
    void SetFlexibleHeight(float value) { _flexibleHeight = value; }
    void SetLayoutPriority(int priority) { _priority = priority; }

    float GetMinWidth() const override { return _minWidth; }
    float GetPreferredWidth() const override { return _preferredWidth; }
    float GetFlexibleWidth() const override { return _flexibleWidth; }
    float GetMinHeight() const override { return _minHeight; }
    float GetPreferredHeight() const override { return _preferredHeight; }
    float GetFlexibleHeight() const override { return _flexibleHeight; }
    int GetLayoutPriority() const override { return _priority; }

private:
    bool _ignoreLayout = false;
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    int _priority = 1;
};

} // namespace Engine
