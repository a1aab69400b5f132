#include "ui/menus/DeliveryMenuRefactor.h"

namespace Quillmere {

void DeliveryMenuRefactor::CloseMenu() {
    MenuBase::CloseMenu();
    _onMenuClosed.Raise(*this);
}

} // namespace Quillmere
