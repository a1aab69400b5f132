#pragma once
// A sprite: a rectangle of a texture with a pivot, a pixel density, a border for nine-slicing and the
// outlines of its physics shapes. Sprites are immutable once made and shared as
// std::shared_ptr<const Sprite> by renderers, UI images and atlases.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Texture.h"

namespace Engine {

// Border widths in texture pixels, measured inward from each edge of the sprite's rectangle.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    struct Settings {
        std::string name;
        Rect rect;              // in texture pixels; an empty rectangle means the whole texture
        Vec2 pivot{0.5f, 0.5f}; // normalised over the rectangle, from its lower-left corner
        float pixelsPerUnit = 100.0f;
        SpriteBorder border;
        // Outlines in world units relative to the pivot; without any, the rectangle is the one shape.
        std::vector<std::vector<Vec2>> physicsShapes;
    };

    // Throws std::invalid_argument "Sprite needs a texture" without a texture, and "Sprite pixels per
    // unit must be positive" for a zero or negative density.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture, Settings settings);

    const std::string& GetName() const { return _settings.name; }
    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    const Rect& GetRect() const { return _settings.rect; }
    Vec2 GetPivot() const { return _settings.pivot; }
    Vec2 GetPivotPixels() const { return Vec2::Scale(_settings.pivot, _settings.rect.Size()); }
    float GetPixelsPerUnit() const { return _settings.pixelsPerUnit; }
    const SpriteBorder& GetBorder() const { return _settings.border; }
    // Size in world units.
    Vec2 GetWorldSize() const { return _settings.rect.Size() / _settings.pixelsPerUnit; }
    Bounds GetBounds() const; // local, around the pivot, zero depth

    // Physics outlines.
    int GetPhysicsShapeCount() const { return static_cast<int>(_settings.physicsShapes.size()); }
    // The points of shape `index`; an empty list for an index out of range.
    std::vector<Vec2> GetPhysicsShape(int index) const;

    // Texture coordinates (0..1) of the rectangle's corners.
    Rect GetUvRect() const;

private:
    Sprite(std::shared_ptr<const Texture> texture, Settings settings);

    std::shared_ptr<const Texture> _texture;
    Settings _settings;
};

} // namespace Engine
