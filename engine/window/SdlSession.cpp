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
