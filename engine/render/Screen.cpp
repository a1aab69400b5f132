/*
 * Changes the static state that the screen's size and safe-area getters read.
 */
#include "engine/render/Screen.h"

#include <stdexcept>

namespace Engine {

void Screen::SetSize(int width, int height) {
    // Checked before either field is written, so a throw keeps the old size.
    if (width <= 0 || height <= 0) throw std::invalid_argument("Screen size must be positive");
    _width = width;
    _height = height;
}

void Screen::SetSafeArea(Rect area) {
    _safeArea = area;
    _hasSafeArea = true;
}

void Screen::Reset() {
    _width = kDefaultWidth;
    _height = kDefaultHeight;
    _hasSafeArea = false;
    _safeArea = {};
}

} // namespace Engine
