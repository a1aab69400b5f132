/*
 * Slides a strip between two anchored positions. Show and Hide flip one flag and hand the target
 * to MoveTo, which cancels a slide under way and either jumps or starts Move from the current
 * position. Initialise must come first, because the manager and the rectangle are used without
 * null checks.
 */
#include "ui/hud/HUD.h"

#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/UIManager.h"

namespace Quillmere {

void HUD::Initialise(UIManager& uiManager) {
    _uiManager = &uiManager;
    _rectTransform = &Engine::RectTransform::Ensure(GetSceneObject());
    // Called last, since OnCreated needs both pointers.
    OnCreated();
}

void HUD::OnCreated() {
    _uiManager->RegisterHUDElement(*this);
    _onScreenPosition = _rectTransform->GetAnchoredPosition();
}

void HUD::Show(bool instant) {
    if (_showing) return;
    _showing = true;
    MoveTo(_onScreenPosition, instant, _showEasing);
}

void HUD::Hide(bool instant) {
    if (!_showing) return;
    _showing = false;
    MoveTo(GetOffscreenPosition(), instant, _hideEasing);
}

Engine::Vec2 HUD::GetOffscreenPosition() const {
    // With only the vertical flag set, a strip at (10, 20) and an off-screen y of 200 goes to (10,
    // 200).
    return {HorizontalTransition ? OffscreenXPosition : _onScreenPosition.x,
            VerticalTransition ? OffscreenYPosition : _onScreenPosition.y};
}

void HUD::MoveTo(Engine::Vec2 to, bool instant, EasingFunction easing) {
    // Two slides left running would both write the position each frame.
    StopAllRoutines();
    if (instant || ShowHideDuration <= 0.0f || !IsActiveAndEnabled()) {
        _rectTransform->SetAnchoredPosition(to);
        return;
    }
    StartRoutine(Move(_rectTransform->GetAnchoredPosition(), to, ShowHideDuration, easing));
}

Engine::Routine HUD::Move(Engine::Vec2 from, Engine::Vec2 to, float duration, EasingFunction easing) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        _rectTransform->SetAnchoredPosition(Engine::Vec2::Lerp(from, to, easing(elapsed / duration)));
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }
    _rectTransform->SetAnchoredPosition(to);
}

} // namespace Quillmere
