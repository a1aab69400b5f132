#pragma once
// Sizes its own object to the object's minimum or preferred layout size on either axis (for example a
// list's content to the height of its rows, or a label's box to its text).

#include "engine/scene/Component.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode GetHorizontalFit() const { return _horizontal; }
    void SetHorizontalFit(FitMode mode) { LayoutRebuilder::SetLayoutValue(*this, _horizontal, mode); }
    FitMode GetVerticalFit() const { return _vertical; }
    void SetVerticalFit(FitMode mode) { LayoutRebuilder::SetLayoutValue(*this, _vertical, mode); }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override { LayoutRebuilder::MarkLayoutForRebuild(*this); }
    void OnDisable() override { LayoutRebuilder::MarkLayoutForRebuild(*this); }

private:
    void Fit(int axis);

    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

} // namespace Engine
