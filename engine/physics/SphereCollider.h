#pragma once
// A sphere collider; its radius grows with the largest axis of the object's scale.

#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    float GetRadius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    Bounds GetBounds() const override;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;

private:
    float _radius = 0.5f;
};

} // namespace Engine
