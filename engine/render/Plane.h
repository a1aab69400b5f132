#pragma once
// A plane as a unit normal and a distance: points p with Dot(normal, p) + distance >= 0 lie on its
// positive side (for view-volume planes: inside).

#include "engine/base/Vec3.h"

namespace Engine {

struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0.0f;

    constexpr Plane() = default;
    constexpr Plane(Vec3 normal_, float distance_) : normal(normal_), distance(distance_) {}
    static Plane FromNormalAndPoint(Vec3 normal, Vec3 point) {
        Vec3 n = normal.Normalized();
        return {n, -Vec3::Dot(n, point)};
    }

    constexpr float GetDistanceToPoint(Vec3 p) const { return Vec3::Dot(normal, p) + distance; }
};

} // namespace Engine
