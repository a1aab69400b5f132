/*
 * Turns the sprite's local rectangle, placed around its pivot, into world bounds and into two
 * textured triangles for the draw list.
 */
#include "engine/render/SpriteRenderer.h"

namespace Engine {

Bounds SpriteRenderer::GetBounds() const {
    if (!_sprite) return Bounds(GetTransform().GetPosition(), {});
    Bounds local = _sprite->GetBounds();
    Vec3 lo = local.Min(), hi = local.Max();
    const Transform& t = GetTransform();
    // All four corners are transformed, because a box around two opposite ones can be too small:
    // for a square turned by 45 degrees it would have no width.
    Bounds world(t.TransformPoint(lo), {});
    world.Encapsulate(t.TransformPoint({hi.x, lo.y, 0}));
    world.Encapsulate(t.TransformPoint({lo.x, hi.y, 0}));
    world.Encapsulate(t.TransformPoint(hi));
    return world;
}

void SpriteRenderer::AppendDrawItems(const Camera& camera, DrawList& list) const {
    if (!_sprite) return;
    Bounds local = _sprite->GetBounds();
    Vec3 lo = local.Min(), hi = local.Max();
    Rect uv = _sprite->GetUvRect();
    Vec3 corners[4] = {lo, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
    Vec2 uvs[4] = {uv.Min(), {uv.xMax(), uv.yMin()}, uv.Max(), {uv.xMin(), uv.yMax()}};
    // Two triangles that share the diagonal from corner 0 to corner 2; corners and uvs are listed
    // in the same order, so one index serves both.
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    std::vector<Vec3> points;
    std::vector<Vec2> coords;
    for (int i : order) {
        points.push_back(corners[i]);
        coords.push_back(uvs[i]);
    }
    DrawItem item;
    const Material* material = GetDrawnMaterial();
    item.colour = _colour * (material ? material->GetMainColour() : Colour::White());
    item.texture = _sprite->GetTexture();
    // The item joins the list only when the projection reports success.
    if (ProjectTriangles(camera, points, coords, item)) list.items.push_back(std::move(item));
}

} // namespace Engine
