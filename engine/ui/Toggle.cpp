/*
 * Holds an on/off value and shows it through the check graphic's renderer alpha. A click goes
 * through SetIsOn, which redraws and then raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ChildReference.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    // Shown before the event, so listeners see a graphic that matches the value.
    ShowState();
    OnValueChanged.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowState();
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowState();
}

void Toggle::Awake() {
    // The base resolves its own target graphic, which is separate from the check graphic.
    Selectable::Awake();
    if (_graphicPath.empty()) return;
    if (SceneObject* object = ChildReference::Resolve(GetSceneObject(), _graphicPath, "Graphic")) {
        SetGraphic(object->GetComponent<Graphic>());
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::ShowState() {
    if (Graphic* graphic = _graphic.Get()) graphic->SetRendererAlpha(_isOn ? 1.0f : 0.0f);
}

} // namespace Engine
