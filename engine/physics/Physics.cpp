/*
 * Answers ray and box queries by brute force: each call gathers the matching colliders, tests them
 * one by one and sorts the hits by distance. No list is kept between calls, so a query sees the
 * scenes as they are at that moment.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneRegistry.h"

namespace Engine {
namespace {

bool OnLayer(int layer, int mask) {
    // The range check comes first because shifting by a negative count, or by the width of int or
    // more, is undefined.
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

void SortByDistance(std::vector<RaycastHit>& hits) {
    // Stable, so hits at equal distance, such as several at 0, stay in scene order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

} // namespace

std::vector<Collider*> Physics::GetColliders(int layerMask) {
    std::vector<Collider*> colliders;
    SceneRegistry& registry = SceneRegistry::Instance();
    auto collect = [&](Scene& scene) {
        for (SceneObject* root : scene.GetRootObjects()) {
            for (Collider* collider : root->GetComponentsInChildren<Collider>()) {
                // A collider scaled to nothing (a shape grown from zero) takes part in no query.
                if (collider->IsEnabled() && OnLayer(collider->GetLayer(), layerMask) &&
                    collider->GetTransform().GetLossyScale() != Vec3{})
                    colliders.push_back(collider);
            }
        }
    };
    for (Scene* scene : registry.GetLoadedScenes())
        collect(*scene);
    collect(registry.GetDontDestroyOnLoadScene());
    return colliders;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (Collider* collider : GetColliders(layerMask)) {
        if (auto hit = collider->Raycast(ray, maxDistance)) hits.push_back(*hit);
    }
    SortByDistance(hits);
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    // Costs as much as RaycastAll, since every collider is tested before the nearest hit is kept.
    std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                            Quaternion orientation, float maxDistance, int layerMask) {
    // The swept box's world extents: the turned box's own axis-aligned box.
    Vec3 ax = orientation * Vec3{halfExtents.x, 0, 0};
    Vec3 ay = orientation * Vec3{0, halfExtents.y, 0};
    Vec3 az = orientation * Vec3{0, 0, halfExtents.z};
    // Half extents (2, 1, 1) turned 90 degrees about z give a reach of (1, 2, 1).
    Vec3 reach{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
               std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
               std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    Ray ray(center, direction);
    std::vector<RaycastHit> hits;
    for (Collider* collider : GetColliders(layerMask)) {
        Bounds grown = collider->GetBounds();
        // Growing the target by the box's reach lets the sweep be tested as a plain ray from the
        // box's centre.
        grown.Expand(reach);
        std::optional<float> distance = grown.IntersectRay(ray);
        if (!distance || *distance > maxDistance) continue;
        RaycastHit hit;
        hit.collider = collider;
        hit.transform = &collider->GetTransform();
        hit.distance = *distance;
        // This is the box's centre at the moment of touching, not a point on the collider, and the
        // normal is just the reversed direction.
        hit.point = ray.GetPoint(*distance);
        hit.normal = -ray.direction;
        hits.push_back(hit);
    }
    SortByDistance(hits);
    return hits;
}

} // namespace Engine
