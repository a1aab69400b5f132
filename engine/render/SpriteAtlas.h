#pragma once
// A named set of sprites packed on shared textures, looked up by sprite name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace Engine {

class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name) : _name(std::move(name)) {}

    const std::string& GetName() const { return _name; }
    // A sprite of an existing name is replaced. Null sprites are ignored.
    void Add(std::shared_ptr<const Sprite> sprite);
    // The sprite of that name, or null.
    std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    std::size_t GetSpriteCount() const { return _sprites.size(); }
    const std::vector<std::shared_ptr<const Sprite>>& GetSprites() const { return _sprites; }

private:
    std::string _name;
    std::vector<std::shared_ptr<const Sprite>> _sprites;
};

} // namespace Engine
