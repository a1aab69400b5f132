#pragma once
// The SDL copies of engine textures for one SDL renderer: uploaded on first use and again when the
// texture's pixels were applied since, dropped once the engine texture is gone. Each copy knows whether
// every pixel is opaque, so that it can be drawn without blending.

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class Texture;

class SdlTextureCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr; // null: a plain coloured shape, or nothing to draw
        int width = 0;                  // pixels
        int height = 0;
        bool opaque = false;      // every pixel has full alpha
        std::uint64_t serial = 0; // names these pixels: every upload gets a new one
    };

    // A serial that no picture had before, for every cache that makes pictures.
    static std::uint64_t NewSerial();

    explicit SdlTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The SDL copy of `texture` (rows flipped to SDL's top-down order); no texture for an empty one.
    Picture Get(const std::shared_ptr<const Texture>& texture);
    // Frees the copies of textures that no longer exist.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        std::uint64_t revision = 0;
        Picture picture;
    };

    SDL_Renderer* _renderer;
    std::unordered_map<const Texture*, Entry> _entries;
};

} // namespace Engine
