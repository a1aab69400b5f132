/*
 * Hands the game core's UI requests to three managers. Initialise stores their pointers and the
 * other methods use them without a test, so it has to run first. ShowGenericPopup adds a step of
 * its own: it ties the caller's callback to the popup's hidden event and returns an action that
 * closes the popup.
 */
#include "ui/framework/GameUI.h"

#include "ui/framework/BackButtonManager.h"
#include "ui/framework/GenericPopup.h"
#include "ui/framework/PopUpManager.h"
#include "ui/framework/UIManager.h"

namespace Quillmere {

void GameUI::Initialise(UIManager& uiManager, BackButtonManager& backButtonManager,
                        PopUpManager& popUpManager) {
    _uiManager = &uiManager;
    _backButtonManager = &backButtonManager;
    _popUpManager = &popUpManager;
}

void GameUI::ShowHUD(bool show, bool instant) {
    _uiManager->ShowHUD(show, instant);
}

void GameUI::AddBackButtonAction(const std::string& tag, std::function<bool()> action,
                                 std::int32_t priority) {
    _backButtonManager->AddBackButtonAction(tag, std::move(action), priority);
}

void GameUI::RemoveBackButtonAction(const std::string& tag) {
    _backButtonManager->RemoveBackButtonAction(tag);
}

void GameUI::TriggerBackButton() {
    _backButtonManager->TriggerBackButton();
}

IGameUI::Action GameUI::ShowGenericPopup(const std::string& title, const std::string& description,
                                         Action onAccept, Action onCancel, Action onHidden) {
    GenericPopup* popup =
        _popUpManager->ShowGenericPopup(title, description, std::move(onAccept), std::move(onCancel));
    if (onHidden) popup->OnHidden().Subscribe(std::move(onHidden));
    // The action keeps a handle rather than the raw pointer because the popup destroys itself once
    // hidden; called after that, it does nothing.
    return [popup = Engine::Handle<GenericPopup>(popup)] {
        if (popup) popup->Hide();
    };
}

} // namespace Quillmere
