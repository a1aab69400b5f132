/*
 * Opens and closes the parent strip by animating its height between minHeight and maxHeight, and
 * blinks the button's own graphic on request. A click flips the open flag and starts a resize, and
 * clicks are ignored while IsResizing holds. Resizing and flashing keep separate routine ids, so
 * either can run or stop without the other.
 */
#include "ui/hud/MiniDisplayMenuButton.h"

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/Easing.h"
#include "shared/extensions/GraphicExtensions.h"
#include "ui/menus/MiniReservationsDisplay.h"

namespace Quillmere {

Engine::RectTransform* MiniDisplayMenuButton::Strip() const {
    return Engine::RectTransform::Ensure(GetSceneObject()).GetParentRect();
}

void MiniDisplayMenuButton::Start() {
    if (Engine::RectTransform* strip = Strip()) {
        // The size found here becomes the closed height and the fixed width, so the strip must
        // stand closed when Start runs.
        minHeight = strip->GetSize().y;
        width = strip->GetSize().x;
    }
}

void MiniDisplayMenuButton::OnPointerClick(Engine::PointerEventData&) {
    Engine::RectTransform* strip = Strip();
    if (IsResizing() || !strip) return;
    const float height = strip->GetSize().y;
    // The flag and the measured height must agree before a click counts: an open strip has to be
    // taller than minHeight, a closed one shorter than maxHeight.
    if (open && height > minHeight) {
        open = false;
        CloseMenu();
    } else if (!open && height < maxHeight) {
        open = true;
        OpenMenu();
    }
}

void MiniDisplayMenuButton::OpenMenu() {
    Resize(true);
    UpdateArrows();
}

void MiniDisplayMenuButton::CloseMenu() {
    Resize(false);
    UpdateArrows();
}

void MiniDisplayMenuButton::UpdateArrows() {
    if (auto* display = GetSceneObject().GetComponentInParent<MiniReservationsDisplay>(true))
        display->UpdateScrollViewArrows();
}

void MiniDisplayMenuButton::Resize(bool opening) {
    StopRoutine(_scaleRoutine);
    _scaleRoutine = StartRoutine(ResizeRoutine(opening));
}

Engine::Routine MiniDisplayMenuButton::ResizeRoutine(bool opening) {
    const float span = maxHeight - minHeight;
    float elapsed = 0.0f;
    while (true) {
        elapsed += Engine::Time::deltaTime();
        const float a = Easing::Quartic::InOut(elapsed / duration);
        if (Engine::RectTransform* strip = Strip()) {
            strip->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
            // With heights 100 and 300 and a = 0.25, opening gives 100 + 0.25 x 200 = 150 and
            // closing gives 100 + 0.75 x 200 = 250.
            strip->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                             minHeight + (opening ? a : 1.0f - a) * span);
        }
        // Tested after the size is written, so the step that reaches the full duration is still
        // applied.
        if (elapsed >= duration) break;
        co_await Engine::NextFrame{};
    }
    _scaleRoutine = {};
}

void MiniDisplayMenuButton::StartFlashing() {
    // A second blink would overwrite the stored id, and StopFlashing could then no longer stop the
    // first.
    if (IsFlashing()) return;
    _flashRoutine = StartRoutine(Blink());
}

void MiniDisplayMenuButton::StopFlashing() {
    if (!IsFlashing()) return;
    StopRoutine(_flashRoutine);
    _flashRoutine = {};
    // The blink can be stopped at any opacity, even 0, so full opacity is restored here.
    SetAlpha(1.0f);
}

Engine::Routine MiniDisplayMenuButton::Blink() {
    float elapsed = 0.0f;
    while (true) {
        elapsed += Engine::Time::deltaTime();
        // Opacity rises for one second and falls for the next: 0.5 s and 1.5 s both give 0.5. Past
        // 2 s the cycle restarts, which also keeps the value from going negative.
        if (elapsed > 2.0f) elapsed = 0.0f;
        SetAlpha(elapsed <= 1.0f ? elapsed : 2.0f - elapsed);
        co_await Engine::NextFrame{};
    }
}

void MiniDisplayMenuButton::SetAlpha(float alpha) {
    if (auto* graphic = GetComponent<Engine::Graphic>()) GraphicExtensions::SetAlpha(*graphic, alpha);
}

} // namespace Quillmere
