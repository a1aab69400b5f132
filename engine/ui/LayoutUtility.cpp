/*
 * Resolves a layout size by one walk over the object's layout elements, with a getter choosing the
 * size and axis. Nothing is cached, so a result reflects the elements at the time of the call.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {
namespace {

template <class Property> float Combined(const RectTransform& rect, float fallback, Property property) {
    float value = fallback;
    int bestPriority = INT_MIN;
    for (ILayoutElement* element : rect.GetSceneObject().GetComponents<ILayoutElement>()) {
        auto* component = dynamic_cast<Component*>(element);
        if (component && !component->IsActiveAndEnabled()) continue;
        float candidate = property(*element);
        // Skipped before its priority counts, so -1 at priority 1 still lets 40 at priority 0
        // through.
        if (candidate < 0.0f) continue;
        int priority = element->GetLayoutPriority();
        if (priority < bestPriority) continue;
        // A higher priority replaces even a larger value: 30 at priority 1 beats 50 at priority 0.
        if (priority > bestPriority) {
            value = candidate;
            bestPriority = priority;
        } else {
            value = std::max(value, candidate);
        }
    }
    return value;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Combined(rect, 0.0f, [axis](const ILayoutElement& e) {
        return axis == 0 ? e.GetMinWidth() : e.GetMinHeight();
    });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    float preferred = Combined(rect, 0.0f, [axis](const ILayoutElement& e) {
        return axis == 0 ? e.GetPreferredWidth() : e.GetPreferredHeight();
    });
    // The two sizes may come from different elements, so a minimum of 80 can meet a preferred 50;
    // the result is then 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Combined(rect, 0.0f, [axis](const ILayoutElement& e) {
        return axis == 0 ? e.GetFlexibleWidth() : e.GetFlexibleHeight();
    });
}

} // namespace Engine
