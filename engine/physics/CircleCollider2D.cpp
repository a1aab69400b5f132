/*
 * Supplies one circle shape in unscaled local units; changing the radius rebuilds the attached
 * fixtures.
 */
#include "engine/physics/CircleCollider2D.h"

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius;
    Rebuild();
}

std::vector<Collider2D::Shape> CircleCollider2D::GetShapes() const {
    Shape circle;
    circle.circle = true;
    circle.radius = _radius;
    return {circle};
}

} // namespace Engine
