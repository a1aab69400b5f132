/*
 * Ties a popup's showing and hiding to the HUD and the blocker: ConfigurePopUp fills the queue
 * entry, whose action calls ShowPanel with the queue's continuation, and Hide restores the HUD
 * before the transition.
 */
#include "ui/screens/HUDHidingPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/UIManager.h"

namespace Quillmere {

void HUDHidingPanel::OnCreated() {
    TransitionPanel::OnCreated();
    if (Engine::SceneObject* close = GetSceneObject().FindChild(CloseButtonPath))
        if (auto* button = close->GetComponent<Engine::Button>())
            _close = button->OnClick.SubscribeScoped([this] { Hide(); });
}

void HUDHidingPanel::ShowPanel(std::function<void()> onCloseAction) {
    _onCloseAction = std::move(onCloseAction);
    TransitionPanel::Show(true);
    _uiManager->HideHUDForIdle(false);
    _blockers->EnableBlockerImage(false);
}

void HUDHidingPanel::Hide() {
    _uiManager->ShowHUD(true, false);
    TransitionPanel::Hide();
}

void HUDHidingPanel::ConfigurePopUp(const std::string& id) {
    // The entry must already exist, and a derived class must have set the UI manager and blockers
    // before the action runs.
    _popUpData->id = id;
    _popUpData->Priority = PopUpPriority;
    _popUpData->SetPopUp(*this, this);
    _popUpData->ShowAction = [this](PopUpPriorityData::Continuation next) { ShowPanel(std::move(next)); };
}

} // namespace Quillmere
