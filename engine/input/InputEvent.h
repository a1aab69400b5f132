#pragma once
// One raw input happening, as the window backend or a test reports it. Positions are screen pixels
// from the lower-left corner (backends whose y grows downwards flip it).

#include "engine/base/Vec2.h"
#include "engine/input/KeyCode.h"

namespace Engine {

struct InputEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseScroll, // position holds the wheel's movement: y > 0 away from the player
        KeyDown,
        KeyUp
    };

    Kind kind = Kind::MouseMove;
    int id = 0; // finger id for touches, button for the mouse (0 primary, 1 secondary, 2 middle)
    Vec2 position{};
    KeyCode key = KeyCode::None;
};

} // namespace Engine
