/*
 * Slides a panel by awaiting a replaceable strategy between two events. Awake installs the default
 * strategies, both built on Move; Show and Hide flip _showing, stop the running sequence and start
 * their own.
 */
#include "ui/framework/TransitionPanelRefactor.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/Easing.h"

namespace Quillmere {

void TransitionPanelRefactor::Awake() {
    _panelTransform = &Engine::RectTransform::Ensure(GetSceneObject());
    // Assigned unconditionally, so a custom strategy must be set after Awake to last. The lambdas
    // read the positions and the time at each start, so later changes to them count.
    ShowTransitionStrategy = [this] {
        return Move(OffScreenPosition, OnScreenPosition, TransitionTime, &Easing::Quadratic::Out);
    };
    HideTransitionStrategy = [this] {
        return Move(OnScreenPosition, OffScreenPosition, TransitionTime, &Easing::Quadratic::In);
    };
}

void TransitionPanelRefactor::Show() {
    if (_showing) return;
    GetSceneObject().SetActive(true);
    _showing = true;
    OnShowing.Raise();
    // Stops a hide still under way, whose last steps would deactivate the panel again.
    StopTransition();
    _transitioning = StartRoutine(ShowSequence());
}

void TransitionPanelRefactor::Hide() {
    if (!_showing) return;
    _showing = false;
    OnHiding.Raise();
    StopTransition();
    _transitioning = StartRoutine(HideSequence());
}

void TransitionPanelRefactor::StopTransition() {
    if (_transitioning) StopRoutine(_transitioning);
    _transitioning = {};
}

Engine::Routine TransitionPanelRefactor::ShowSequence() {
    // An empty strategy is allowed: the panel then skips the motion and the event follows at once.
    if (ShowTransitionStrategy) co_await ShowTransitionStrategy();
    OnShown.Raise();
}

Engine::Routine TransitionPanelRefactor::HideSequence() {
    if (HideTransitionStrategy) co_await HideTransitionStrategy();
    // Deactivated first, so OnHidden handlers find the object already inactive.
    GetSceneObject().SetActive(false);
    OnHidden.Raise();
}

Engine::Routine TransitionPanelRefactor::Move(Engine::Vec2 from, Engine::Vec2 to, float duration,
                                              float (*easing)(float)) {
    float elapsed = 0.0f;
    // With 0.1 s of 0.2 s gone the easing receives 0.5. A duration of zero skips the loop, and so
    // the division, and the panel jumps to its target.
    while (elapsed < duration) {
        _panelTransform->SetAnchoredPosition(
            Engine::Vec2::Lerp(from, to, std::clamp(easing(elapsed / duration), 0.0f, 1.0f)));
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }
    // The loop ends without drawing the final position, so it is set exactly here.
    _panelTransform->SetAnchoredPosition(to);
}

} // namespace Quillmere
