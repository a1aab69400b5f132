/*
 * Turns a sprite run into a picture: the run's name, or else its index in the id list, gives an
 * id, and the id is resolved through the cache, the lookup and the placeholders in that order.
 */
#include "engine/window/SpriteGlyphSheet.h"

#include "engine/render/PlaceholderGlyphs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RichText.h"

namespace Engine {

std::vector<std::string> SpriteGlyphSheet::DefaultIds() {
    return {"lock", "feather", "", "coin", "", "unknown"};
}

SpriteGlyphSheet::SpriteGlyphSheet(std::vector<std::string> ids, Lookup lookup)
    : _ids(std::move(ids)), _lookup(std::move(lookup)) {}

std::shared_ptr<const Sprite> SpriteGlyphSheet::operator()(const TextRun& glyph) {
    std::string_view id = glyph.spriteName;
    if (id.empty()) {
        if (glyph.spriteIndex < 0 || static_cast<std::size_t>(glyph.spriteIndex) >= _ids.size())
            return nullptr;
        id = _ids[static_cast<std::size_t>(glyph.spriteIndex)];
        if (id.empty()) return nullptr;
    }
    if (auto found = _found.find(id); found != _found.end()) return found->second;
    std::shared_ptr<const Sprite> sprite = _lookup ? _lookup(id) : nullptr;
    if (!sprite) sprite = PlaceholderGlyphs::Draw(id);
    // A null result is stored as well, so an id without a picture is not looked up again, even if
    // the lookup could supply one later.
    return _found.emplace(std::string(id), std::move(sprite)).first->second;
}

} // namespace Engine
