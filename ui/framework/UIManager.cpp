#include "ui/framework/UIManager.h"

#include "ui/hud/HUD.h"

namespace Quillmere {

void UIManager::RegisterHUDElement(HUD& element) {
    _hudElements.emplace_back(&element);
}

void UIManager::ShowHUD(bool show, bool instant) {
    for (const Engine::Handle<HUD>& element : _hudElements) {
        if (!element || !element->IsActiveAndEnabled()) continue;
        if (show)
            element->Show(instant);
        else
            element->Hide(instant);
    }
    if (show)
        OnHUDShown.Raise();
    else
        OnHUDHidden.Raise(false);
}

void UIManager::SetInputBlockers(SetBlockerFlag, SetBlockerFlag, SetBlockerFlag,
                                 SetBlockerFlag allowNonARTaps) {
    if (allowNonARTaps != SetBlockerFlag::Undefined) _allowNonARTaps = allowNonARTaps == SetBlockerFlag::True;
}

} // namespace Quillmere
