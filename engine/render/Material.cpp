/*
 * Stores shader properties in maps keyed by integer id, with names turned into ids by one table
 * that all materials share. Getters look up without adding to the material's maps and fall back to
 * a default, while setters create the entry they need.
 */
#include "engine/render/Material.h"

#include <string>

namespace Engine {

// The size is read before the insertion, so ids run 1, 2, 3 and so on. A known name keeps its id,
// and merely reading a property registers its name.
int Material::PropertyToID(std::string_view name) {
    static std::unordered_map<std::string, int> ids;
    auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    return it->second;
}

Colour Material::GetColour(int id) const {
    auto it = _colours.find(id);
    return it == _colours.end() ? Colour::White() : it->second;
}

const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
    auto it = _textures.find(PropertyToID(name));
    return it == _textures.end() ? nullptr : &it->second;
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->texture : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
    // A new slot starts with offset (0, 0) and scale (1, 1), so texture, offset and scale can be
    // set in any order.
    _textures[PropertyToID(name)].texture = std::move(texture);
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->offset : Vec2{0, 0};
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    _textures[PropertyToID(name)].offset = offset;
}

Vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->scale : Vec2{1, 1};
}

void Material::SetTextureScale(std::string_view name, Vec2 scale) {
    _textures[PropertyToID(name)].scale = scale;
}

float Material::GetFloat(std::string_view name) const {
    auto it = _floats.find(PropertyToID(name));
    return it == _floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    _floats[PropertyToID(name)] = value;
}

} // namespace Engine
