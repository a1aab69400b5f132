#pragma once
// What a 2D contact-begin callback receives, seen from one side of the contact.

#include "engine/base/Vec2.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct Collision2D {
    Collider2D* collider = nullptr; // this side's collider
    Collider2D* otherCollider = nullptr;
    SceneObject* otherObject = nullptr;    // the other collider's object
    Rigidbody2D* otherRigidbody = nullptr; // null for a collider without a body
    Vec2 point;                            // a world point of the contact
    Vec2 relativeVelocity;                 // the other body's velocity minus this one's
};

// Components on a collider's object (and on its body's object) that implement this are told when
// one of its colliders begins touching another. Called after the physics step, so the handler may
// move, enable, disable or destroy anything.
class ICollisionListener2D {
public:
    virtual ~ICollisionListener2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
};

} // namespace Engine
