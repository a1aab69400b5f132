/*
 * Stores a placement relative to the parent and derives world values on demand by recursing up the
 * parent chain; no world value is cached here. World setters convert into the parent's space and
 * go through the local setters, so every change made here reaches OnTransformChanged.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

// A zero scale has no inverse, so that axis collapses to 0 instead of spreading infinities or NaN:
// {6, 4, 5} by scale {2, 0, 5} gives {3, 0, 1}.
float SafeDivide(float value, float by) {
    return by != 0.0f ? value / by : 0.0f;
}

Vec3 InverseScale(Vec3 v, Vec3 scale) {
    return {SafeDivide(v.x, scale.x), SafeDivide(v.y, scale.y), SafeDivide(v.z, scale.z)};
}

} // namespace

Transform* Transform::GetParent() const {
    // Looked up through the owner each time, because re-parenting or ReplaceTransform can change
    // which transform is the parent.
    SceneObject* parent = _owner->GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

// ---- Local placement ----

void Transform::SetLocalPosition(Vec3 position) {
    _localPosition = position;
    OnTransformChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    _localRotation = rotation.Normalized();
    OnTransformChanged();
}

void Transform::SetLocalScale(Vec3 scale) {
    _localScale = scale;
    OnTransformChanged();
}

// ---- World placement ----
// Points go through the chain of local placements exactly; rotation and scale of the whole chain are
// the products, which are exact as long as no parent combines a rotation with a non-uniform scale.

Vec3 Transform::GetPosition() const {
    const Transform* parent = GetParent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 position) {
    const Transform* parent = GetParent();
    // With an unrotated parent at (10, 0, 0) scaled by 2, world (14, 0, 0) is stored as local (2,
    // 0, 0).
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent ? (parent->GetRotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = GetParent();
    // The parent's inverse stands on the left so that it cancels when GetRotation multiplies the
    // parent back in.
    SetLocalRotation(parent ? parent->GetRotation().Inverse() * rotation : rotation);
}

Vec3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    return parent ? Vec3::Scale(parent->GetLossyScale(), _localScale) : _localScale;
}

// ---- Conversions ----

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then offset; InverseTransformPoint undoes them in reverse, starting
    // from the outermost parent. Unrotated at (1, 0, 0) with scale 2, local (3, 0, 0) becomes (7,
    // 0, 0) and comes back as 3.
    Vec3 inParent = _localPosition + _localRotation * Vec3::Scale(_localScale, local);
    const Transform* parent = GetParent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* parent = GetParent();
    Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return InverseScale(_localRotation.Inverse() * (inParent - _localPosition), _localScale);
}

Vec3 Transform::TransformDirection(Vec3 local) const {
    // Applies rotation only; scale and position play no part.
    return GetRotation() * local;
}

Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    return GetRotation().Inverse() * world;
}

Vec3 Transform::TransformVector(Vec3 local) const {
    // Like TransformPoint but without the offset at any level, as suits a difference between two
    // points.
    Vec3 inParent = _localRotation * Vec3::Scale(_localScale, local);
    const Transform* parent = GetParent();
    return parent ? parent->TransformVector(inParent) : inParent;
}

// ---- Movement ----

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 forward = worldTarget - GetPosition();
    // The limit is on the squared length, so targets closer than about 1e-6 leave the rotation
    // unchanged.
    if (forward.SqrMagnitude() < 1e-12f) return; // no direction to look in
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::RotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, worldAxis);
    // Swings the offset from the pivot: half a turn about the y axis through the origin takes (2,
    // 0, 0) to (-2, 0, 0).
    SetPosition(worldPoint + turn * (GetPosition() - worldPoint));
    // The turn multiplies from the left because its axis is given in world space.
    SetRotation(turn * GetRotation());
}

} // namespace Engine
