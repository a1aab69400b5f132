#pragma once
// Lets pointers hit the graphics of the canvas on its object: a canvas without one is drawn but never
// catches a pointer. A graphic is hit when it is a raycast target, active and enabled, not under a
// canvas group that stops raycasts, and the point falls inside it and inside every mask above it.

#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class Canvas;

class GraphicRaycaster : public Component {
public:
    Canvas* GetCanvas() const;
    // Appends the hits of the point on this canvas's own graphics (not those of nested canvases),
    // unsorted.
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
};

} // namespace Engine
