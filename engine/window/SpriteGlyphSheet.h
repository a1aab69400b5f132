#pragma once
// Where the pictures of inline sprite glyphs come from: an ordered list of sprite ids, so that
// <sprite index=N> shows the sprite of the Nth id and <sprite name=X> the sprite of id X. Each id is
// looked up once, on its first use, through the lookup given (a content atlas, say); an id it has no
// sprite for shows its built-in PlaceholderGlyphs picture when there is one, else nothing (the
// renderer's grey square). It is a FrameRenderer::SpriteGlyphSource:
//
//   frameRenderer.SetSpriteGlyphSource(SpriteGlyphSheet(SpriteGlyphSheet::DefaultIds(), lookup));

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Sprite;
struct TextRun;

class SpriteGlyphSheet {
public:
    using Lookup = std::function<std::shared_ptr<const Sprite>(std::string_view id)>;

    // The glyphs the game's texts use, by index: 0 "lock", 1 "feather", 3 "coin", 5 "unknown"; 2 and 4
    // are unused ("").
    static std::vector<std::string> DefaultIds();

    explicit SpriteGlyphSheet(std::vector<std::string> ids = DefaultIds(), Lookup lookup = {});

    // The picture of a sprite run; null for an index out of the list, an unused one or an id without
    // any picture.
    std::shared_ptr<const Sprite> operator()(const TextRun& glyph);

private:
    std::vector<std::string> _ids;
    Lookup _lookup;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _found; // by id, null ones too
};

} // namespace Engine
