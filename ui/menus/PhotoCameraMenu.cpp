#include "ui/menus/PhotoCameraMenu.h"

#include "engine/scene/SceneObject.h"
#include "ui/framework/MainMenu.h"

namespace Quillmere {

void PhotoCameraMenu::OpenMenu() {
    GetSceneObject().SetActive(true);
}

void PhotoCameraMenu::OnCloseButton() {
    if (_mainMenu) _mainMenu->ChangeActiveMenu(Menu::Camera);
}

} // namespace Quillmere
