#pragma once
// What the game core reaches of the UI: the HUD switch, the back-button stack and the generic popup,
// each handed on to its manager.

#include "core/ports/IGameUI.h"

namespace Quillmere {

class BackButtonManager;
class PopUpManager;
class UIManager;

class GameUI : public IGameUI {
public:
    // Injected.
    void Initialise(UIManager& uiManager, BackButtonManager& backButtonManager, PopUpManager& popUpManager);

    void ShowHUD(bool show, bool instant) override;
    void AddBackButtonAction(const std::string& tag, std::function<bool()> action,
                             std::int32_t priority) override;
    void RemoveBackButtonAction(const std::string& tag) override;
    void TriggerBackButton() override;
    Action ShowGenericPopup(const std::string& title, const std::string& description, Action onAccept,
                            Action onCancel, Action onHidden) override;

private:
    UIManager* _uiManager = nullptr;
    BackButtonManager* _backButtonManager = nullptr;
    PopUpManager* _popUpManager = nullptr;
};

} // namespace Quillmere
