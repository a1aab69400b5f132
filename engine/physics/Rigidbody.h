#pragma once
// A 3D rigid body for spinning and gliding objects: linear and angular velocity with drag, a top
// angular speed, forces and torques, integrated on every fixed step (no gravity and no collision
// response). Angular velocities are in radians per second, about world axes.

#include "engine/base/Vec3.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class ForceMode {
    Force,          // per second, divided by mass or inertia
    Acceleration,   // per second, not divided
    Impulse,        // at once, divided by mass or inertia
    VelocityChange, // at once, not divided
};

class Rigidbody : public Component {
public:
    // Velocities.
    Vec3 GetVelocity() const { return _velocity; }
    void SetVelocity(Vec3 velocity) { _velocity = velocity; }
    Vec3 GetAngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vec3 velocity) { _angularVelocity = velocity; }

    // Tuning. Drags are per second: each fixed step multiplies the velocity by max(0, 1 - drag * dt).
    float GetDrag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag; }
    float GetAngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag; }
    float GetMaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond) { _maxAngularVelocity = radiansPerSecond; }
    float GetMass() const { return _mass; }
    void SetMass(float mass); // throws std::invalid_argument "Rigidbody mass must be positive"
    float GetInertia() const { return _inertia; } // the same about every axis
    void SetInertia(float inertia); // throws std::invalid_argument "Rigidbody inertia must be positive"
    // A kinematic body is moved by code only: forces, drags and velocities are ignored.
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic) { _kinematic = kinematic; }

    // Forces and torques; those of the Force and Acceleration modes act during the next fixed step.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // One step of dt seconds (the frame loop calls it on every fixed step).
    void Integrate(float dt);

protected:
    void OnFixedStep() override;

private:
    Vec3 _velocity;
    Vec3 _angularVelocity;
    Vec3 _pendingForce; // already divided where the mode asks
    Vec3 _pendingTorque;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _maxAngularVelocity = 7.0f;
    float _mass = 1.0f;
    float _inertia = 1.0f;
    bool _kinematic = false;
};

} // namespace Engine
