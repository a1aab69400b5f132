#pragma once
// The main scene's bindings without AR, made unless the stored settings have AR mode on: the desktop
// AR controller and the factory of the desktop world controller (a new object "DesktopWorldController").

#include "core/startup/BindingSlots.h"

namespace Quillmere {

class DesktopInstaller {
public:
    enum class Slot {
        IARController, // ARControllerDesktop
        DesktopWorldControllerFactory,
    };

    BindingSlots<Slot>& Slots() { return _slots; }
    void InstallBindings(Engine::Container& container) const;

private:
    BindingSlots<Slot> _slots;
};

} // namespace Quillmere
