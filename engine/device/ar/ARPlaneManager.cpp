/*
 * Mirrors the tracking's planes as scene objects. Each change notice from the tracking arrives in
 * HandleChanged, which creates, moves or destroys objects through the id map `_planes` and then
 * passes the notice on. Enabling and disabling the component switches plane detection in the
 * tracking.
 */
#include "engine/device/ar/ARPlaneManager.h"

#include <algorithm>

#include "engine/device/ar/ARSessionOrigin.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

void ARPlaneManager::Initialise(IARTracking& tracking) {
    _tracking = &tracking;
    _changes = tracking.OnPlanesChanged.SubscribeScoped(
        [this](const ARPlanesChanged& change) { HandleChanged(change); });
    // OnEnable does nothing while there is no tracking, so a component enabled before this call
    // has to switch detection on here.
    if (IsActiveAndEnabled()) _tracking->SetPlaneDetectionEnabled(true);
}

void ARPlaneManager::OnEnable() {
    if (_tracking) _tracking->SetPlaneDetectionEnabled(true);
}

void ARPlaneManager::OnDisable() {
    if (_tracking) _tracking->SetPlaneDetectionEnabled(false);
}

void ARPlaneManager::HandleChanged(const ARPlanesChanged& change) {
    auto* origin = GetSceneObject().GetComponent<ARSessionOrigin>();
    // Without a session origin the whole notice is dropped, and `planesChanged` is not raised
    // either.
    if (!origin) return;
    for (const ARPlane& plane : change.added) {
        SceneObject* object = SceneObject::Create(PlaneName, &origin->TrackablesParent());
        object->AddComponent<MeshRenderer>()->SetPrimitiveColour(PlaneColour);
        Place(*object, plane);
        _planes[plane.id] = Handle<SceneObject>(object);
    }
    for (const ARPlane& plane : change.updated) {
        // The handle is tested as well as the id, because the object may have been destroyed
        // elsewhere while its entry remained.
        if (const auto found = _planes.find(plane.id); found != _planes.end() && found->second)
            Place(*found->second, plane);
    }
    for (const ARPlane& plane : change.removed) {
        if (const auto found = _planes.find(plane.id); found != _planes.end()) {
            if (found->second) SceneObject::Destroy(found->second.Get());
            _planes.erase(found);
        }
    }
    planesChanged.Raise(change);
}

// Fits the collider to the outline's bounding box in the plane's own x-z space. Corners reaching
// from (-1, -2) to (3, 2) give a size of 4 by 0.01 by 4 centred on (1, 0, 0).
void ARPlaneManager::Place(SceneObject& object, const ARPlane& plane) const {
    object.GetTransform().SetLocalPosition(plane.pose.position);
    object.GetTransform().SetLocalRotation(plane.pose.rotation);
    // Starting from the first point rather than zero keeps an outline that lies away from the
    // origin from being stretched to it. An empty outline gives a box of no width or depth.
    Vec2 low = plane.outline.empty() ? Vec2{} : plane.outline.front();
    Vec2 high = low;
    for (const Vec2 point : plane.outline) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    auto* collider = object.GetComponent<BoxCollider>();
    if (!collider) collider = object.AddComponent<BoxCollider>();
    collider->SetSize({high.x - low.x, 0.01f, high.y - low.y});
    collider->SetCenter({(low.x + high.x) / 2, 0.0f, (low.y + high.y) / 2});
}

} // namespace Engine
