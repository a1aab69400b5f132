#pragma once
// The experimental scene's container: its UI manager only.

#include "core/composition/BindingSlots.h"

namespace Quillmere {

class ExperimentalInstaller {
public:
    enum class Slot {
        UIManager,
    };
    // The slots' names and eagerness, in the order of Slot.
    static constexpr SlotInfo SlotTable[] = {
        {"UIManager"},
    };
    static_assert(std::size(SlotTable) == static_cast<std::size_t>(Slot::UIManager) + 1,
                  "one entry per slot");

    BindingSlots<Slot>& Slots() { return _slots; }
    const BindingSlots<Slot>& Slots() const { return _slots; }
    void InstallBindings(Engine::Container& container) const { _slots.InstallAll(container); }

private:
    BindingSlots<Slot> _slots{"Experimental", SlotTable};
};

} // namespace Quillmere
