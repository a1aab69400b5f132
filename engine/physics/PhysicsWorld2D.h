#pragma once
// The 2D physics world over Box2D: gravity, the bodies and colliders of the scene's Rigidbody2D and
// Collider2D components, one step on every fixed step of the frame loop, and contact-begin callbacks
// (ICollisionListener2D) after each step. Box2D works best with objects of about 0.1 to 10 units and
// moves a body at most 2 units per step; a scene that uses larger units (pixels) sets the length scale,
// the number of world units per Box2D metre, before it makes its bodies. Main thread only.

#include <memory>

#include "engine/base/Vec2.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D {
public:
    static PhysicsWorld2D& Instance();

    // Settings.
    Vec2 GetGravity() const;
    void SetGravity(Vec2 gravity); // world units per second squared; (0, -9.81) unless set
    float GetLengthScale() const;
    // Throws std::invalid_argument "Length scale must be positive", and std::logic_error "Length scale
    // cannot change while bodies exist" once bodies are in the world.
    void SetLengthScale(float worldUnitsPerMetre);

    // One step of dt seconds; the frame loop calls it after the components' fixed steps.
    void Step(float dt);

    // The number of bodies in the world (own bodies of colliders included).
    int GetBodyCount() const;

    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

private:
    PhysicsWorld2D();
    friend class Rigidbody2D;
    friend class Collider2D;

    // Bodies and colliders enter and leave as their components are enabled, disabled and destroyed.
    void AddBody(Rigidbody2D& body);
    void DisableBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    void MoveBody(Rigidbody2D& body); // after code set the body's position or rotation

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
