#pragma once
// The size of the screen (the window, or the headless frame) in pixels and its safe area, the part free of
// notches and rounded corners. The window backend sets them; tests set them by hand. Main thread only.

#include "engine/base/Rect.h"

namespace Engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int GetWidth() { return _width; }
    static int GetHeight() { return _height; }
    static Rect GetPixelRect() {
        return {0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height)};
    }
    // The whole screen unless a safe area has been set.
    static Rect GetSafeArea() { return _hasSafeArea ? _safeArea : GetPixelRect(); }

    // Sizes must be positive; anything else throws std::invalid_argument.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    static void ClearSafeArea() { _hasSafeArea = false; }
    static void Reset(); // the default size, no safe area

private:
    static inline int _width = kDefaultWidth;
    static inline int _height = kDefaultHeight;
    static inline bool _hasSafeArea = false;
    static inline Rect _safeArea{};
};

} // namespace Engine
