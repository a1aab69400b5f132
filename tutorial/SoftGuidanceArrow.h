#pragma once
// Least form: the guidance arrow as the AR selection guidance drives it: shown after a delay with a
// fade, placed over a world target through the main camera (on the nearest screen edge when the target
// is off screen), hidden. The tutorial's factory, interface targets, the bob and its sound come later.

#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class SceneObject;
class Transform;
} // namespace Engine

namespace Quillmere {

class SoftGuidanceArrow : public Engine::Component {
public:
    static constexpr float FADE_DURATION = 0.5f; // seconds of the fade-in after the delay

    // Aiming: the placed graphic follows the target every frame from now on.
    void SetTarget(Engine::Transform* target);
    Engine::Transform* Target() const;

    // Showing: activates the object, then waits `delay` seconds of game time at alpha 0 and fades in.
    void Show(float delay);
    // Forgets the target, stops the fade and deactivates the object at alpha 0.
    void Hide();
    bool Showing() const;

    float Alpha() const;
    void Alpha(float alpha);
    // Whether a world target off screen turns the graphic toward it.
    bool Clamped() const { return _clamped; }
    void Clamped(bool clamped) { _clamped = clamped; }
    // The graphic placed over the target: the object's first child.
    Engine::RectTransform* GlobalPositionTransform() const { return _globalPositionTransform; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Routine DoShow(float delay);

    Engine::Handle<Engine::SceneObject> _target; // a destroyed target counts as none
    bool _clamped = false;
    Engine::Canvas* _canvas = nullptr; // these three are parts of the arrow's own object
    Engine::RectTransform* _canvasRectTransform = nullptr;
    Engine::RectTransform* _globalPositionTransform = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
};

} // namespace Quillmere
