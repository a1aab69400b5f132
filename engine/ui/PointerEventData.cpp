/*
 * Finds the event camera through the canvas handle, or null without a canvas.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/Canvas.h"

namespace Engine {

IScreenProjector* RaycastResult::GetEventCamera() const {
    Canvas* owner = canvas.Get();
    return owner ? owner->GetEventCamera() : nullptr;
}

} // namespace Engine
