#pragma once
// Sizes its own rectangle to the tallest (or widest) of its active children plus paddings, where the
// automatic layout does not serve; a child that is itself a fitter counts with its own measure, so
// fitters nest.

#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
}

namespace Quillmere {

class ManualContentFitter : public Engine::Component {
public:
    float TopPadding = 0.0f; // set in the editor
    float BottomPadding = 0.0f;
    float LeftPadding = 0.0f;
    float RightPadding = 0.0f;

    // The largest preferred size of the children active in the hierarchy (0 with none) plus the
    // paddings of that axis.
    float GetPreferredHeight() const;
    float GetPreferredWidth() const;

    // Own size offset takes the preferred size on that axis and keeps the other.
    void FitPreferredHeight();
    void FitPreferredWidth();

protected:
    void Awake() override;

private:
    float GetPreferred(int axis) const;
    Engine::RectTransform& Rect();

    Engine::RectTransform* _rectTransform = nullptr; // its own: lives as long as this component
};

} // namespace Quillmere
