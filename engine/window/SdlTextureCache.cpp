/*
 * Mirrors engine textures as SDL textures, uploading only when the source, its size or its
 * revision has changed. Entries are keyed by address and watch the source without keeping it
 * alive, so Get checks identity and Prune frees what has expired. The cache must be destroyed
 * before its renderer.
 */
#include "engine/window/SdlTextureCache.h"

#include <SDL.h>

#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

SdlTextureCache::~SdlTextureCache() {
    for (auto& [key, entry] : _entries)
        SDL_DestroyTexture(entry.picture.texture);
}

// One counter serves all caches and starts at 1, leaving 0 for pictures never uploaded.
std::uint64_t SdlTextureCache::NewSerial() {
    static std::uint64_t last = 0; // main thread only
    return ++last;
}

SdlTextureCache::Picture SdlTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) return {};
    Entry& entry = _entries[texture.get()];
    Picture& picture = entry.picture;
    // A different texture may have been made at the address of a freed one.
    bool same = !entry.source.expired() && entry.source.lock() == texture;
    if (same && picture.texture && entry.revision == texture->GetRevision()) return picture;

    const RgbaImage& image = texture->GetImage();
    // When only the revision changed, the SDL texture is kept and just its pixels are replaced.
    if (!same || !picture.texture || picture.width != image.width || picture.height != image.height) {
        SDL_DestroyTexture(picture.texture);
        picture.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                            image.width, image.height);
        if (!picture.texture) {
            // Erasing ends the life of entry and picture, so neither may be used afterwards; the
            // next Get tries afresh.
            _entries.erase(texture.get());
            return {};
        }
        picture.width = image.width;
        picture.height = image.height;
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    }
    // Top-down rows of 32-bit ARGB words (B, G, R, A in memory), as SDL blits fastest.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(rowBytes * static_cast<std::size_t>(image.height));
    // Holds only if every alpha is 255; a single pixel at 254 clears it.
    picture.opaque = true;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* from = image.Row(y);
        // Engine rows start at the bottom, so row 0 goes to the last row of the buffer.
        std::uint8_t* to = flipped.data() + static_cast<std::size_t>(image.height - 1 - y) * rowBytes;
        for (std::size_t i = 0; i < rowBytes; i += 4) {
            // Red and blue swap places: 10, 20, 30, 255 becomes 30, 20, 10, 255.
            to[i] = from[i + 2];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i];
            to[i + 3] = from[i + 3];
            picture.opaque = picture.opaque && from[i + 3] == 255;
        }
    }
    SDL_UpdateTexture(picture.texture, nullptr, flipped.data(), static_cast<int>(rowBytes));
    // A reused SDL texture keeps its pointer, so the new serial is what marks the changed pixels.
    picture.serial = NewSerial();
    entry.source = texture;
    entry.revision = texture->GetRevision();
    return picture;
}

// Get replaces a dead entry only if its address comes up again; the rest keep their SDL textures
// until this runs.
void SdlTextureCache::Prune() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.picture.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
