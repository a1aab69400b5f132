#include "ui/menus/AdvertisingMenuRefactor.h"

namespace Quillmere {

void AdvertisingMenuRefactor::CloseMenu() {
    MenuBase::CloseMenu();
    _onMenuClosed.Raise(*this);
}

} // namespace Quillmere
