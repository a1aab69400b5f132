/*
 * Keeps tinted copies of pictures under the picture's serial and the tint. Get notes each request
 * and has Make draw the copy from the second one on; EndFrame ages the entries and frees those
 * left unasked. _pixels follows the area of the live copies, so it must change with each texture
 * made or dropped.
 */
#include "engine/window/SdlTintCache.h"

#include <SDL.h>

namespace Engine {

SdlTintCache::SdlTintCache(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info;
    // Make draws into a texture, so a software renderer without render targets gets no copies
    // either.
    _enabled = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
               SDL_RenderTargetSupported(renderer);
}

SdlTintCache::~SdlTintCache() {
    for (auto& [key, copy] : _copies)
        SDL_DestroyTexture(copy.picture.texture);
}

SdlTextureCache::Picture SdlTintCache::Get(const SdlTextureCache::Picture& picture, SDL_Color tint) {
    if (!_enabled || !picture.texture) return {};
    // Red lands in the top byte: 255, 128, 0, 255 packs to 0xFF8000FF. The serial in the key keeps
    // a picture uploaded again from matching copies of its old pixels.
    std::uint32_t rgba = static_cast<std::uint32_t>(tint.r) << 24 | static_cast<std::uint32_t>(tint.g) << 16 |
                         static_cast<std::uint32_t>(tint.b) << 8 | tint.a;
    auto [it, added] = _copies.try_emplace({picture.serial, rgba});
    Copy& copy = it->second;
    copy.used = true;
    // A first request only leaves an empty entry. When Make fails the entry stays empty, so the
    // next request tries again.
    if (!added && !copy.picture.texture) copy.picture = Make(picture, tint);
    return copy.picture;
}

SdlTextureCache::Picture SdlTintCache::Make(const SdlTextureCache::Picture& picture, SDL_Color tint) {
    const std::int64_t pixels = static_cast<std::int64_t>(picture.width) * picture.height;
    // A 1024 x 1024 copy counts 1048576, so eight fit exactly and a ninth is refused.
    if (_pixels + pixels > kMaxPixels) return {};
    SdlTextureCache::Picture made = picture;
    made.opaque = picture.opaque && tint.a == 255;
    made.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     picture.width, picture.height);
    if (!made.texture) return {};
    // Copying without blending into the new texture multiplies colour and alpha by the tint. The
    // picture keeps its own settings, which others draw it with.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(picture.texture, &blend);
    SDL_GetTextureColorMod(picture.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(picture.texture, &a);
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, made.texture);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(picture.texture, tint.a);
    SDL_RenderCopy(_renderer, picture.texture, nullptr, nullptr);
    SDL_SetRenderTarget(_renderer, target);
    SDL_SetTextureBlendMode(picture.texture, blend);
    SDL_SetTextureColorMod(picture.texture, r, g, b);
    SDL_SetTextureAlphaMod(picture.texture, a);
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    _pixels += pixels;
    return made;
}

void SdlTintCache::EndFrame() {
    for (auto it = _copies.begin(); it != _copies.end();) {
        Copy& copy = it->second;
        if (copy.used) {
            // Asked for in frame 1, an entry survives that frame's call and goes at the end of
            // frame 2 unless asked for again.
            copy.used = false;
            ++it;
            continue;
        }
        if (copy.picture.texture) {
            SDL_DestroyTexture(copy.picture.texture);
            _pixels -= static_cast<std::int64_t>(copy.picture.width) * copy.picture.height;
        }
        it = _copies.erase(it);
    }
}

} // namespace Engine
