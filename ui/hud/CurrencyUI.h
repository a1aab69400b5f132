// Least form: FlashCurrencyRed only logs "FlashCurrencyRed <currency>"; the counters, their refresh
// and the red flash come later, completing it in place.
#pragma once
// The HUD's row of currency counters.

#include "economy/player/Currency.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class CurrencyUI : public Engine::Component {
public:
    // Flashes the counter of the currency red ("FlashCurrencyRed Delivery").
    void FlashCurrencyRed(Currency currencyType);
};

} // namespace Quillmere
