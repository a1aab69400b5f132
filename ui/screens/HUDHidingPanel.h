#pragma once
// The base of the popups that frame the tutorial (welcome, tutorial complete): they wait in the popup
// queue, hide the idle HUD while they show over a transparent blocker, and bring the HUD back on hiding.

#include <string>

#include "engine/base/Event.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Quillmere {

class UIManager;

class HUDHidingPanel : public PositionTransitionPanel {
public:
    static constexpr int PopUpPriority = 3;

    // The queue's show action: keeps the continuation, shows with a blocker that closes it.
    void ShowPanel(std::function<void()> onCloseAction);
    void Hide() override;

    static constexpr const char* CloseButtonPath = "CloseButton";

protected:
    // Binds the close control to Hide.
    void OnCreated() override;
    // The queue entry under the panel's id.
    void ConfigurePopUp(const std::string& id);

    UIManager* _uiManager = nullptr;
    BlockerManager* _blockers = nullptr;

private:
    Engine::Subscription _close;
};

} // namespace Quillmere
