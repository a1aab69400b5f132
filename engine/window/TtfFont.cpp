/*
 * Opens the two font files on demand and keeps each face under its pixel size and weight. The
 * constructor tries both files once, and Get serves every later request from the open faces or the
 * disk.
 */
#include "engine/window/TtfFont.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace Engine {

std::filesystem::path TtfFont::DefaultFolder() {
    return ROOSTEL_FONT_DIR;
}

TtfFont::TtfFont(const std::filesystem::path& folder) {
    _paths[0] = (folder / "LiberationSans-Regular.ttf").string();
    _paths[1] = (folder / "LiberationSans-Bold.ttf").string();
    // Set before the trial below, because Get opens no new face while this is false.
    _valid = true;
    for (bool bold : {false, true}) {
        if (!Get(12, bold)) {
            Log::Error("The built-in font could not be opened from " + _paths[bold ? 1 : 0] + ": " +
                       TTF_GetError() + " (install fonts-liberation2)");
            _valid = false;
        }
    }
}

TtfFont::~TtfFont() {
    CloseAll();
}

void TtfFont::CloseAll() {
    if (TTF_WasInit()) { // otherwise the library and its faces are gone already
        for (auto& [key, font] : _open)
            TTF_CloseFont(font);
    }
    _open.clear();
}

TTF_Font* TtfFont::Get(int pixelSize, bool bold) {
    pixelSize = std::max(pixelSize, 1);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = _open.find(key); it != _open.end()) return it->second;
    if (!_valid) return nullptr;
    // Only a request for a new face gets here, so a cached one never closes others. The 49th face
    // closes all 48, and pointers handed out earlier dangle.
    if (_open.size() >= kMaxOpenFaces) CloseAll();
    TTF_Font* font = TTF_OpenFont(_paths[bold ? 1 : 0].c_str(), pixelSize);
    if (!font) return nullptr;
    TTF_SetFontKerning(font, 0);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _open.emplace(key, font);
    return font;
}

} // namespace Engine
