/*
 * Keeps the sprites in a plain list that is searched from the front by name, with Add leaving at
 * most one entry per name.
 */
#include "engine/render/SpriteAtlas.h"

namespace Engine {

void SpriteAtlas::Add(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return;
    for (auto& existing : _sprites) {
        if (existing->GetName() == sprite->GetName()) {
            // The new sprite takes the old one's slot, so the list keeps its order.
            existing = std::move(sprite);
            return;
        }
    }
    _sprites.push_back(std::move(sprite));
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : _sprites) {
        if (sprite->GetName() == name) return sprite;
    }
    return nullptr;
}

} // namespace Engine
