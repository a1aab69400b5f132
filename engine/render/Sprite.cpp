/*
 * Create settles everything up front: it checks the settings and fills in an omitted rectangle and
 * physics outline, so the getters can divide by the density and read the shapes without checks of
 * their own. World sizes are the rectangle's pixels divided by pixels per unit, and positions are
 * measured from the pivot.
 */
#include "engine/render/Sprite.h"

#include <stdexcept>

namespace Engine {

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Settings settings) {
    if (!texture) throw std::invalid_argument("Sprite needs a texture");
    // Negated so that NaN is refused as well.
    if (!(settings.pixelsPerUnit > 0.0f))
        throw std::invalid_argument("Sprite pixels per unit must be positive");
    // Must come before the default outline, which is computed from the final rectangle.
    if (settings.rect.width <= 0.0f || settings.rect.height <= 0.0f) {
        settings.rect =
            Rect(0, 0, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
    }
    if (settings.physicsShapes.empty()) {
        Vec2 size = settings.rect.Size() / settings.pixelsPerUnit;
        // A 200 by 100 rectangle at 100 pixels per unit with a centred pivot is 2 by 1 units, so
        // lo is (-1, -0.5) and hi is (1, 0.5).
        Vec2 lo = Vec2::Scale(settings.pivot, size) * -1.0f;
        Vec2 hi = lo + size;
        settings.physicsShapes.push_back({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}});
    }
    return std::shared_ptr<const Sprite>(new Sprite(std::move(texture), std::move(settings)));
}

Sprite::Sprite(std::shared_ptr<const Texture> texture, Settings settings)
    : _texture(std::move(texture)), _settings(std::move(settings)) {}

Bounds Sprite::GetBounds() const {
    Vec2 size = GetWorldSize();
    Vec2 lo = Vec2::Scale(_settings.pivot, size) * -1.0f;
    return Bounds::MinMax(Vec3(lo), Vec3(lo + size));
}

std::vector<Vec2> Sprite::GetPhysicsShape(int index) const {
    if (index < 0 || index >= GetPhysicsShapeCount()) return {};
    return _settings.physicsShapes[static_cast<std::size_t>(index)];
}

Rect Sprite::GetUvRect() const {
    float w = static_cast<float>(_texture->GetWidth()), h = static_cast<float>(_texture->GetHeight());
    // Without pixels there is nothing to divide by, so a default rectangle is returned.
    if (w <= 0.0f || h <= 0.0f) return {};
    const Rect& r = _settings.rect;
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

} // namespace Engine
