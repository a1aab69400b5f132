/*
 * Ties a button's visibility and its tap to the state of the AR manager. Initialize hooks up both
 * the click and the end of the AR check, and visibility is worked out afresh on each trigger.
 */
#include "ui/framework/ARModeButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "interaction/ar/ARManager.h"

namespace Quillmere {

void ARModeButton::Initialize(ARManager& arManager) {
    _arManager = &arManager;
    _rectTransform = &Engine::RectTransform::Ensure(GetSceneObject());
    if (auto* button = GetComponent<Engine::Button>())
        _click = button->OnClick.SubscribeScoped([this] { DoTap(); });
    arManager.OnARInitialized().Subscribe(Engine::Handle<ARModeButton>(this), [this] { ApplyVisibility(); });
}

void ARModeButton::ForceDisable(bool disable) {
    _forceDisable = disable;
    ApplyVisibility();
}

void ARModeButton::DoTap() {
    _onTapped.Raise(*this);
    // Listeners have run by now, so the capability and the current mode are read after their
    // changes.
    if (CanToggle()) _arManager->EnableARMode(!_arManager->IsARModeOn());
}

bool ARModeButton::CanToggle() const {
    return _arManager && _arManager->ARInitialized() && _arManager->IsDeviceARCapable();
}

void ARModeButton::ApplyVisibility() {
    GetSceneObject().SetActive(CanToggle() && !_forceDisable);
}

} // namespace Quillmere
