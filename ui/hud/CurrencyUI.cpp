#include "ui/hud/CurrencyUI.h"

#include <string>

#include "engine/base/Log.h"

namespace Quillmere {

void CurrencyUI::FlashCurrencyRed(Currency currencyType) {
    Engine::Log::Info(std::string("FlashCurrencyRed ") + CurrencyName(currencyType));
}

} // namespace Quillmere
