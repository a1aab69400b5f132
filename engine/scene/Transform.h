#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and the
// world placement derived from the chain of parents. UI objects carry a RectTransform instead.

#include "engine/base/Quaternion.h"
#include "engine/base/Vec3.h"

namespace Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform* GetParent() const; // the parent object's transform; nullptr at a scene root

    // Local placement.
    Vec3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position);
    Quaternion GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vec3 GetLocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vec3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale);

    // World placement.
    Vec3 GetPosition() const;
    void SetPosition(Vec3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);
    Vec3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vec3 GetLossyScale() const; // product of the scales up the chain (exact without skew)

    Vec3 Forward() const { return GetRotation() * Vec3::Forward(); }
    Vec3 Right() const { return GetRotation() * Vec3::Right(); }
    Vec3 Up() const { return GetRotation() * Vec3::Up(); }

    // Conversions between this transform's local space and world space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const; // rotation only
    Vec3 InverseTransformDirection(Vec3 world) const;
    Vec3 TransformVector(Vec3 local) const; // rotation and scale

    // Movement.
    void Translate(Vec3 worldDelta) { SetPosition(GetPosition() + worldDelta); }
    void Rotate(Vec3 localEulerDegrees) {
        SetLocalRotation(_localRotation * Quaternion::Euler(localEulerDegrees));
    }
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());
    // Turns position and rotation by `degrees` about the world axis through `worldPoint`.
    void RotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees);

    // A template made this transform in place of the plain one: start from the type's own placement
    // rather than the replaced one's (a rectangle sits at anchored position 0 until told otherwise).
    virtual void StartFromTemplateDefaults() {}

protected:
    // Called after the placement changed; RectTransform recomputes its layout here.
    virtual void OnTransformChanged() {}
    // Copies the local placement of another transform (used when an object's transform is replaced).
    void CopyLocalPlacement(const Transform& other) {
        _localPosition = other._localPosition;
        _localRotation = other._localRotation;
        _localScale = other._localScale;
    }
    friend class SceneObject;

private:
    SceneObject* _owner;
    Vec3 _localPosition{};
    Quaternion _localRotation{};
    Vec3 _localScale{1.0f, 1.0f, 1.0f};
};

} // namespace Engine
