/*
 * Runs each tween as a routine that turns elapsed time into a fraction and hands it to a small
 * update function. The public tween methods differ only in the update and end functions they pass
 * to DoThingOverTime. Tweens do not know of each other, so two that overlap on the same property
 * both write it each frame. Destruction, at once or delayed, goes through one guarded path.
 */
#include "world/entities/OverlayParticle.h"

#include <utility>

#include "engine/base/Quaternion.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Quillmere {

void OverlayParticle::Awake() {
    _rectTransform = dynamic_cast<Engine::RectTransform*>(&GetTransform());
    _canvasGroup = GetComponent<Engine::CanvasGroup>();
}

Engine::Canvas* OverlayParticle::Canvas() {
    // Only a found canvas is remembered; a null result is looked up again on the next call.
    if (!_canvas) _canvas = GetSceneObject().GetComponentInParent<Engine::Canvas>(true);
    return _canvas;
}

// The last applied fraction stays below 1; the end action sets the exact final value.
Engine::Routine OverlayParticle::DoThingOverTime(float duration, std::function<void(float)> onUpdate,
                                                 std::function<void()> onComplete, Easing::Function easing,
                                                 float delay) {
    if (delay > 0.0f) co_await Engine::WaitForSeconds{delay};
    // The time is added after the wait, so it is the new frame's. With a duration of 1 and frames
    // of 0.25 the updates get 0, 0.25, 0.5 and 0.75, then the end action runs. A duration of 0
    // skips the loop and goes straight to the end action.
    for (float t = 0.0f; t < duration; t += Engine::Time::deltaTime()) {
        const float k = easing ? easing(t / duration) : t / duration;
        if (onUpdate) onUpdate(k);
        co_await Engine::NextFrame{};
    }
    if (onComplete) onComplete();
}

OverlayParticle& OverlayParticle::Fade(float from, float to, float duration, Easing::Function easing,
                                       float delay) {
    // Captured by value below, because the routine outlives this call. Without a canvas group the
    // fade still runs its time but changes nothing.
    auto set = [this](float alpha) {
        if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
    };
    StartRoutine(DoThingOverTime(
        duration, [set, from, to](float k) { set(from + (to - from) * k); }, [set, to] { set(to); }, easing,
        delay));
    return *this;
}

OverlayParticle& OverlayParticle::Rotate(float from, float to, Engine::Vec3 axis, float duration,
                                         Easing::Function easing, float delay) {
    Engine::Transform& transform = GetTransform();
    StartRoutine(DoThingOverTime(
        duration,
        [&transform, axis, from, to](float k) { transform.SetEulerAngles(axis * (from + (to - from) * k)); },
        [&transform, axis, to] { transform.SetEulerAngles(axis * to); }, easing, delay));
    return *this;
}

OverlayParticle& OverlayParticle::MoveBetween(Engine::Vec2 from, Engine::Vec2 to, float duration,
                                              Easing::Function easing, float delay) {
    Engine::Transform& transform = GetTransform();
    StartRoutine(DoThingOverTime(
        duration,
        [&transform, from, to](float k) {
            const Engine::Vec2 at = from + (to - from) * k;
            transform.SetPosition({at.x, at.y, 0.0f});
        },
        [&transform, to] {
            transform.SetPosition({to.x, to.y, 0.0f});
        },
        easing, delay));
    return *this;
}

OverlayParticle& OverlayParticle::Scale(float from, float to, float duration, Easing::Function easing,
                                        float delay) {
    Engine::Transform& transform = GetTransform();
    StartRoutine(DoThingOverTime(
        duration,
        [&transform, from, to](float k) {
            const float v = from + (to - from) * k;
            transform.SetLocalScale({v, v, v});
        },
        [&transform, to] {
            transform.SetLocalScale({to, to, to});
        },
        easing, delay));
    return *this;
}

OverlayParticle& OverlayParticle::MoveAlong(Engine::Vec3 axis, float speed, float acceleration,
                                            float duration, float delay) {
    Engine::Transform& transform = GetTransform();
    // The speed lives with the routine's update, which the routine owns.
    StartRoutine(DoThingOverTime(
        duration,
        [&transform, axis, speed, acceleration](float) mutable {
            const float dt = Engine::Time::deltaTime();
            transform.Translate(axis * (speed * dt));
            speed += acceleration * dt;
        },
        nullptr, nullptr, delay));
    return *this;
}

void OverlayParticle::Destroy() {
    if (_destroyed) return;
    // Set before the event is raised, so a listener that calls Destroy again returns at once.
    // Listeners run while the object still exists.
    _destroyed = true;
    Engine::DelayedCall::Cancel(_delayedDestroy);
    OnDestroying.Raise(*this);
    StopAllRoutines();
    Engine::SceneObject::Destroy(&GetSceneObject());
}

OverlayParticle& OverlayParticle::Destroy(float delay) {
    if (_destroyed) return *this;
    // A new delay replaces the pending one: 2 seconds followed by a call with 5 leaves only the 5.
    Engine::DelayedCall::Cancel(_delayedDestroy);
    _delayedDestroy = Engine::DelayedCall::After(
        delay, [this] { Destroy(); }, Engine::Handle<Engine::HandleTarget>(this));
    return *this;
}

} // namespace Quillmere
