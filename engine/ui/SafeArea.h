#pragma once
// The part of the screen free of notches and rounded corners, in pixels from the lower-left corner.
// The window backend (or a test) sets it; unset, it is the whole screen. Main thread only.

#include "engine/base/Rect.h"

namespace Engine {

class SafeArea {
public:
    static Rect Get();
    static void Set(Rect area);
    static void Reset(); // back to the whole screen
    // The whole screen as a rectangle.
    static Rect ScreenRect();

private:
    static inline bool _set = false;
    static inline Rect _area{};
};

} // namespace Engine
