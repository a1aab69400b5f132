#pragma once
// Tinted copies of pictures for a software renderer, whose blitter tints many times slower than it
// copies: a copy is made once a picture is asked for in one tint a second time (later in the frame
// or in the next one) and dropped after a frame without it, so a steady screen draws plain copies and
// a tint that changes every frame costs no more than tinting as drawn. Other renderers tint for free
// and get no copies.

#include <cstdint>
#include <unordered_map>

#include "engine/window/SdlTextureCache.h"

struct SDL_Renderer;
struct SDL_Color;

namespace Engine {

class SdlTintCache {
public:
    static constexpr std::int64_t kMaxPixels = 8 * 1024 * 1024; // past this, tint as drawn

    explicit SdlTintCache(SDL_Renderer* renderer);
    ~SdlTintCache();
    SdlTintCache(const SdlTintCache&) = delete;
    SdlTintCache& operator=(const SdlTintCache&) = delete;

    // `picture` with its pixels multiplied by `tint`, to draw untinted; no texture while it is to be
    // tinted as drawn.
    SdlTextureCache::Picture Get(const SdlTextureCache::Picture& picture, SDL_Color tint);
    // Drops the copies not asked for since the last call.
    void EndFrame();

private:
    struct Copy {
        SdlTextureCache::Picture picture; // no texture until asked for twice
        bool used = true;                 // asked for in this frame
    };
    struct KeyHash {
        std::size_t operator()(const std::pair<std::uint64_t, std::uint32_t>& key) const {
            return std::hash<std::uint64_t>{}(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
        }
    };

    SdlTextureCache::Picture Make(const SdlTextureCache::Picture& picture, SDL_Color tint);

    SDL_Renderer* _renderer;
    bool _enabled = false;
    std::int64_t _pixels = 0;                                                           // held by the copies
    std::unordered_map<std::pair<std::uint64_t, std::uint32_t>, Copy, KeyHash> _copies; // serial, RGBA
};

} // namespace Engine
