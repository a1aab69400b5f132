#pragma once
// A small picture flying over the interface: fades, turns, moves and scales by timed tweens that chain
// (each returns the particle) and run side by side, each a routine of the particle's own, and goes
// when destroyed, which stops every running tween without its end action.

#include <functional>

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/runtime/DelayedCall.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "shared/extensions/Easing.h"
#include "world/entities/IDestroyable.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace Engine

namespace Quillmere {

class OverlayParticle final : public Engine::Component, public IDestroyable {
public:
    // Without an easing a tween steps by the plain fraction. The eased value is not clamped.
    OverlayParticle& Fade(float from, float to, float duration, Easing::Function easing = nullptr,
                          float delay = 0.0f);
    // To the rotation by the angles axis x angle, in degrees about x, y and z, in world space.
    OverlayParticle& Rotate(float from, float to, Engine::Vec3 axis, float duration,
                            Easing::Function easing = nullptr, float delay = 0.0f);
    // World positions, z 0.
    OverlayParticle& MoveBetween(Engine::Vec2 from, Engine::Vec2 to, float duration,
                                 Easing::Function easing = nullptr, float delay = 0.0f);
    OverlayParticle& Scale(float from, float to, float duration, Easing::Function easing = nullptr,
                           float delay = 0.0f);
    // Moves by axis x speed each second while the speed grows by `acceleration`; stays where it stops.
    OverlayParticle& MoveAlong(Engine::Vec3 axis, float speed, float acceleration, float duration,
                               float delay = 0.0f);

    // Raises OnDestroying, stops the tweens and destroys the object; once only.
    void Destroy() override;
    // Destroy() after `delay` seconds; nothing for a particle already destroyed.
    OverlayParticle& Destroy(float delay);

    // The nearest enclosing canvas, found on first use.
    Engine::Canvas* Canvas();
    // Null when the object has no rectangle.
    Engine::RectTransform* RectTransform() const { return _rectTransform; }

protected:
    void Awake() override;

private:
    Engine::Routine DoThingOverTime(float duration, std::function<void(float)> onUpdate,
                                    std::function<void()> onComplete, Easing::Function easing, float delay);

    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Canvas* _canvas = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::DelayedCall::Id _delayedDestroy = 0;
    bool _destroyed = false;
};

} // namespace Quillmere
