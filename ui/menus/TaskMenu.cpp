#include "ui/menus/TaskMenu.h"

namespace Quillmere {

void TaskMenu::CloseMenu() {
    MenuBase::CloseMenu();
    _onMenuClosed.Raise(*this);
}

} // namespace Quillmere
