#include "ui/menus/CraftingMenuRefactor.h"

namespace Quillmere {

void CraftingMenuRefactor::CloseMenu() {
    MenuBase::CloseMenu();
    _onMenuClosed.Raise(*this);
}

} // namespace Quillmere
