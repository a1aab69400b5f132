// Least form: the HUD switch only; the HUD's panels and their slide come later, completing it in place.
#pragma once
// The main scene's HUD switch: it keeps and logs whether the HUD is shown.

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
