#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace Engine {

Bounds BoxCollider::GetBounds() const {
    const Transform& t = GetTransform();
    Vec3 h = _size * 0.5f;
    Bounds bounds(t.TransformPoint(GetCenter() - h), {});
    for (int i = 1; i < 8; ++i) {
        Vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        bounds.Encapsulate(t.TransformPoint(GetCenter() + corner));
    }
    return bounds;
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    // In the box's local space the ray stays straight; a unit of world distance maps onto `dir`.
    const Transform& t = GetTransform();
    Vec3 origin = t.InverseTransformPoint(ray.origin);
    Vec3 dir = t.InverseTransformPoint(ray.origin + ray.direction) - origin;
    Vec3 h = _size * 0.5f;
    std::optional<float> distance = Bounds::IntersectSegment(GetCenter() - h, GetCenter() + h, origin, dir);
    if (!distance || *distance > maxDistance) return std::nullopt;
    if (*distance == 0.0f) return MakeHit(ray, 0.0f, -ray.direction);
    // The face hit is the one the local hit point lies on.
    Vec3 p = origin + dir * *distance - GetCenter();
    Vec3 rel{h.x > 0 ? p.x / h.x : 0, h.y > 0 ? p.y / h.y : 0, h.z > 0 ? p.z / h.z : 0};
    Vec3 normal;
    if (std::fabs(rel.x) >= std::fabs(rel.y) && std::fabs(rel.x) >= std::fabs(rel.z))
        normal = {rel.x > 0 ? 1.f : -1.f, 0, 0};
    else if (std::fabs(rel.y) >= std::fabs(rel.z))
        normal = {0, rel.y > 0 ? 1.f : -1.f, 0};
    else
        normal = {0, 0, rel.z > 0 ? 1.f : -1.f};
    return MakeHit(ray, *distance, t.GetRotation() * normal);
}

} // namespace Engine
