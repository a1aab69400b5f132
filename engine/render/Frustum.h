#pragma once
// Tests against the planes of a view volume (Camera::CalculateFrustumPlanes).

#include <array>

#include "engine/physics/Bounds.h"
#include "engine/render/Plane.h"

namespace Engine {

class Frustum {
public:
    // True when the box lies inside the volume or touches it. Conservative: a box near a corner of the
    // volume but outside it may still count, never the other way round.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
        for (const Plane& plane : planes) {
            const Vec3& n = plane.normal;
            Vec3 farthest{bounds.center.x + (n.x >= 0 ? bounds.extents.x : -bounds.extents.x),
                          bounds.center.y + (n.y >= 0 ? bounds.extents.y : -bounds.extents.y),
                          bounds.center.z + (n.z >= 0 ? bounds.extents.z : -bounds.extents.z)};
            if (plane.GetDistanceToPoint(farthest) < 0.0f) return false;
        }
        return true;
    }
};

} // namespace Engine
