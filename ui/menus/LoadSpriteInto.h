#pragma once
// Asks for the sprite of `id` and puts it into `image` when it arrives, unless the image has gone by
// then (its row rebuilt or its menu closed). A null image asks for nothing.

#include <memory>
#include <string>

#include "core/content/AssetManager.h"
#include "engine/base/Handle.h"
#include "engine/ui/Image.h"

namespace Quillmere {

inline void LoadSpriteInto(AssetManager& assetManager, const std::string& id, Engine::Image* image) {
    if (!image) return;
    assetManager.GetSpriteByIDAsync(
        id, [target = Engine::Handle<Engine::Image>(image)](std::shared_ptr<const Engine::Sprite> sprite) {
            if (target) target->SetSprite(std::move(sprite));
        });
}

} // namespace Quillmere
