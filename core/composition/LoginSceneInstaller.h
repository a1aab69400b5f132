#pragma once
// Fills the container of "LoginScene": the scene's own localisation, the account list, the loading
// bar, an ordered start that nobody uses there, and the scene's audio component.

#include "core/composition/BindingSlots.h"

namespace Quillmere {

class LoginSceneInstaller {
public:
    enum class Slot {
        LocalisationManager,
        AccountPanelFactory,
        AccountSelectionPanel,
        LoginLoadingBar,
        PrioritizedStartManager,
        AudioManager,
    };
    // The slots' names and eagerness, in the order of Slot.
    static constexpr SlotInfo SlotTable[] = {
        {"LocalisationManager", Eager}, // a second instance for the login scene's own parts
        {"AccountPanelFactory"},        // object "AccountPanel"
        {"AccountSelectionPanel"},      {"LoginLoadingBar"}, {"PrioritizedStartManager"}, {"AudioManager"},
    };
    static_assert(std::size(SlotTable) == static_cast<std::size_t>(Slot::AudioManager) + 1,
                  "one entry per slot");

    BindingSlots<Slot>& Slots() { return _slots; }
    const BindingSlots<Slot>& Slots() const { return _slots; }
    void InstallBindings(Engine::Container& container) const { _slots.InstallAll(container); }

private:
    BindingSlots<Slot> _slots{"LoginScene", SlotTable};
};

} // namespace Quillmere
