#pragma once
// The main scene's AR-mode bindings, made only when the stored settings have AR mode on: the AR
// controller and the factory of the AR world controller.

#include "core/startup/BindingSlots.h"

namespace Quillmere {

class ARTrackingInstaller {
public:
    enum class Slot {
        IARController, // ARTrackingController
        ARTrackingWorldControllerFactory,
    };

    BindingSlots<Slot>& Slots() { return _slots; }
    void InstallBindings(Engine::Container& container) const;

private:
    BindingSlots<Slot> _slots;
};

} // namespace Quillmere
