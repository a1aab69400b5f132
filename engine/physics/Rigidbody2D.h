#pragma once
// A body of the 2D physics world (over Box2D) in its object's x-y plane: dynamic (moved by gravity,
// velocities and contacts) or kinematic (moved by its velocities and by code only). Angles are degrees
// about the view axis, angular velocities degrees per second. The body follows its object's transform
// and writes its motion back to it after every fixed step; disabling the component takes the body
// out of the world until it is enabled again.

#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class BodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    BodyType2D GetBodyType() const { return _bodyType; }
    void SetBodyType(BodyType2D type);
    float GetGravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float GetAngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    float GetDrag() const { return _drag; }
    void SetDrag(float drag);

    // Placement. Setting moves the body and its object at once (no sweep: contacts with whatever it
    // now overlaps begin in the next step).
    Vec2 GetPosition() const;
    void SetPosition(Vec2 position);
    float GetRotation() const;
    void SetRotation(float degrees);

    // Motion.
    Vec2 GetVelocity() const;
    void SetVelocity(Vec2 velocity);
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;
    BodyType2D _bodyType = BodyType2D::Dynamic;
    float _gravityScale = 1.0f;
    float _angularDrag = 0.05f;
    float _drag = 0.0f;
    Vec2 _velocity; // kept while the body is out of the world
    float _angularVelocity = 0.0f;
    void* _body = nullptr; // the Box2D body while in the world
    // What the body last wrote to the transform, to notice code that moved the object since.
    Vec2 _syncedPosition;
    float _syncedAngle = 0.0f;
};

} // namespace Engine
