#include "engine/window/SdlSession.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace Engine {

SdlSession::SdlSession(Mode mode) {
    if (mode == Mode::Window) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            _error = std::string("SDL video could not start: ") + SDL_GetError();
            return;
        }
        _video = true;
        // With no display SDL falls back to a driver that shows nothing; only take it when asked for.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
            _error = "There is no display to open a window on";
            return;
        }
    }
    if (TTF_Init() != 0) {
        _error = std::string("The font library could not start: ") + TTF_GetError();
        return;
    }
    _fonts = true;
    _ready = true;
}

SdlSession::~SdlSession() {
    if (_fonts) TTF_Quit();
    if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
}

} // namespace Engine
