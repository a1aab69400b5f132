#pragma once
// A box collider, turned and scaled with its object.

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    Vec3 GetSize() const { return _size; }
    void SetSize(Vec3 size) { _size = size; }
    Bounds GetBounds() const override;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;

private:
    Vec3 _size{1, 1, 1};
};

} // namespace Engine
