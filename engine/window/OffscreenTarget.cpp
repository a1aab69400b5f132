#include "engine/window/OffscreenTarget.h"

#include <SDL.h>
#include <stdexcept>

#include "engine/base/Log.h"

namespace Engine {

OffscreenTarget::OffscreenTarget(int width, int height) : _width(width), _height(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Off-screen size must be positive");
    // The layout SDL's software blitters handle fastest, and the one the texture copies use.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) Log::Error(std::string("The off-screen surface could not be made: ") + SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

} // namespace Engine
