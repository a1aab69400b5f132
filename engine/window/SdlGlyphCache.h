#pragma once
// White glyph pictures of the built-in font for one SDL renderer, made on first use per code point,
// pixel size and weight; drawn tinted by the vertex colour.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class TtfFont;

class SdlGlyphCache {
public:
    static constexpr std::size_t kMaxGlyphs = 8192; // past this the cache starts over

    struct Glyph {
        SDL_Texture* texture = nullptr; // null: nothing to draw (a space, a missing glyph)
        int width = 0;                  // pixels
        int height = 0;                 // the font's height at this size
        std::uint64_t serial = 0;       // as SdlTextureCache's pictures
    };

    SdlGlyphCache(SDL_Renderer* renderer, std::shared_ptr<TtfFont> font)
        : _renderer(renderer), _font(std::move(font)) {}
    ~SdlGlyphCache();
    SdlGlyphCache(const SdlGlyphCache&) = delete;
    SdlGlyphCache& operator=(const SdlGlyphCache&) = delete;

    const Glyph& Get(char32_t codePoint, int pixelSize, bool bold);

private:
    void Clear();

    SDL_Renderer* _renderer;
    std::shared_ptr<TtfFont> _font;
    std::map<std::tuple<int, bool, char32_t>, Glyph> _glyphs;
};

} // namespace Engine
