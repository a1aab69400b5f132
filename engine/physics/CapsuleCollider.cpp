/*
 * Reduces a capsule to a core segment and radius in world space, then answers bounds and ray
 * queries from those alone. Both queries work the segment out afresh, so a changed transform,
 * radius or height takes effect at once. The ray test tries a start inside the capsule, then the
 * side, then the caps.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CapsuleCollider::WorldSegment(Vec3& a, Vec3& b, float& radius) const {
    const Transform& t = GetTransform();
    Vec3 s = t.GetLossyScale();
    const float scales[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    int axis = static_cast<int>(_direction);
    float across = 0.0f;
    // The radius follows the larger of the two scales across the axis. With axis Y, scale (1, 3,
    // 2), radius 0.5 and height 2, the world radius is 1 and half is 3 - 1 = 2.
    for (int i = 0; i < 3; ++i) {
        if (i != axis) across = std::max(across, scales[i]);
    }
    radius = _radius * across;
    // A height below twice the radius gives 0, which leaves a sphere.
    float half = std::max(0.0f, _height * 0.5f * scales[axis] - radius);
    Vec3 local{axis == 0 ? 1.f : 0.f, axis == 1 ? 1.f : 0.f, axis == 2 ? 1.f : 0.f};
    Vec3 dir = t.TransformDirection(local);
    Vec3 c = WorldCenter();
    a = c - dir * half;
    b = c + dir * half;
}

Bounds CapsuleCollider::GetBounds() const {
    Vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    Bounds bounds(a, {});
    bounds.Encapsulate(b);
    bounds.Expand({r, r, r});
    return bounds;
}

std::optional<RaycastHit> CapsuleCollider::Raycast(const Ray& ray, float maxDistance) const {
    Vec3 pa, pb;
    float r;
    WorldSegment(pa, pb, r);
    // Closest approach of the ray to the segment decides inside; otherwise the analytic capsule hit.
    Vec3 ba = pb - pa, oa = ray.origin - pa;
    float baba = Vec3::Dot(ba, ba);
    float along = baba > 0 ? std::clamp(Vec3::Dot(oa, ba) / baba, 0.0f, 1.0f) : 0.0f;
    if ((oa - ba * along).SqrMagnitude() <= r * r) return MakeHit(ray, 0.0f, -ray.direction);
    const Vec3& rd = ray.direction;
    float bard = Vec3::Dot(ba, rd), baoa = Vec3::Dot(ba, oa), rdoa = Vec3::Dot(rd, oa),
          oaoa = Vec3::Dot(oa, oa);
    // The quadratic takes the ray direction as unit length. Here a nears 0 for a ray along the
    // axis or a zero-length segment, and the caps decide.
    float a = baba - bard * bard;
    float b = baba * rdoa - baoa * bard;
    float c = baba * oaoa - baoa * baoa - r * r * baba;
    float h = b * b - a * c;
    std::optional<float> best;
    if (a > 1e-12f && h >= 0.0f) {
        float t = (-b - std::sqrt(h)) / a;
        float y = baoa + t * bard;
        if (t >= 0.0f && y > 0.0f && y < baba) best = t;
    }
    if (!best) {
        // The caps: spheres at either end.
        for (Vec3 end : {pa, pb}) {
            Vec3 oc = ray.origin - end;
            float bb = Vec3::Dot(oc, rd), cc = Vec3::Dot(oc, oc) - r * r, disc = bb * bb - cc;
            if (disc < 0.0f) continue;
            float t = -bb - std::sqrt(disc);
            if (t >= 0.0f && (!best || t < *best)) best = t;
        }
    }
    if (!best || *best > maxDistance) return std::nullopt;
    Vec3 p = ray.GetPoint(*best);
    float k = baba > 0 ? std::clamp(Vec3::Dot(p - pa, ba) / baba, 0.0f, 1.0f) : 0.0f;
    // Points from the nearest core point to the hit; MakeHit normalises it.
    return MakeHit(ray, *best, p - (pa + ba * k));
}

} // namespace Engine
