#include "engine/window/SdlTextureCache.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

SdlTextureCache::~SdlTextureCache() {
    for (auto& [key, entry] : _entries)
        SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) return nullptr;
    Entry& entry = _entries[texture.get()];
    // A different texture may have been made at the address of a freed one.
    bool same = !entry.source.expired() && entry.source.lock() == texture;
    if (same && entry.texture && entry.revision == texture->GetRevision()) return entry.texture;

    const RgbaImage& image = texture->GetImage();
    int w = 0, h = 0;
    if (entry.texture) SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
    if (!same || !entry.texture || w != image.width || h != image.height) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          image.width, image.height);
        if (!entry.texture) {
            _entries.erase(texture.get());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(rowBytes * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(flipped.data() + static_cast<std::size_t>(image.height - 1 - y) * rowBytes, image.Row(y),
                    rowBytes);
    }
    SDL_UpdateTexture(entry.texture, nullptr, flipped.data(), static_cast<int>(rowBytes));
    entry.source = texture;
    entry.revision = texture->GetRevision();
    return entry.texture;
}

void SdlTextureCache::Prune() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
