/*
 * Turns a screen point into a ray and finds where it meets the plane through a rectangle's pivot,
 * then carries that point into the rectangle's local space. The three point queries form a chain:
 * containment asks for the local point, which asks for the world point. A ray that misses yields
 * an empty optional that passes up the chain and ends as false. Nothing is stored between calls.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/IScreenProjector.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

std::optional<Vec3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                             Vec2 screenPoint,
                                                                             const IScreenProjector* camera) {
    Vec3 origin{screenPoint.x, screenPoint.y, 0.0f};
    Vec3 direction = Vec3::Forward();
    if (camera) {
        origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
        // Two points under the same pixel, at depths 0 and 1, give the ray's direction without
        // knowing the camera's projection.
        direction = (camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f}) - origin).Normalized();
    }
    Vec3 normal = rect.TransformDirection(Vec3::Forward());
    float facing = Vec3::Dot(direction, normal);
    // Nearly zero means the ray runs along the plane, and the division below would blow up.
    if (std::fabs(facing) < 1e-6f) return std::nullopt;
    float distance = Vec3::Dot(rect.GetPosition() - origin, normal) / facing;
    // Without a camera a negative distance is accepted, so an overlay rectangle at negative z can
    // still be hit.
    if (camera && distance < 0.0f) return std::nullopt;
    return origin + direction * distance;
}

std::optional<Vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                             Vec2 screenPoint,
                                                                             const IScreenProjector* camera) {
    auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    return rect.InverseTransformPoint(*world).XY();
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const IScreenProjector* camera) {
    auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    // Both the rectangle and the point are relative to the pivot, so they compare directly, even
    // for a rotated or scaled object.
    return local && rect.GetRect().Contains(*local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const IScreenProjector* camera, Vec3 world) {
    if (!camera) return world.XY();
    return camera->WorldToScreenPoint(world).XY();
}

Vec3 RectTransformUtility::ScreenToWorldPoint(const IScreenProjector* camera, Vec2 screenPoint,
                                              float distance) {
    if (!camera) return {screenPoint.x, screenPoint.y, 0.0f};
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, distance});
}

} // namespace Engine
