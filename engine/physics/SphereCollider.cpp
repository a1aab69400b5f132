/*
 * Answers bounds and ray queries for a sphere from its world centre and scaled radius.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace Engine {

Bounds SphereCollider::GetBounds() const {
    float r = _radius * MaxScale();
    // Bounds takes the full size, hence twice the radius.
    return Bounds(WorldCenter(), Vec3{r, r, r} * 2.0f);
}

std::optional<RaycastHit> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    Vec3 c = WorldCenter();
    float r = _radius * MaxScale();
    Vec3 oc = ray.origin - c;
    // With a unit direction the hit distances solve t*t + 2*b*t + cc = 0. A positive b means the
    // centre lies behind the origin, and a negative disc means the line misses. For radius 1,
    // centre (0, 0, 5) and a ray from the origin along +z, b is -5, cc 24 and disc 1, so the
    // nearer hit is at 5 - 1 = 4.
    float b = Vec3::Dot(oc, ray.direction);
    float cc = Vec3::Dot(oc, oc) - r * r;
    if (cc <= 0.0f) return MakeHit(ray, 0.0f, -ray.direction); // starts inside
    float disc = b * b - cc;
    if (b > 0.0f || disc < 0.0f) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    return MakeHit(ray, t, ray.GetPoint(t) - c);
}

} // namespace Engine
