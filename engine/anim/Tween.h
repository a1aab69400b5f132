#pragma once
// Tweens: an object's position, local scale or local rotation, or a plain value, moved to a target over
// a time after a delay, through a named easing (exponential ease-out unless named), then a completion
// callback. A tween measures the start value when its delay has passed and ends exactly on its target.
// Tweens advance every frame after the components' Update, by scaled frame time; a tween of an object
// that has been destroyed ends silently. A tween of zero time and zero delay completes inside the call
// that starts it.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/base/Vec3.h"

namespace Engine {

class SceneObject;

using TweenId = std::uint64_t;

struct TweenOptions {
    float delay = 0.0f;
    EaseType ease = Ease::Default;
    std::function<void()> onComplete;
};

class Tween {
public:
    // Starting. Times and delays are seconds; a negative one counts as 0. The result identifies the
    // tween for Stop (0 for one that already completed).
    static TweenId MoveTo(SceneObject& object, Vec3 worldTarget, float time, TweenOptions options = {});
    static TweenId MoveLocalTo(SceneObject& object, Vec3 localTarget, float time, TweenOptions options = {});
    static TweenId ScaleTo(SceneObject& object, Vec3 localScale, float time, TweenOptions options = {});
    // To local Euler angles (degrees), each angle the short way round.
    static TweenId RotateTo(SceneObject& object, Vec3 localEuler, float time, TweenOptions options = {});
    // Along a path (TweenPath) in world space. Throws std::invalid_argument "Path needs at least one point".
    static TweenId MoveAlongPath(SceneObject& object, std::vector<Vec3> worldPath, float time,
                                 TweenOptions options = {});
    // A number from `from` to `to`, handed to onUpdate on every frame (and once at the end with `to`).
    static TweenId ValueTo(SceneObject& owner, float from, float to, float time,
                           std::function<void(float)> onUpdate, TweenOptions options = {});

    // One frame of a per-frame rotation: turns the local rotation towards the Euler target by the share
    // of `time` that this frame's delta makes up. Called again every frame, it settles on the target.
    static void RotateUpdate(SceneObject& object, Vec3 localEuler, float time);

    // Stopping: no completion callback runs for a stopped tween.
    static void Stop(TweenId id);
    static void StopAll(SceneObject& object);
    static bool IsTweening(const SceneObject& object);
    static std::size_t GetActiveCount();
    // Tests: drops every tween.
    static void Reset();
};

} // namespace Engine
