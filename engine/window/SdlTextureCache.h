#pragma once
// The SDL copies of engine textures for one SDL renderer: uploaded on first use and again when the
// texture's pixels were applied since, dropped once the engine texture is gone.

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class Texture;

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The SDL texture for `texture` (rows flipped to SDL's top-down order), or null for an empty one.
    SDL_Texture* Get(const std::shared_ptr<const Texture>& texture);
    // Frees the copies of textures that no longer exist.
    void Prune();

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        std::uint64_t revision = 0;
        SDL_Texture* texture = nullptr;
    };

    SDL_Renderer* _renderer;
    std::unordered_map<const Texture*, Entry> _entries;
};

} // namespace Engine
