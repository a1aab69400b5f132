// Least form: opens and closes; its contents come later, completing it in place.
#pragma once
// The three rotating tasks.

#include "ui/framework/MenuBase.h"

namespace Quillmere {

class TaskMenu : public MenuBase {
public:
    // Raises this menu's own closed event after the base close.
    void CloseMenu() override;
    // Hides the base's event: the switcher listens to this one.
    Engine::Event<MenuBase&>& OnClosed() { return _onMenuClosed; }

private:
    Engine::Event<MenuBase&> _onMenuClosed;
};

} // namespace Quillmere
