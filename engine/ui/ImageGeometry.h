#pragma once
// The triangles an image draws, in its local space: the whole rectangle (simple), copies of the
// sprite at its size (tiled), nine patches stretched around the sprite's border (sliced), or the part
// a fill amount leaves (filled: a bar growing from one edge, or a pie sweeping from an origin).
// Texture coordinates follow the sprite's rectangle in its texture (0..1 without a sprite).

#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace Engine {

class Image;

class ImageGeometry {
public:
    struct Vertex {
        Vec2 position; // local, relative to the pivot
        Vec2 uv;
    };

    // Three vertices per triangle; nothing for a fill amount of 0.
    static std::vector<Vertex> Build(const Image& image);
};

} // namespace Engine
