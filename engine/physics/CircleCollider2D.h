#pragma once
// A circle collider; its radius grows with the larger of the object's x and y scale.

#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D final : public Collider2D {
public:
    float GetRadius() const { return _radius; }
    void SetRadius(float radius);
    std::vector<Shape> GetShapes() const override;

private:
    float _radius = 0.5f;
};

} // namespace Engine
