#pragma once
// Fills the container of "LoginScene": the scene's own localisation, the account list, the loading
// bar, an ordered start that nobody uses there, and the scene's audio component.

#include "core/startup/BindingSlots.h"

namespace Quillmere {

class LoginSceneInstaller {
public:
    enum class Slot {
        LocalisationManager, // eager; a second instance for the login scene's own parts
        AccountPanelFactory, // object "AccountPanel"
        AccountSelectionPanel,
        LoginLoadingBar,
        PrioritizedStartManager,
        AudioManager,
    };

    LoginSceneInstaller();

    BindingSlots<Slot>& Slots() { return _slots; }
    void InstallBindings(Engine::Container& container) const { _slots.InstallAll(container); }

private:
    BindingSlots<Slot> _slots;
};

} // namespace Quillmere
