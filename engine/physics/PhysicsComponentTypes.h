#pragma once
// Registers the physics components with a component registry, so that templates can name them:
//
//   "SphereCollider": center, radius      "BoxCollider": center, size
//   "CapsuleCollider": center, radius, height, direction (0 x, 1 y, 2 z)
//   "Rigidbody": drag, angularDrag, maxAngularVelocity, mass, isKinematic
//   "Rigidbody2D": bodyType (0 dynamic, 1 kinematic, 2 static), gravityScale, drag, angularDrag
//   "CircleCollider2D": offset, radius    "PolygonCollider2D": offset, paths ([[[x, y], ...], ...])

namespace Engine {

class ComponentRegistry;

class PhysicsComponentTypes {
public:
    static void Register(ComponentRegistry& registry);
};

} // namespace Engine
