#pragma once
// The spendable currencies as the HUD counters know them.

#include <cstdint>

namespace Quillmere {

enum class Currency : std::int32_t {
    Invalid = 0,
    Advertising = 1,
    Delivery = 2,
    Hurry = 3,
    Unlock = 4,
    IAP = 5,
};

// The value's name ("Delivery"); "Invalid" for a value outside the list.
constexpr const char* CurrencyName(Currency currency) {
    switch (currency) {
    case Currency::Advertising:
        return "Advertising";
    case Currency::Delivery:
        return "Delivery";
    case Currency::Hurry:
        return "Hurry";
    case Currency::Unlock:
        return "Unlock";
    case Currency::IAP:
        return "IAP";
    default:
        return "Invalid";
    }
}

} // namespace Quillmere
