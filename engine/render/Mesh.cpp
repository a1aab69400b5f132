/*
 * Builds box geometry and measures a mesh's local bounds.
 */
#include "engine/render/Mesh.h"

namespace Engine {

std::shared_ptr<const Mesh> Mesh::CreateBox(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 is (+x, -y, +z). The index
        // table below relies on this numbering.
        mesh->vertices.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
    }
    mesh->triangles = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                       2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return mesh;
}

Bounds Mesh::GetBounds() const {
    if (vertices.empty()) return {};
    // Starting at a real vertex keeps the origin out of the bounds.
    Bounds bounds(vertices.front(), {});
    for (const Vec3& v : vertices)
        bounds.Encapsulate(v);
    return bounds;
}

} // namespace Engine
