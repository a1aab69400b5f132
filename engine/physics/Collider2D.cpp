/*
 * Ties a 2D collider's life to the physics world: enabling attaches its shapes, disabling or
 * destroying detaches them.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() {
    if (_fixtureBody) PhysicsWorld2D::Instance().DetachCollider(*this);
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const {
    // Starts at the collider's own object and passes over disabled bodies, so an enabled one
    // higher up can take the shapes.
    for (const SceneObject* object = &GetSceneObject(); object; object = object->GetParent()) {
        if (Rigidbody2D* body = object->GetComponent<Rigidbody2D>()) {
            if (body->IsActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

void Collider2D::SetOffset(Vec2 offset) {
    _offset = offset;
    Rebuild();
}

void Collider2D::Rebuild() {
    // AttachCollider detaches first, so old fixtures are replaced. A collider neither attached nor
    // active waits for OnEnable.
    if (_fixtureBody || IsActiveAndEnabled()) PhysicsWorld2D::Instance().AttachCollider(*this);
}

void Collider2D::OnEnable() {
    PhysicsWorld2D::Instance().AttachCollider(*this);
}
void Collider2D::OnDisable() {
    PhysicsWorld2D::Instance().DetachCollider(*this);
}
void Collider2D::OnDestroy() {
    PhysicsWorld2D::Instance().DetachCollider(*this);
}

} // namespace Engine
