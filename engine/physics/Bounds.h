#pragma once
// An axis-aligned box in world space: its centre and half-size.

#include <algorithm>
#include <optional>

#include "engine/base/Vec3.h"
#include "engine/physics/Ray.h"

namespace Engine {

struct Bounds {
    Vec3 center;
    Vec3 extents; // half the size on each axis

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}
    static constexpr Bounds MinMax(Vec3 min, Vec3 max) { return Bounds((min + max) * 0.5f, max - min); }

    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr Vec3 Size() const { return extents * 2.0f; }

    constexpr void Encapsulate(Vec3 point) {
        Vec3 lo = Min(), hi = Max();
        lo = {std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)};
        hi = {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)};
        *this = MinMax(lo, hi);
    }
    constexpr void Expand(Vec3 halfAmount) { extents += halfAmount; }
    constexpr bool Contains(Vec3 p) const {
        Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& o) const {
        Vec3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }

    // Distance along the ray to where it enters the box (0 when it starts inside); nothing on a miss.
    std::optional<float> IntersectRay(const Ray& ray) const {
        return IntersectSegment(Min(), Max(), ray.origin, ray.direction);
    }

    // The same for any box and a direction of any length: the result counts in lengths of `direction`.
    static std::optional<float> IntersectSegment(Vec3 lo, Vec3 hi, Vec3 origin, Vec3 direction) {
        float tMin = 0.0f, tMax = 3.4e38f;
        const float o[3] = {origin.x, origin.y, origin.z};
        const float d[3] = {direction.x, direction.y, direction.z};
        const float mins[3] = {lo.x, lo.y, lo.z};
        const float maxs[3] = {hi.x, hi.y, hi.z};
        for (int i = 0; i < 3; ++i) {
            if (d[i] == 0.0f) {
                if (o[i] < mins[i] || o[i] > maxs[i]) return std::nullopt;
                continue;
            }
            float t0 = (mins[i] - o[i]) / d[i];
            float t1 = (maxs[i] - o[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            tMin = std::max(tMin, t0);
            tMax = std::min(tMax, t1);
            if (tMin > tMax) return std::nullopt;
        }
        return tMin;
    }
};

} // namespace Engine
