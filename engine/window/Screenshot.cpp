/*
 * Copies the renderer's output into a temporary surface, then either flips it into an engine image
 * or writes it out as a PNG. Both paths share Capture, whose null result means failure.
 */
#include "engine/window/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/base/Log.h"

namespace Engine {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The renderer's output as a top-down RGBA surface.
SurfacePtr Capture(SDL_Renderer* renderer) {
    SurfacePtr none(nullptr, SDL_FreeSurface);
    int width = 0, height = 0;
    // A null renderer or an empty output ends here, before any surface is made.
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return none;
    // RGBA32 means the bytes R, G, B, A in memory on either byte order, which lets Read copy rows
    // unchanged.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                       SDL_FreeSurface);
    if (!surface) return none;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0)
        return none;
    return surface;
}

} // namespace

RgbaImage Screenshot::Read(SDL_Renderer* renderer) {
    SurfacePtr surface = Capture(renderer);
    if (!surface) return {};
    RgbaImage image(surface->w, surface->h);
    const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4;
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        // The top row goes last: with height 3, surface row 0 lands in image row 2. Rows are
        // copied singly because the pitch may exceed the row's pixel bytes.
        std::memcpy(image.Row(surface->h - 1 - y),
                    pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                    rowBytes);
    }
    return image;
}

bool Screenshot::SavePng(SDL_Renderer* renderer, const std::filesystem::path& path) {
    SurfacePtr surface = Capture(renderer);
    if (!surface) {
        Log::Error("The screenshot could not be read back: " + std::string(SDL_GetError()));
        return false;
    }
    // PNG rows run from the top as the surface's do, so no flip is needed here.
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
        Log::Error("The screenshot could not be written to " + path.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace Engine
