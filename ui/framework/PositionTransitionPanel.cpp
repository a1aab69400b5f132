/*
 * Slides the panel between two anchored positions. OnStarted records the template's position as
 * the off-screen one, and DoShow and DoHide both run Move, easing out on the way in and easing in
 * on the way out.
 */
#include "ui/framework/PositionTransitionPanel.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/Easing.h"

namespace Quillmere {

void PositionTransitionPanel::OnStarted() {
    EnsureCreated();
    if (Engine::RectTransform* panel = PanelTransform())
        _panelOffScreenPosition = panel->GetAnchoredPosition();
}

Engine::Routine PositionTransitionPanel::DoShow(float transitionTime) {
    co_await Engine::NextFrame{}; // on a first show, OnStarted reads the off-screen position first
    co_await Move(_panelOnScreenPosition, transitionTime, &Easing::Quartic::Out);
}

Engine::Routine PositionTransitionPanel::DoHide(float transitionTime) {
    co_await Move(_panelOffScreenPosition, transitionTime, &Easing::Quartic::In);
}

void PositionTransitionPanel::PlaceOffScreen() {
    if (Engine::RectTransform* panel = PanelTransform()) panel->SetAnchoredPosition(_panelOffScreenPosition);
}

Engine::Routine PositionTransitionPanel::Move(Engine::Vec2 to, float transitionTime, float (*easing)(float)) {
    Engine::RectTransform* panel = PanelTransform();
    if (!panel) co_return;
    // Starts from wherever the panel stands, so a hide begun halfway through a show does not jump.
    const Engine::Vec2 start = panel->GetAnchoredPosition();
    float elapsed = 0.0f;
    // A time of zero skips the loop, and with it the division, and the panel goes straight to its
    // target.
    while (elapsed < transitionTime) {
        panel->SetAnchoredPosition(
            Engine::Vec2::Lerp(start, to, std::clamp(easing(elapsed / transitionTime), 0.0f, 1.0f)));
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }
    // Lands exactly on the target: with a time of 0.3 and frames of 0.2, the last eased step is at
    // 0.2.
    panel->SetAnchoredPosition(to);
}

} // namespace Quillmere
