#pragma once
// 3D physics queries over the enabled colliders of active objects in the loaded scenes: rays and box
// sweeps returning every hit, nearest first. Layer masks have bit i set for layer i; by default queries
// skip the "Ignore Raycast" layer.

#include <limits>
#include <optional>
#include <vector>

#include "engine/base/Quaternion.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Rays. A collider the ray starts inside is hit at distance 0.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                             int layerMask = DefaultRaycastLayers);

    // A box of half-size `halfExtents` turned by `orientation`, swept from `center` along `direction`.
    // Shapes are taken by their world boxes, so a sweep may report a hit near the corner of a round
    // shape that it passes just outside. A collider the box overlaps at the start is hit at distance 0.
    static std::vector<RaycastHit> BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                              Quaternion orientation = Quaternion::Identity(),
                                              float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers);

    // Every collider the queries can hit now (enabled, on an active object, not scaled to nothing), in
    // scene order.
    static std::vector<Collider*> GetColliders(int layerMask = AllLayers);
};

} // namespace Engine
