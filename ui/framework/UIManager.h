// Least form: the HUD's strips shown and hidden together, the world-tap permission and the open-panel
// flag; the idle check and the radial-menu and camera hides come later, completing it in place.
#pragma once
// The main scene's coordinator of the interface as a whole.

#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/SetBlockerFlag.h"

namespace Quillmere {

class HUD;

class UIManager {
public:
    Engine::Event<bool> OnHUDHidden; // true when hidden for the photo camera
    Engine::Event<> OnHUDShown;

    // Each strip registers itself when created.
    void RegisterHUDElement(HUD& element);
    const std::vector<Engine::Handle<HUD>>& HUDElements() const { return _hudElements; }

    // Shows or hides every registered strip that is active and enabled, then raises OnHUDShown or
    // OnHUDHidden(false).
    void ShowHUD(bool show, bool instant);

    // Only the last flag is applied: whether taps on the world are allowed in the non-AR mode.
    void SetInputBlockers(SetBlockerFlag activateUIBlocker, SetBlockerFlag showUI,
                          SetBlockerFlag allowNonARRotation, SetBlockerFlag allowNonARTaps);
    bool AreNonARTapsAllowed() const { return _allowNonARTaps; }

    // One flag, not a count: set by menus and sliding popups while they are up.
    bool AnyPanelShowing() const { return _anyPanelShowing; }
    void AnyPanelShowing(bool showing) { _anyPanelShowing = showing; }

private:
    std::vector<Engine::Handle<HUD>> _hudElements; // in registration order; destroyed ones test false
    bool _allowNonARTaps = true;
    bool _anyPanelShowing = false;
};

} // namespace Quillmere
