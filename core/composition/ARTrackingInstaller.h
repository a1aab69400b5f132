#pragma once
// The main scene's AR-mode bindings, made only when the stored settings have AR mode on: the AR
// controller and the factory of the AR world controller.

#include "core/composition/BindingSlots.h"

namespace Quillmere {

enum class ARTrackingSlot {
    IARController,
    ARTrackingWorldControllerFactory,
};

class ARTrackingInstaller : public SlotInstaller<ARTrackingSlot> {
public:
    ARTrackingInstaller() : SlotInstaller("ARTracking", SlotTable) {}

    // The slots' names and eagerness, in the order of Slot.
    static constexpr SlotInfo SlotTable[] = {
        {"IARController"}, // ARTrackingController
        {"ARTrackingWorldControllerFactory"},
    };
    static_assert(std::size(SlotTable) ==
                      static_cast<std::size_t>(Slot::ARTrackingWorldControllerFactory) + 1,
                  "one entry per slot");

    void InstallBindings(Engine::Container& container) const;
};

} // namespace Quillmere
