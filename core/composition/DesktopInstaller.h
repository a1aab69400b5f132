#pragma once
// The main scene's bindings without AR, made unless the stored settings have AR mode on: the desktop
// AR controller and the factory of the desktop world controller (a new object "DesktopWorldController").

#include "core/composition/BindingSlots.h"

namespace Quillmere {

enum class DesktopSlot {
    IARController,
    DesktopWorldControllerFactory,
};

class DesktopInstaller : public SlotInstaller<DesktopSlot> {
public:
    DesktopInstaller() : SlotInstaller("Desktop", SlotTable) {}

    // The slots' names and eagerness, in the order of Slot.
    static constexpr SlotInfo SlotTable[] = {
        {"IARController"}, // ARControllerDesktop
        {"DesktopWorldControllerFactory"},
    };
    static_assert(std::size(SlotTable) == static_cast<std::size_t>(Slot::DesktopWorldControllerFactory) + 1,
                  "one entry per slot");

    void InstallBindings(Engine::Container& container) const;
};

} // namespace Quillmere
