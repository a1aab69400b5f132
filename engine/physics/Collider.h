#pragma once
// Base of the 3D colliders that physics queries hit: a shape placed by its object's transform, on its
// object's layer, hit only while the component is enabled and its object active.

#include <optional>

#include "engine/physics/Bounds.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"

namespace Engine {

class Collider : public Component {
public:
    // Offset of the shape from the object's origin, in local space.
    Vec3 GetCenter() const { return _center; }
    void SetCenter(Vec3 center) { _center = center; }
    int GetLayer() const { return GetSceneObject().GetLayer(); }

    // World-space box around the shape.
    virtual Bounds GetBounds() const = 0;
    // Where the ray first meets the shape within maxDistance (0 when it starts inside).
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;

protected:
    Vec3 WorldCenter() const { return GetTransform().TransformPoint(_center); }
    // The largest absolute axis of the lossy scale, for shapes that stay round.
    float MaxScale() const;
    RaycastHit MakeHit(const Ray& ray, float distance, Vec3 normal) const;

private:
    Vec3 _center;
};

} // namespace Engine
