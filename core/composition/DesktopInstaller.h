#pragma once
// The main scene's bindings without AR, made unless the stored settings have AR mode on: the desktop
// AR controller and the factory of the desktop world controller (a new object "DesktopWorldController").

#include "core/composition/BindingSlots.h"

namespace Quillmere {

class DesktopInstaller {
public:
    enum class Slot {
        IARController,
        DesktopWorldControllerFactory,
    };
    // The slots' names and eagerness, in the order of Slot.
    static constexpr SlotInfo SlotTable[] = {
        {"IARController"}, // ARControllerDesktop
        {"DesktopWorldControllerFactory"},
    };
    static_assert(std::size(SlotTable) == static_cast<std::size_t>(Slot::DesktopWorldControllerFactory) + 1,
                  "one entry per slot");

    BindingSlots<Slot>& Slots() { return _slots; }
    const BindingSlots<Slot>& Slots() const { return _slots; }
    void InstallBindings(Engine::Container& container) const;

private:
    BindingSlots<Slot> _slots{"Desktop", SlotTable};
};

} // namespace Quillmere
