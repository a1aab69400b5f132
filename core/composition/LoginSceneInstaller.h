#pragma once
// Fills the container of "LoginScene": the scene's own localisation, the account list, the loading
// bar, an ordered start that nobody uses there, and the scene's audio component.

#include "core/composition/BindingSlots.h"

namespace Quillmere {

enum class LoginSceneSlot {
    LocalisationManager,
    AccountPanelFactory,
    AccountSelectionPanel,
    LoginLoadingBar,
    PrioritizedStartManager,
    AudioManager,
};

class LoginSceneInstaller : public SlotInstaller<LoginSceneSlot> {
public:
    LoginSceneInstaller() : SlotInstaller("LoginScene", SlotTable) {}

    // The slots' names and eagerness, in the order of Slot.
    static constexpr SlotInfo SlotTable[] = {
        {"LocalisationManager", Eager}, // a second instance for the login scene's own parts
        {"AccountPanelFactory"},        // object "AccountPanel"
        {"AccountSelectionPanel"},      {"LoginLoadingBar"}, {"PrioritizedStartManager"}, {"AudioManager"},
    };
    static_assert(std::size(SlotTable) == static_cast<std::size_t>(Slot::AudioManager) + 1,
                  "one entry per slot");
};

} // namespace Quillmere
