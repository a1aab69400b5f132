#pragma once
// Overrides the layout sizes of its object (priority 1, above the object's graphics and groups), or
// takes the object out of its parent's layout altogether. A negative size leaves that value to the
// object's other layout elements.

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

class LayoutElement : public Component, public ILayoutElement {
public:
    bool GetIgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) { LayoutRebuilder::SetLayoutValue(*this, _ignoreLayout, value); }
    void SetMinWidth(float value) { LayoutRebuilder::SetLayoutValue(*this, _minWidth, value); }
    void SetMinHeight(float value) { LayoutRebuilder::SetLayoutValue(*this, _minHeight, value); }
    void SetPreferredWidth(float value) { LayoutRebuilder::SetLayoutValue(*this, _preferredWidth, value); }
    void SetPreferredHeight(float value) { LayoutRebuilder::SetLayoutValue(*this, _preferredHeight, value); }
    void SetFlexibleWidth(float value) { LayoutRebuilder::SetLayoutValue(*this, _flexibleWidth, value); }
    void SetFlexibleHeight(float value) { LayoutRebuilder::SetLayoutValue(*this, _flexibleHeight, value); }
    void SetLayoutPriority(int priority) { LayoutRebuilder::SetLayoutValue(*this, _priority, priority); }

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
