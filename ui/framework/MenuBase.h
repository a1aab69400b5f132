#pragma once
// The base of the full-screen menus: opening activates the menu, forbids world taps and puts a modal
// blocker behind it whose tap closes the menu; closing undoes all of it. Each step raises its event.

#include <string>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "ui/framework/IMenu.h"

namespace Quillmere {

class AudioManager;
class BlockerManager;
class UIManager;

class MenuBase : public Engine::Component, public IMenu {
public:
    bool usesBlocker = true;
    bool DisablesSceneObject = true; // whether closing deactivates the menu's object

    static constexpr const char* CloseButtonPath = "CloseButton";

    // Injected; binds the menu's close button.
    void Initialise(AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager);

    // An open menu keeps its one blocker request.
    void OpenMenu() override;
    void CloseMenu() override;
    virtual bool IsOpen() const;

    Engine::Event<MenuBase&>& OnOpening() { return _onOpening; }
    Engine::Event<MenuBase&>& OnOpened() { return _onOpened; }
    Engine::Event<MenuBase&>& OnClosing() { return _onClosing; }
    Engine::Event<MenuBase&>& OnClosed() { return _onClosed; }
    Engine::Event<>& OnShowing() { return _onShowing; }

protected:
    // What the close button does: the menu's own close.
    virtual void OnCloseButton() { CloseMenu(); }

    AudioManager* _audioManager = nullptr;
    UIManager* _uiManager = nullptr;
    BlockerManager* _blockerManager = nullptr;

private:
    Engine::Event<MenuBase&> _onOpening;
    Engine::Event<MenuBase&> _onOpened;
    Engine::Event<MenuBase&> _onClosing;
    Engine::Event<MenuBase&> _onClosed;
    Engine::Event<> _onShowing;
    Engine::Subscription _closeButton;
    std::string _blockerID; // the open request behind the menu; empty while it has none
    bool _closing = false;
};

} // namespace Quillmere
