#pragma once
// One finger on the screen as seen in the current frame. Positions are screen pixels from the
// lower-left corner.

#include "engine/base/Vec2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    Vec2 delta{}; // movement since the previous frame
};

} // namespace Engine
