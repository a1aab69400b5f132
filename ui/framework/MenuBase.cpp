/*
 * Runs the open and close sequences that full-screen menus inherit. Initialise has to come first,
 * because both sequences use the UI and blocker managers without a null check. Opening stores the
 * ID of the blocker request it makes and closing hands that same ID back, so the two pair up
 * around _blockerID. A tap on the blocker returns through the virtual CloseMenu, and _closing
 * stops that tap from starting a second close inside one already running.
 */
#include "ui/framework/MenuBase.h"

#include <utility>

#include "core/services/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/UIManager.h"

namespace Quillmere {

void MenuBase::Initialise(AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager) {
    _audioManager = &audioManager;
    _uiManager = &uiManager;
    _blockerManager = &blockerManager;
    Engine::SceneObject* close = GetSceneObject().FindChild(CloseButtonPath);
    auto* button = close ? close->GetComponent<Engine::Button>() : nullptr;
    if (button)
        _closeButton = button->OnClick.SubscribeScoped([this] { OnCloseButton(); });
    else
        Engine::Log::Error(GetSceneObject().GetName() + " has no \"" + CloseButtonPath + "\" button");
}

void MenuBase::OpenMenu() {
    _onOpening.Raise(*this);
    GetSceneObject().SetActive(true);
    _uiManager->SetInputBlockers(SetBlockerFlag::False, SetBlockerFlag::True, SetBlockerFlag::False,
                                 SetBlockerFlag::False);
    // Opening twice without a close finds the ID still set and makes no second request, though the
    // events and input flags run again.
    if (usesBlocker && _blockerID.empty()) {
        if (auto* canvas = GetSceneObject().GetComponentInParent<Engine::Canvas>(true)) {
            // The blocker's tap runs the most derived close; inside our own close it is that close's echo.
            _blockerID =
                _blockerManager->ShowBlocker(*canvas, false, false, [menu = Engine::Handle<MenuBase>(this)] {
                    if (!menu || menu->_closing) return;
                    // Cleared before the close, so CloseMenu skips CloseBlockerForID for the
                    // request whose tap is being handled.
                    menu->_blockerID.clear();
                    menu->CloseMenu();
                });
        } else {
            Engine::Log::Warning(GetSceneObject().GetName() +
                                 " has no canvas to put in front of its blocker");
        }
    }
    _onShowing.Raise();
    _onOpened.Raise(*this);
    _uiManager->AnyPanelShowing(true);
}

void MenuBase::CloseMenu() {
    _closing = true;
    // Tested before the object is deactivated below; closing a menu that is already inactive makes
    // no sound but still raises the events.
    if (IsOpen() && _audioManager)
        _audioManager->PlayAudioClipOneShot("UI/Close_Menu", AudioGlobalClipTypes::SFX);
    _onClosing.Raise(*this);
    if (DisablesSceneObject) GetSceneObject().SetActive(false);
    _uiManager->SetInputBlockers(SetBlockerFlag::False, SetBlockerFlag::False, SetBlockerFlag::True,
                                 SetBlockerFlag::True);
    // Only our own request: closing the top one would take a popup shown before the menu with it.
    if (usesBlocker && !_blockerID.empty()) _blockerManager->CloseBlockerForID(std::exchange(_blockerID, {}));
    _onClosed.Raise(*this);
    _uiManager->AnyPanelShowing(false);
    _closing = false;
}

bool MenuBase::IsOpen() const {
    return GetSceneObject().IsActiveSelf();
}

} // namespace Quillmere
