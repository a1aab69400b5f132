/*
 * Shared helpers for the 3D shapes: a scale factor for round ones and the filling of a hit record.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Collider::MaxScale() const {
    Vec3 s = GetTransform().GetLossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

RaycastHit Collider::MakeHit(const Ray& ray, float distance, Vec3 normal) const {
    RaycastHit hit;
    hit.collider = const_cast<Collider*>(this);
    hit.transform = &GetTransform();
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    // Callers may pass a normal of any length.
    hit.normal = normal.Normalized();
    return hit;
}

} // namespace Engine
