#pragma once
// Screen and safe area of the desktop build: a window has no notch, so the safe area is all of it.
// The window backend reports its size with SetScreenSize.

#include "engine/device/ISafeArea.h"

namespace Engine {

class DesktopSafeArea : public ISafeArea {
public:
    explicit DesktopSafeArea(Vec2 screenSize = {1280.0f, 720.0f}) : _screen(screenSize) {}

    void SetScreenSize(Vec2 screenSize) { _screen = screenSize; }
    Rect SafeArea() const override { return {0.0f, 0.0f, _screen.x, _screen.y}; }
    Vec2 ScreenSize() const override { return _screen; }

private:
    Vec2 _screen;
};

} // namespace Engine
