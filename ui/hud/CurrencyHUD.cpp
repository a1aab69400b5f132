/*
 * Looks up the strip's three parts when the HUD base creates it and answers the fly-to getters
 * from those handles. Level and rating come from the experience bar and the prestige stars, while
 * the four currency getters pass the question on to the counter row. A part that was not found
 * leaves its handle empty, and the getters that need it return null.
 */
#include "ui/hud/CurrencyHUD.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/PrestigeUI.h"
#include "ui/hud/XPBar.h"

namespace Quillmere {

using Tarnwick::Extensions::SceneObjectExtension;
void CurrencyHUD::OnCreated() {
    HUD::OnCreated();
    _currencyUI =
        SceneObjectExtension::SearchForNamedChild<Quillmere::CurrencyUI>(GetTransform(), "CurrencyUI", false);
    // The bar is reached by a path below StarRatingUI, the same child that is searched for the
    // prestige stars.
    _xpBar = SceneObjectExtension::SearchForNamedChild<Quillmere::XPBar>(GetTransform(), "StarRatingUI/XPBar",
                                                                         false);
    _prestigeUI = SceneObjectExtension::SearchForNamedChild<Quillmere::PrestigeUI>(GetTransform(),
                                                                                   "StarRatingUI", false);
}

Engine::RectTransform* CurrencyHUD::Level() const {
    return _xpBar ? &_xpBar->RectTransform() : nullptr;
}

Engine::RectTransform* CurrencyHUD::Rating() const {
    return _prestigeUI ? _prestigeUI->StarsTransform() : nullptr;
}

Engine::RectTransform* CurrencyHUD::AdvertisingCurrency() const {
    return _currencyUI ? _currencyUI->AdvertisingCurrencyTransform() : nullptr;
}

Engine::RectTransform* CurrencyHUD::DeliveryCurrency() const {
    return _currencyUI ? _currencyUI->DeliveryCurrencyTransform() : nullptr;
}

Engine::RectTransform* CurrencyHUD::HurryCurrency() const {
    return _currencyUI ? _currencyUI->HurryCurrencyTransform() : nullptr;
}

Engine::RectTransform* CurrencyHUD::UnlockCurrency() const {
    return _currencyUI ? _currencyUI->UnlockCurrencyTransform() : nullptr;
}

} // namespace Quillmere
