/*
 * Looks glyphs up by size, weight and code point, rendering each on its first request and owning
 * the resulting textures. The textures belong to the renderer, so the cache must be destroyed
 * before it.
 */
#include "engine/window/SdlGlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/window/SdlTextureCache.h"
#include "engine/window/TtfFont.h"

namespace Engine {

SdlGlyphCache::~SdlGlyphCache() {
    Clear();
}

void SdlGlyphCache::Clear() {
    for (auto& [key, glyph] : _glyphs)
        SDL_DestroyTexture(glyph.texture);
    _glyphs.clear();
}

const SdlGlyphCache::Glyph& SdlGlyphCache::Get(char32_t codePoint, int pixelSize, bool bold) {
    auto key = std::make_tuple(pixelSize, bold, codePoint);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    // Clearing destroys the textures and invalidates references returned earlier, so a caller must
    // not keep a Glyph across another Get.
    if (_glyphs.size() >= kMaxGlyphs) Clear();

    Glyph glyph;
    if (TTF_Font* face = _font->Get(pixelSize, bold)) {
        glyph.height = TTF_FontHeight(face);
        // Blanks get the font's height but no texture, and their width stays 0.
        if (codePoint != U' ' && codePoint != U'\t' && codePoint != U'\n') {
            if (SDL_Surface* surface = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(codePoint),
                                                                 SDL_Color{255, 255, 255, 255})) {
                glyph.texture = SDL_CreateTextureFromSurface(_renderer, surface);
                glyph.width = surface->w;
                glyph.height = surface->h;
                SDL_FreeSurface(surface);
                if (glyph.texture) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
                // The counter is shared with the texture cache, so a glyph and a picture never
                // have the same serial.
                glyph.serial = SdlTextureCache::NewSerial();
            }
        }
    }
    // Empty results are stored too, so a failed glyph is not rendered again until the cache
    // clears.
    return _glyphs.emplace(key, glyph).first->second;
}

} // namespace Engine
