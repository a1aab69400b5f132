/*
 * Combines a graphic's own colour and rectangle with what its ancestors impose: canvas group alpha
 * when drawing, masks when hit testing.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void Graphic::Awake() {
    RectTransform::Ensure(GetSceneObject());
}

// The alpha factors multiply: a colour alpha of 0.8, an opaque tint, a renderer alpha of 0.5 and
// groups totalling 0.5 give 0.2.
Colour Graphic::GetDrawColour() const {
    Colour colour = _colour * _tint;
    colour.a *= _rendererAlpha * CanvasGroup::CombinedAlpha(GetSceneObject());
    return colour;
}

bool Graphic::ContainsScreenPoint(Vec2 screenPoint, const IScreenProjector* camera) const {
    if (!RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, camera))
        return false;
    // The walk starts at the parent, so a mask on this object does not clip its own graphic. Every
    // enabled mask on the way up must contain the point.
    for (const SceneObject* object = GetSceneObject().GetParent(); object; object = object->GetParent()) {
        auto* mask = object->GetComponent<Mask>();
        if (mask && mask->IsActiveAndEnabled() &&
            !RectTransformUtility::RectangleContainsScreenPoint(
                RectTransform::Ensure(const_cast<SceneObject&>(*object)), screenPoint, camera)) {
            return false;
        }
        // Tested after the mask, so a mask on the root canvas's own object still counts before the
        // walk ends.
        if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) break;
    }
    return true;
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Ensure(GetSceneObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetSceneObject().GetComponentInParent<Canvas>();
}

} // namespace Engine
