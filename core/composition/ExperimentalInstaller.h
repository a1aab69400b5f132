#pragma once
// The experimental scene's container: its UI manager only.

#include "core/composition/BindingSlots.h"

namespace Quillmere {

enum class ExperimentalSlot {
    UIManager,
};

class ExperimentalInstaller : public SlotInstaller<ExperimentalSlot> {
public:
    ExperimentalInstaller() : SlotInstaller("Experimental", SlotTable) {}

    // The slots' names and eagerness, in the order of Slot.
    static constexpr SlotInfo SlotTable[] = {
        {"UIManager"},
    };
    static_assert(std::size(SlotTable) == static_cast<std::size_t>(Slot::UIManager) + 1,
                  "one entry per slot");
};

} // namespace Quillmere
