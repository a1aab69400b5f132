#pragma once
// A unit quaternion rotation. Euler angles are in degrees and applied z, then x, then y.

#include "engine/base/Vec3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(Vec3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vec3 axis);
    // The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
    static Quaternion LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // The normalised linear blend, the short way round; t is clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static float Angle(Quaternion a, Quaternion b); // degrees

    Vec3 EulerAngles() const; // degrees, each in [0, 360)
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    Quaternion operator*(Quaternion o) const;
    Vec3 operator*(Vec3 v) const;
    bool operator==(const Quaternion&) const = default;
};

} // namespace Engine
