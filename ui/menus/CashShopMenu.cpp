#include "ui/menus/CashShopMenu.h"

namespace Quillmere {

void CashShopMenu::CloseMenu() {
    MenuBase::CloseMenu();
    _onMenuClosed.Raise(*this);
}

} // namespace Quillmere
