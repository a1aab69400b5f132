#pragma once
// The base of the HUD's strips: each remembers where it sits on screen, slides to its off-screen
// position when hidden and back when shown, and registers with the UI manager, which decides when the
// whole HUD hides.

#include "engine/base/Vec2.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "shared/extensions/Easing.h"

namespace Engine {
class RectTransform;
}

namespace Quillmere {

class UIManager;

class HUD : public Engine::Component {
public:
    using EasingFunction = float (*)(float);

    bool VerticalTransition = false;
    float OffscreenYPosition = 0.0f;
    bool HorizontalTransition = false;
    float OffscreenXPosition = 0.0f;
    float ShowHideDuration = 0.5f; // seconds
    bool ShouldHideOnIdle = false;
    bool ShouldHideOnCameraOpen = false;
    bool ShouldHideOnRadialMenuOpen = false;

    // Injected: registers the strip and takes its on-screen position from where it stands.
    void Initialise(UIManager& uiManager);

    // Nothing while shown; otherwise slides from wherever it is to its on-screen position.
    virtual void Show(bool instant);
    // Nothing while hidden; otherwise slides from wherever it is to its hidden position.
    virtual void Hide(bool instant);
    bool IsShowing() const { return _showing; }

    void UpdateOnscreenPosition(float x, float y) { _onScreenPosition = {x, y}; }
    // Each axis with a transition flag takes its off-screen value; the other keeps the on-screen one.
    Engine::Vec2 GetOffscreenPosition() const;

    EasingFunction ShowEasing() const { return _showEasing; }
    void ShowEasing(EasingFunction easing) { _showEasing = easing; }
    EasingFunction HideEasing() const { return _hideEasing; }
    void HideEasing(EasingFunction easing) { _hideEasing = easing; }
    Engine::RectTransform* RectTransform() const { return _rectTransform; }

protected:
    virtual void OnCreated();

    UIManager* _uiManager = nullptr;

private:
    void MoveTo(Engine::Vec2 to, bool instant, EasingFunction easing);
    // Unclamped, so that the back curves overshoot; exactly at `to` in the end.
    Engine::Routine Move(Engine::Vec2 from, Engine::Vec2 to, float duration, EasingFunction easing);

    EasingFunction _showEasing = &Easing::Back::Out;
    EasingFunction _hideEasing = &Easing::Back::In;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Vec2 _onScreenPosition;
    bool _showing = true;
};

} // namespace Quillmere
