#pragma once
// The triangles an image draws in its rectangle for each of its types: simple (optionally keeping the
// sprite's aspect), nine-sliced by the sprite's border, tiled at the sprite's size, and filled
// horizontally, vertically or radially by the fill amount. Positions are in the rect transform's local
// space, texture coordinates over the sprite's texture (0..1 from the lower-left). A sprite's pixel at
// the reference density (100 pixels per unit) is one canvas unit.

#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace Engine {

class Image;

class ImageGeometry {
public:
    static constexpr float kReferencePixelsPerUnit = 100.0f;
    static constexpr int kMaxTiles = 4096; // tiling stops here rather than stall a frame

    struct Vertex {
        Vec2 position;
        Vec2 uv;
    };

    // Three vertices per triangle; empty when nothing shows (zero size, zero fill).
    static std::vector<Vertex> Build(const Image& image);

private:
    static void Quad(std::vector<Vertex>& out, Rect position, Rect uv);
    static void Radial(std::vector<Vertex>& out, const Image& image, Rect rect, Rect uv);
};

} // namespace Engine
