#pragma once
// A capsule collider: a segment along one local axis with a radius; the height counts the caps.

#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float GetRadius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float GetHeight() const { return _height; }
    void SetHeight(float height) { _height = height; }
    Axis GetDirection() const { return _direction; }
    void SetDirection(Axis axis) { _direction = axis; }

    Bounds GetBounds() const override;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;

private:
    // The capsule's core segment in world space and its world radius.
    void WorldSegment(Vec3& a, Vec3& b, float& radius) const;

    float _radius = 0.5f;
    float _height = 2.0f;
    Axis _direction = Axis::Y;
};

} // namespace Engine
