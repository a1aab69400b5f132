/*
 * Moves and turns an object from its own velocities, without a physics library. AddForce and
 * AddTorque either change a velocity at once or add to a pending acceleration, which Integrate
 * takes up on the next fixed step, then applies drag and moves the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/base/Quaternion.h"
#include "engine/runtime/Time.h"

namespace Engine {
namespace {
constexpr float RadToDeg = 57.2957795f;
} // namespace

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(mass > 0.0f)) throw std::invalid_argument("Rigidbody mass must be positive");
    _mass = mass;
}

void Rigidbody::SetInertia(float inertia) {
    if (!(inertia > 0.0f)) throw std::invalid_argument("Rigidbody inertia must be positive");
    _inertia = inertia;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        // Divided by the mass of this moment, so a later SetMass does not alter what is already
        // pending. Several calls before a step add up.
        _pendingForce += force / _mass;
        break;
    case ForceMode::Acceleration:
        _pendingForce += force;
        break;
    case ForceMode::Impulse:
        _velocity += force / _mass;
        break;
    case ForceMode::VelocityChange:
        _velocity += force;
        break;
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        _pendingTorque += torque / _inertia;
        break;
    case ForceMode::Acceleration:
        _pendingTorque += torque;
        break;
    case ForceMode::Impulse:
        _angularVelocity += torque / _inertia;
        break;
    case ForceMode::VelocityChange:
        _angularVelocity += torque;
        break;
    }
}

void Rigidbody::OnFixedStep() {
    Integrate(Time::fixedDeltaTime());
}

void Rigidbody::Integrate(float dt) {
    // Taken and cleared before the early return, so forces added to a kinematic body are dropped
    // and do not pile up to act when it becomes dynamic.
    Vec3 force = std::exchange(_pendingForce, Vec3{});
    Vec3 torque = std::exchange(_pendingTorque, Vec3{});
    if (_kinematic || dt <= 0.0f) return;

    _velocity += force * dt;
    // The floor of zero stops the body where strong drag would reverse it: drag 60 with dt 0.02
    // gives 1 - 1.2, which becomes 0.
    _velocity *= std::max(0.0f, 1.0f - _drag * dt);
    _angularVelocity += torque * dt;
    _angularVelocity *= std::max(0.0f, 1.0f - _angularDrag * dt);
    float speed = _angularVelocity.Magnitude();
    // Scales the whole vector, so the axis is kept: (6, 8, 0) has length 10 and with a limit of 7
    // becomes (4.2, 5.6, 0).
    if (speed > _maxAngularVelocity) _angularVelocity *= _maxAngularVelocity / speed;

    Transform& transform = GetTransform();
    if (_velocity.SqrMagnitude() > 0.0f) transform.SetPosition(transform.GetPosition() + _velocity * dt);
    speed = _angularVelocity.Magnitude();
    // The test also protects the division that makes the unit axis. The turn is multiplied on the
    // left to act about world axes, and normalizing keeps rounding errors from building up over
    // many steps.
    if (speed > 0.0f) {
        Quaternion turn = Quaternion::AngleAxis(speed * dt * RadToDeg, _angularVelocity / speed);
        transform.SetRotation((turn * transform.GetRotation()).Normalized());
    }
}

} // namespace Engine
