/*
 * Keeps the state shared by the tracking implementations: session state, planes and anchors.
 * Derived classes feed it through SetState, AddPlane and RemovePlane, which update the stored data
 * first and raise the event afterwards, so a handler that reads State or Planes sees the new
 * values. Raycast works on the stored planes alone.
 */
#include "engine/device/ar/IARTracking.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"

namespace Engine {

namespace {

// Even-odd rule; a point on the outline may fall either way.
bool Inside(const std::vector<Vec2>& outline, Vec2 point) {
    bool inside = false;
    // `j` trails `i` by one and starts at the last point, which closes the outline. For an empty
    // outline it wraps round, but the loop body never runs.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[j];
        // The first test holds only when the edge's ends lie on different sides of the point's
        // height, so `b.y - a.y` cannot be zero in the division. For the square (0,0) to (2,2) and
        // the point (1,1), only the edge at x = 2 flips the flag, giving inside.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

} // namespace

const char* ARSessionStateName(ARSessionState state) {
    switch (state) {
    case ARSessionState::None:
        return "None";
    case ARSessionState::Unsupported:
        return "Unsupported";
    case ARSessionState::CheckingAvailability:
        return "CheckingAvailability";
    case ARSessionState::NeedsInstall:
        return "NeedsInstall";
    case ARSessionState::Installing:
        return "Installing";
    case ARSessionState::Ready:
        return "Ready";
    case ARSessionState::SessionInitializing:
        return "SessionInitializing";
    case ARSessionState::SessionTracking:
        return "SessionTracking";
    }
    return "Unknown";
}

std::vector<ARRaycastHit> IARTracking::Raycast(Vec2 screenPoint, const Camera& camera) const {
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    std::vector<ARRaycastHit> hits;
    for (const ARPlane& plane : _planes) {
        if (plane.outline.size() < 3) continue;
        const Vec3 normal = plane.pose.rotation * Vec3::Up();
        const float facing = Vec3::Dot(ray.direction, normal);
        // A ray almost parallel to the plane would divide by nearly zero.
        if (std::fabs(facing) < 1e-6f) continue;
        // From 1.5 above a level floor, looking straight down, this is -1.5 / -1 = 1.5. A negative
        // result means the plane lies behind the ray's origin.
        const float distance = Vec3::Dot(plane.pose.position - ray.origin, normal) / facing;
        if (distance < 0.0f) continue;
        const Vec3 point = ray.GetPoint(distance);
        // The outline is stored relative to the plane's pose, so the hit point is brought into
        // that space before the test.
        const Vec3 local = plane.pose.rotation.Inverse() * (point - plane.pose.position);
        if (!Inside(plane.outline, {local.x, local.z})) continue;
        hits.push_back({{point, plane.pose.rotation}, plane.id, distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const ARRaycastHit& a, const ARRaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

ARAnchor IARTracking::AddAnchor(const ARPose& pose) {
    // Anchors draw their ids from the same counter as planes.
    _anchors.push_back({_nextId++, pose});
    return _anchors.back();
}

void IARTracking::SetState(ARSessionState state) {
    if (state == _state) return;
    _state = state;
    OnStateChanged.Raise(state);
}

void IARTracking::AddPlane(ARPlane plane) {
    if (!_planeDetection) return;
    // Id 0 means unassigned, so such a plane always counts as new; a later update must carry the
    // id it was given.
    if (plane.id == 0) plane.id = _nextId++;
    const auto known =
        std::find_if(_planes.begin(), _planes.end(), [&](const ARPlane& p) { return p.id == plane.id; });
    ARPlanesChanged change;
    if (known == _planes.end()) {
        _planes.push_back(plane);
        change.added.push_back(plane);
    } else {
        *known = plane;
        change.updated.push_back(plane);
    }
    OnPlanesChanged.Raise(change);
}

// Works even while detection is off, unlike AddPlane. An unknown id is ignored without a notice.
void IARTracking::RemovePlane(std::uint64_t id) {
    const auto known =
        std::find_if(_planes.begin(), _planes.end(), [&](const ARPlane& p) { return p.id == id; });
    if (known == _planes.end()) return;
    ARPlanesChanged change;
    // Copied before the erase, which invalidates `known`, so that listeners still receive the full
    // plane.
    change.removed.push_back(*known);
    _planes.erase(known);
    OnPlanesChanged.Raise(change);
}

} // namespace Engine
