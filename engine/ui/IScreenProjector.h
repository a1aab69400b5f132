#pragma once
// What the UI needs of a camera: projecting world points to screen pixels and back, its pixel rectangle
// and its orientation. Screen points are pixels from the lower-left corner; the z of a screen point is
// the distance in front of the camera in world units. The rendering layer's Camera implements this.
//
// A canvas keeps its camera only as long as the camera lives: an implementation that is also a
// HandleTarget (any component) is dropped automatically when destroyed; anything else must outlive
// every canvas that uses it.

#include "engine/base/Quaternion.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec3.h"

namespace Engine {

class IScreenProjector {
public:
    virtual ~IScreenProjector() = default;

    virtual Vec3 WorldToScreenPoint(Vec3 world) const = 0;
    virtual Vec3 ScreenToWorldPoint(Vec3 screen) const = 0;
    virtual Rect GetPixelRect() const = 0;
    virtual Quaternion GetRotation() const = 0;

    // Viewport points run from (0, 0) at the lower-left to (1, 1) at the upper-right of the pixel rect.
    Vec3 WorldToViewportPoint(Vec3 world) const {
        Vec3 screen = WorldToScreenPoint(world);
        Rect pixels = GetPixelRect();
        float w = pixels.width > 0 ? pixels.width : 1.0f;
        float h = pixels.height > 0 ? pixels.height : 1.0f;
        return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
    }
    Vec3 ViewportToWorldPoint(Vec3 viewport) const {
        Rect pixels = GetPixelRect();
        return ScreenToWorldPoint(
            {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z});
    }
};

} // namespace Engine
