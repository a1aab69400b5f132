#pragma once
// The experimental scene's container: its UI manager only.

#include "core/startup/BindingSlots.h"

namespace Quillmere {

class ExperimentalInstaller {
public:
    enum class Slot { UIManager };

    BindingSlots<Slot>& Slots() { return _slots; }
    void InstallBindings(Engine::Container& container) const { _slots.InstallAll(container); }

private:
    BindingSlots<Slot> _slots;
};

} // namespace Quillmere
