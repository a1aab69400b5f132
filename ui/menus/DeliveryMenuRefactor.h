// Least form: opens and closes; its contents come later, completing it in place.
#pragma once
// The delivery shop's chests.

#include "ui/framework/MenuBase.h"

namespace Quillmere {

class DeliveryMenuRefactor : public MenuBase {
public:
    // Raises this menu's own closed event after the base close.
    void CloseMenu() override;
    // Hides the base's event: the switcher listens to this one.
    Engine::Event<MenuBase&>& OnClosed() { return _onMenuClosed; }

private:
    Engine::Event<MenuBase&> _onMenuClosed;
};

} // namespace Quillmere
