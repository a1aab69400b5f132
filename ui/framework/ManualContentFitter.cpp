/*
 * Measures the active children along one axis, adds the paddings to the largest and, in the Fit
 * methods, writes the sum into the rectangle's size delta. Nothing here reacts to layout changes,
 * so a caller has to fit again after the children change. Nested fitters are measured recursively
 * but not resized.
 */
#include "ui/framework/ManualContentFitter.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Quillmere {

void ManualContentFitter::Awake() {
    Rect();
}

float ManualContentFitter::GetPreferredHeight() const {
    // Active children 40 and 60 high with paddings of 5 and 10 give 60 + 5 + 10 = 75; with no
    // active child the result is 15.
    return GetPreferred(1) + TopPadding + BottomPadding;
}

float ManualContentFitter::GetPreferredWidth() const {
    return GetPreferred(0) + LeftPadding + RightPadding;
}

float ManualContentFitter::GetPreferred(int axis) const {
    const Engine::SceneObject& self = GetSceneObject();
    float largest = 0.0f;
    for (std::size_t i = 0; i < self.GetChildCount(); ++i) {
        Engine::SceneObject* child = self.GetChild(i);
        if (!child->IsActiveInHierarchy()) continue;
        float size = 0.0f;
        // Tried before the plain rectangle, so that a nested fitter counts with its own paddings.
        // A child that is neither leaves the size at 0.
        if (const auto* fitter = child->GetComponent<ManualContentFitter>()) {
            size = axis == 0 ? fitter->GetPreferredWidth() : fitter->GetPreferredHeight();
        } else if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(&child->GetTransform())) {
            size = Engine::LayoutUtility::GetPreferredSize(*rect, axis);
        }
        largest = std::max(largest, size);
    }
    return largest;
}

void ManualContentFitter::FitPreferredHeight() {
    Engine::RectTransform& rect = Rect();
    rect.SetSizeDelta({rect.GetSizeDelta().x, GetPreferredHeight()});
}

void ManualContentFitter::FitPreferredWidth() {
    Engine::RectTransform& rect = Rect();
    rect.SetSizeDelta({GetPreferredWidth(), rect.GetSizeDelta().y});
}

Engine::RectTransform& ManualContentFitter::Rect() {
    // Found on first use, so fitting also works before Awake has run.
    if (!_rectTransform) _rectTransform = &Engine::RectTransform::Ensure(GetSceneObject());
    return *_rectTransform;
}

} // namespace Quillmere
