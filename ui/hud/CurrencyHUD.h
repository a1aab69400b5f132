#pragma once
// The HUD's top strip: the currency row, the experience bar and the prestige stars, sliding with the
// rest of the HUD, and the screen rectangles the reward effects fly to.

#include "engine/base/Handle.h"
#include "ui/hud/HUD.h"

namespace Engine {
class RectTransform;
}

namespace Quillmere {

class CurrencyUI;
class PrestigeUI;
class XPBar;

class CurrencyHUD : public HUD {
public:
    // Fly-to targets; null when the strip lacks the part.
    Engine::RectTransform* Level() const;
    Engine::RectTransform* Rating() const;
    Engine::RectTransform* AdvertisingCurrency() const;
    Engine::RectTransform* DeliveryCurrency() const;
    Engine::RectTransform* HurryCurrency() const;
    Engine::RectTransform* UnlockCurrency() const;

    Quillmere::CurrencyUI* CurrencyUI() const { return _currencyUI.Get(); }
    Quillmere::XPBar* XPBar() const { return _xpBar.Get(); }
    Quillmere::PrestigeUI* PrestigeUI() const { return _prestigeUI.Get(); }

protected:
    // The HUD's own step, then the strip's parts.
    void OnCreated() override;

private:
    Engine::Handle<Quillmere::CurrencyUI> _currencyUI;
    Engine::Handle<Quillmere::XPBar> _xpBar;
    Engine::Handle<Quillmere::PrestigeUI> _prestigeUI;
};

} // namespace Quillmere
