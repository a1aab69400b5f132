/*
 * Keeps a collider's outlines as lists of points and turns them into shapes on request. Each
 * setter finishes its change to the lists before it calls Rebuild, and GetShapes filters out
 * outlines too short to enclose an area.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <stdexcept>

#include "engine/render/Sprite.h"

namespace Engine {

PolygonCollider2D::PolygonCollider2D()
    : _paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) throw std::invalid_argument("Path count must not be negative");
    // The check above must come first, since a negative count cast to size_t would become a huge
    // one. Shrinking drops paths from the end and keeps the rest.
    _paths.resize(static_cast<std::size_t>(count));
    Rebuild();
}

std::vector<Vec2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= GetPathCount()) return {};
    return _paths[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0 || index >= GetPathCount()) throw std::out_of_range("Path index out of range");
    _paths[static_cast<std::size_t>(index)] = std::move(points);
    Rebuild();
}

void PolygonCollider2D::SetPathsFromSprite(const Sprite& sprite, float scale) {
    // The old paths go first, so a sprite without physics shapes leaves the collider with none.
    _paths.clear();
    for (int i = 0; i < sprite.GetPhysicsShapeCount(); ++i) {
        std::vector<Vec2> path = sprite.GetPhysicsShape(i);
        for (Vec2& p : path)
            p *= scale;
        _paths.push_back(std::move(path));
    }
    Rebuild();
}

std::vector<Collider2D::Shape> PolygonCollider2D::GetShapes() const {
    std::vector<Shape> shapes;
    for (const auto& path : _paths) {
        // Short paths stay stored and keep their index; they are only left out here.
        if (path.size() < 3) continue;
        Shape shape;
        shape.outline = path;
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

} // namespace Engine
