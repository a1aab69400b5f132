// Least form: opens and closes; the viewfinder, the zoom and the photo come later, completing it in place.
#pragma once
// The photo camera: the HUD makes way for the viewfinder. It opens with no blocker and no opening events;
// its close button goes through the switcher, the only one that clears the camera menu.

#include <vector>

#include "engine/base/Event.h"
#include "ui/framework/MenuBase.h"

namespace Quillmere {

class BirdEntity;
class MainMenu;

class PhotoCameraMenu : public MenuBase {
public:
    static auto InjectedFields() { return std::tuple{&PhotoCameraMenu::_mainMenu}; }

    void OpenMenu() override;

    // After a photo was taken and saved: the guests in it, none when guests are not identified.
    Engine::Event<const std::vector<BirdEntity*>&>& OnPhotoTaken() { return _onPhotoTaken; }

protected:
    void OnCloseButton() override;

private:
    Engine::Event<const std::vector<BirdEntity*>&> _onPhotoTaken;
    MainMenu* _mainMenu = nullptr;
};

} // namespace Quillmere
