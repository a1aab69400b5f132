/*
 * Evaluates a smooth curve through a list of points by picking the segment for p and blending the
 * four points around it.
 */
#include "engine/anim/TweenPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/Transform.h"

namespace Engine {

Vec3 TweenPath::PointOnPath(const std::vector<Vec3>& points, float p) {
    if (points.empty()) throw std::invalid_argument("Path needs at least one point");
    if (points.size() == 1) return points.front();
    const int n = static_cast<int>(points.size()) - 1;
    // Five points give n = 4, so p = 0.6 falls at 2.4: segment 2, u = 0.4. The cap makes p = 1 the
    // end of segment 3 with u = 1.
    int i = std::min(static_cast<int>(std::floor(p * static_cast<float>(n))), n - 1);
    i = std::max(i, 0);
    float u = p * static_cast<float>(n) - static_cast<float>(i);
    auto at = [&](int index) {
        if (index < 0) return points[0] + (points[0] - points[1]);
        if (index > n)
            return points[static_cast<std::size_t>(n)] +
                   (points[static_cast<std::size_t>(n)] - points[static_cast<std::size_t>(n - 1)]);
        return points[static_cast<std::size_t>(index)];
    };
    Vec3 a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
    // Gives exactly b at u = 0 and c at u = 1, so neighbouring segments meet at their shared
    // point.
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) +
                   (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) + (-a + c) * u + 2.0f * b);
}

void TweenPath::PutOnPath(Transform& transform, const std::vector<Vec3>& points, float p) {
    transform.SetPosition(PointOnPath(points, p));
}

} // namespace Engine
