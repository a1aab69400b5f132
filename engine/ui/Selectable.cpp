/*
 * Works out whether a control is normal, pressed or disabled and paints that state onto its target
 * graphic. The setters and pointer handlers change a field and then call ApplyTransition, which
 * derives the whole look afresh. Update runs it too, since a canvas group can change without
 * telling the control. _tinted remembers the graphic last painted, so it can be put back when the
 * target changes or the control is disabled.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ChildReference.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    // A press must not survive being switched off, or the control would show as pressed once it is
    // interactable again.
    if (!value) _pressed = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(GetSceneObject());
}

Selectable::State Selectable::GetCurrentState() const {
    // Disabled wins over a press that is still held.
    if (!IsInteractable()) return State::Disabled;
    return _pressed ? State::Pressed : State::Normal;
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    ApplyTransition();
}

Graphic* Selectable::GetTargetGraphic() const {
    if (Graphic* graphic = _targetGraphic.Get()) return graphic;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    ApplyTransition();
}

Image* Selectable::GetImage() const {
    return dynamic_cast<Image*>(GetTargetGraphic());
}

void Selectable::SetColours(const ColourBlock& colours) {
    _colours = colours;
    ApplyTransition();
}

void Selectable::SetSpriteState(SpriteState state) {
    _spriteState = std::move(state);
    ApplyTransition();
}

void Selectable::Awake() {
    if (_targetGraphicPath.empty()) return;
    if (SceneObject* object =
            ChildReference::Resolve(GetSceneObject(), _targetGraphicPath, "TargetGraphic")) {
        // An object without a Graphic gives null here, and GetTargetGraphic then falls back to the
        // control's own graphic.
        SetTargetGraphic(object->GetComponent<Graphic>());
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _pressed = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when the control is no longer usable, so a release always ends the press.
    _pressed = false;
    ApplyTransition();
}

void Selectable::Update() {
    ApplyTransition();
}

void Selectable::OnDisable() {
    _pressed = false;
    // Resets the graphic that was painted, which need not be the one GetTargetGraphic would return
    // now.
    if (Graphic* previous = _tinted.Get()) {
        previous->SetTint(Colour::White());
        if (auto* image = dynamic_cast<Image*>(previous)) image->SetOverrideSprite(nullptr);
    }
    _tinted = nullptr;
}

void Selectable::ApplyTransition() {
    Graphic* target = GetTargetGraphic();
    Graphic* previous = _tinted.Get();
    // After a switch from graphic A to B, A goes back to white and its own sprite; otherwise it
    // would keep the last state's look.
    if (previous && previous != target) {
        previous->SetTint(Colour::White());
        if (auto* image = dynamic_cast<Image*>(previous)) image->SetOverrideSprite(nullptr);
    }
    _tinted = target;
    if (!target) return;
    State state = GetCurrentState();
    auto* image = dynamic_cast<Image*>(target);
    if (_transition == Transition::ColourTint) {
        Colour tint = state == State::Pressed    ? _colours.pressed
                      : state == State::Disabled ? _colours.disabled
                                                 : _colours.normal;
        target->SetTint(tint * _colours.colourMultiplier);
    } else {
        // White cancels a tint left over from ColourTint mode.
        target->SetTint(Colour::White());
    }
    if (image) {
        // Stays null outside SpriteSwap and in the normal state, which removes an earlier
        // override.
        std::shared_ptr<const Sprite> swap;
        if (_transition == Transition::SpriteSwap) {
            swap = state == State::Pressed    ? _spriteState.pressedSprite
                   : state == State::Disabled ? _spriteState.disabledSprite
                                              : nullptr;
        }
        if (image->GetOverrideSprite() != swap) image->SetOverrideSprite(std::move(swap));
    }
}

} // namespace Engine
