#pragma once
// Reads back what an SDL renderer has drawn this frame (before it is presented) and writes it as a PNG.

#include <filesystem>

#include "engine/io/RgbaImage.h"

struct SDL_Renderer;

namespace Engine {

class Screenshot {
public:
    // The renderer's output, rows counted from the bottom as in engine textures; empty on failure.
    static RgbaImage Read(SDL_Renderer* renderer);
    // Writes the renderer's output to `path`; on failure logs and returns false.
    static bool SavePng(SDL_Renderer* renderer, const std::filesystem::path& path);
};

} // namespace Engine
