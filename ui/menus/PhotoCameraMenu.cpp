#include "ui/menus/PhotoCameraMenu.h"

namespace Quillmere {

void PhotoCameraMenu::OpenMenu() {
    GetSceneObject().SetActive(true);
}

} // namespace Quillmere
