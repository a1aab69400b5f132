#pragma once
// What a camera sees, flattened for a rasteriser: triangles in the target's pixel space (origin at
// the lower-left, z the distance in front of the camera) with texture coordinates, a tint and an
// optional texture, in drawing order. The headless rasteriser and the window backend both draw it.

#include <memory>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace Engine {

class Camera;
class Texture;
enum class CameraClearMode;

struct DrawVertex {
    Vec3 position; // pixels, z = depth
    Vec2 uv;
};

struct DrawItem {
    std::vector<DrawVertex> vertices;       // three per triangle
    Colour colour = Colour::White();        // multiplies the texture, or the fill without one
    std::shared_ptr<const Texture> texture; // null: a plain coloured shape
    int sortingOrder = 0;
    float depth = 0.0f; // distance of the item's origin, for back-to-front order
};

struct DrawList {
    int width = 0;
    int height = 0;
    CameraClearMode clearMode{};
    Colour clearColour;
    std::vector<DrawItem> items;

    // The renderers of the loaded scenes that the camera draws: active, enabled, on a layer of its
    // culling mask; ordered by sorting order, then from far to near. With `placeholders`, a mesh
    // renderer without a mesh adds the shaded placeholder the window draws for it (ShadedPrimitive).
    static DrawList Collect(const Camera& camera, bool placeholders = false);
};

} // namespace Engine
