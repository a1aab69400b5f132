#pragma once
// Geometry for mesh renderers: vertices in local space and triangles as index triples.

#include <memory>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/physics/Bounds.h"

namespace Engine {

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<int> triangles; // three indices per triangle
    std::vector<Vec2> uv;       // texture coordinates, one per vertex when the mesh has them

    // A box of the given size around the origin.
    static std::shared_ptr<const Mesh> CreateBox(Vec3 size = Vec3::One());
    Bounds GetBounds() const; // local
};

} // namespace Engine
