#pragma once
// A collider made of closed outlines (paths) of any shape, for example a sprite's physics shapes.
// It starts with one path: a unit square around the origin.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace Engine {

class Sprite;

class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D();

    int GetPathCount() const { return static_cast<int>(_paths.size()); }
    // New paths start empty; an empty path or one of fewer than three points adds no shape.
    void SetPathCount(int count); // throws std::invalid_argument "Path count must not be negative"
    std::vector<Vec2> GetPath(int index) const; // empty for an index out of range
    // Throws std::out_of_range "Path index out of range".
    void SetPath(int index, std::vector<Vec2> points);
    // The paths become the sprite's physics shapes, every point multiplied by `scale`.
    void SetPathsFromSprite(const Sprite& sprite, float scale = 1.0f);

    std::vector<Shape> GetShapes() const override;

private:
    std::vector<std::vector<Vec2>> _paths;
};

} // namespace Engine
