/*
 * Drives a value from 0 to 1 over time through a callback, and blends numbers and vectors by the
 * result.
 */
#include "ui/hud/UITween.h"

#include "engine/runtime/Time.h"

namespace Quillmere {

Engine::Routine UITween::Run(float duration, EasingFunction easing, std::function<void(float)> apply) {
    float time = 0.0f;
    while (time < duration) {
        apply(easing(time / duration));
        co_await Engine::NextFrame{};
        time += Engine::Time::deltaTime();
    }
    // Frame times rarely add up to the exact duration, so the end value is applied separately.
    apply(1.0f);
}

float UITween::Blend(float from, float to, float k) {
    // Rounding in the formula could miss `to` slightly.
    return k == 1.0f ? to : from + (to - from) * k;
}

Engine::Vec2 UITween::Blend(Engine::Vec2 from, Engine::Vec2 to, float k) {
    return {Blend(from.x, to.x, k), Blend(from.y, to.y, k)};
}

Engine::Vec3 UITween::Blend(Engine::Vec3 from, Engine::Vec3 to, float k) {
    return {Blend(from.x, to.x, k), Blend(from.y, to.y, k), Blend(from.z, to.z, k)};
}

} // namespace Quillmere
