#pragma once
// Paths through points for tweens and flights: a uniform Catmull-Rom spline through every point, with
// one control point mirrored beyond each end (first + (first - second), last + (last - second-to-last)).
// The parameter p in [0, 1] is spread evenly over the n segments: segment i = min(floor(p n), n - 1),
// local parameter p n - i.

#include <vector>

#include "engine/base/Vec3.h"

namespace Engine {

class Transform;

class TweenPath {
public:
    // Throws std::invalid_argument "Path needs at least one point" for an empty path. One point is
    // the whole path.
    static Vec3 PointOnPath(const std::vector<Vec3>& points, float p);
    // Places the transform (world position) at parameter p of the path.
    static void PutOnPath(Transform& transform, const std::vector<Vec3>& points, float p);
};

} // namespace Engine
