#pragma once
// The kinds of item that an item id names by its prefix.

#include <cstdint>

namespace Quillmere {

enum class ItemType : std::int32_t {
    Invalid = -1,
    Delivery = 0,
    Ingredient = 1,
    Furniture = 2,
    Seed = 3,
    Bird = 4,
    Advertising = 5,
    ItemPool = 6,
    RandomItemPool = 7,
    AdvertisingCurrency = 8,
    DeliveryCurrency = 9,
    HurryCurrency = 10,
    UnlockCurrency = 11,
    MiniGame = 12,
    XP = 13,
    VIP = 14,
    Accessory = 15,
    EventCurrency = 16,
};

} // namespace Quillmere
