#pragma once
// The main scene's HUD switch. A least form: it keeps and logs whether the HUD is shown; the HUD's
// panels and their slide arrive with the UI's own code.

namespace Quillmere {

class UIManager {
public:
    // Slides the HUD in (show) or out, at once when `instant`.
    void ShowHUD(bool show, bool instant);
    bool IsHUDShown() const { return _shown; }

private:
    bool _shown = false;
};

} // namespace Quillmere
