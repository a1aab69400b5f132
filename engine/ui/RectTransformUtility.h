#pragma once
// Conversions between screen points, world points and points in a rect transform's plane. A null
// camera means a screen-space overlay, where world x and y are screen pixels.

#include <optional>

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace Engine {

class IScreenProjector;
class RectTransform;

class RectTransformUtility {
public:
    // The world point where the screen point's ray meets the rectangle's plane; none when the ray
    // runs along the plane (or, through a camera, the plane lies behind it).
    static std::optional<Vec3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                                  const IScreenProjector* camera);
    // The same point in the rectangle's local space (relative to its pivot).
    static std::optional<Vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                                  const IScreenProjector* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                             const IScreenProjector* camera);

    // World points and screen points. Without a camera these are the identity on x and y.
    static Vec2 WorldToScreenPoint(const IScreenProjector* camera, Vec3 world);
    // The world point `distance` in front of the camera under the screen point (z = 0 without one).
    static Vec3 ScreenToWorldPoint(const IScreenProjector* camera, Vec2 screenPoint, float distance);
};

} // namespace Engine
