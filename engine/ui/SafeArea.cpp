/*
 * Keeps one shared area that overrides the full screen while set; otherwise the rectangle is built
 * from the current screen size at each call.
 */
#include "engine/ui/SafeArea.h"

#include "engine/render/Screen.h"

namespace Engine {

Rect SafeArea::Get() {
    return _set ? _area : ScreenRect();
}

void SafeArea::Set(Rect area) {
    _area = area;
    _set = true;
}

void SafeArea::Reset() {
    _set = false;
    _area = {};
}

Rect SafeArea::ScreenRect() {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

} // namespace Engine
