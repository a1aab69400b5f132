/*
 * Connects a component to its Box2D body, which exists only while _body is set. Setters store the
 * value in the component and pass it on to the body if there is one, so they work in or out of the
 * world. Placement is read from the object's transform, while velocities are read from an enabled
 * body. Lengths are converted by the world's length scale and angles between degrees and radians.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld2D.h"

namespace Engine {
namespace {
constexpr float DegToRad = 3.14159265f / 180.0f;
constexpr float RadToDeg = 180.0f / 3.14159265f;
// World units per Box2D metre: divide by it on the way into Box2D, multiply on the way out.
float Scale() {
    return PhysicsWorld2D::Instance().GetLengthScale();
}
} // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() {
    // Skips the world, and so its creation through Instance, when no body is left to remove.
    if (_body) PhysicsWorld2D::Instance().RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld2D::Instance().AddBody(*this);
}
void Rigidbody2D::OnDisable() {
    PhysicsWorld2D::Instance().DisableBody(*this);
}
void Rigidbody2D::OnDestroy() {
    PhysicsWorld2D::Instance().RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType2D type) {
    _bodyType = type;
    if (auto* b = static_cast<b2Body*>(_body)) {
        b->SetType(type == BodyType2D::Dynamic     ? b2_dynamicBody
                   : type == BodyType2D::Kinematic ? b2_kinematicBody
                                                   : b2_staticBody);
        // A dynamic body without mass from its fixtures gets 1 kg at its origin, so that forces
        // can move it. The rotational inertia stays zero.
        if (type == BodyType2D::Dynamic && b->GetMass() <= 0.0f) {
            b2MassData mass{1.0f, b2Vec2(0.0f, 0.0f), 0.0f};
            b->SetMassData(&mass);
        }
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (auto* b = static_cast<b2Body*>(_body)) b->SetGravityScale(scale);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = drag;
    if (auto* b = static_cast<b2Body*>(_body)) b->SetAngularDamping(drag);
}

void Rigidbody2D::SetDrag(float drag) {
    _drag = drag;
    if (auto* b = static_cast<b2Body*>(_body)) b->SetLinearDamping(drag);
}

Vec2 Rigidbody2D::GetPosition() const {
    return GetTransform().GetPosition().XY();
}

void Rigidbody2D::SetPosition(Vec2 position) {
    Transform& t = GetTransform();
    // Only x and y belong to the 2D body; the object's z is kept. The transform is written before
    // MoveBody, which is meant to run after the change.
    t.SetPosition({position.x, position.y, t.GetPosition().z});
    PhysicsWorld2D::Instance().MoveBody(*this);
}

float Rigidbody2D::GetRotation() const {
    return GetTransform().GetEulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = GetTransform();
    Vec3 euler = t.GetEulerAngles();
    t.SetEulerAngles({euler.x, euler.y, degrees});
    PhysicsWorld2D::Instance().MoveBody(*this);
}

Vec2 Rigidbody2D::GetVelocity() const {
    auto* b = static_cast<b2Body*>(_body);
    // A missing or disabled body does not give the current value, so the stored one is returned.
    if (!b || !b->IsEnabled()) return _velocity;
    b2Vec2 v = b->GetLinearVelocity();
    return {v.x * Scale(), v.y * Scale()};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    // Stored in world units and handed over in metres: at a length scale of 100, a velocity of 250
    // reaches Box2D as 2.5. Angular velocity needs no such scaling, only radians.
    _velocity = velocity;
    if (auto* b = static_cast<b2Body*>(_body))
        b->SetLinearVelocity(b2Vec2(velocity.x / Scale(), velocity.y / Scale()));
}

float Rigidbody2D::GetAngularVelocity() const {
    auto* b = static_cast<b2Body*>(_body);
    if (!b || !b->IsEnabled()) return _angularVelocity;
    return b->GetAngularVelocity() * RadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (auto* b = static_cast<b2Body*>(_body)) b->SetAngularVelocity(degreesPerSecond * DegToRad);
}

} // namespace Engine
