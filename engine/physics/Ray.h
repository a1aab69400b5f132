#pragma once
// A half-line: an origin and a unit direction.

#include "engine/base/Vec3.h"

namespace Engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    constexpr Ray() = default;
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
