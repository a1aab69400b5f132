/*
 * Turns a mesh into world bounds and into a single draw item in one flat colour.
 */
#include "engine/render/MeshRenderer.h"

namespace Engine {

Bounds MeshRenderer::GetBounds() const {
    const Transform& t = GetTransform();
    // Without vertices the bounds shrink to a point at the object's position.
    if (!_mesh || _mesh->vertices.empty()) return Bounds(t.GetPosition(), {});
    Bounds world(t.TransformPoint(_mesh->vertices.front()), {});
    for (const Vec3& v : _mesh->vertices)
        world.Encapsulate(t.TransformPoint(v));
    return world;
}

void MeshRenderer::AppendDrawItems(const Camera& camera, DrawList& list) const {
    if (!_mesh) return;
    std::vector<Vec3> points;
    points.reserve(_mesh->triangles.size());
    for (int index : _mesh->triangles) {
        // One bad index drops the whole mesh, before anything has reached the list.
        if (index < 0 || static_cast<std::size_t>(index) >= _mesh->vertices.size()) return;
        points.push_back(_mesh->vertices[static_cast<std::size_t>(index)]);
    }
    DrawItem item;
    const Material* material = GetDrawnMaterial();
    item.colour = material ? material->GetMainColour() : Colour::White();
    // The item is added only when ProjectTriangles reports success.
    if (ProjectTriangles(camera, points, {}, item)) list.items.push_back(std::move(item));
}

} // namespace Engine
