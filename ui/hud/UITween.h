#pragma once
// The HUD's eased steps as routines on the component that runs them: each frame, from time 0 in the
// frame the step starts, `apply` gets easing(time / duration), unclamped so that back and bounce curves
// overshoot; time then grows by the frame's duration, and once it reaches the duration `apply` gets
// exactly 1. A step of no duration applies 1 at once. Stopping the host's routines cuts a step where it is.

#include <functional>

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/runtime/Routine.h"

namespace Quillmere {

class UITween {
public:
    using EasingFunction = float (*)(float);

    static Engine::Routine Run(float duration, EasingFunction easing, std::function<void(float)> apply);

    // Blends that land exactly on `to` at 1.
    static float Blend(float from, float to, float k);
    static Engine::Vec2 Blend(Engine::Vec2 from, Engine::Vec2 to, float k);
    static Engine::Vec3 Blend(Engine::Vec3 from, Engine::Vec3 to, float k);
};

} // namespace Quillmere
