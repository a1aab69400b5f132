#pragma once
// The main menus of the switcher, and the HUD's new-species button which shares their flags.

#include <cstdint>
#include <string>
#include <string_view>

namespace Quillmere {

enum class Menu : std::int32_t {
    None = 0,
    Reservation = 1,
    Advertising = 2,
    Task = 3,
    InventoryCrafting = 4,
    Shop = 5,
    CashShop = 6,
    Camera = 7,
    Settings = 8,
    NewSpeciesButton = 9,
};

// The member name ("InventoryCrafting").
std::string MenuName(Menu menu);
// By exact member name; std::invalid_argument for any other text.
Menu ParseMenu(std::string_view name);

} // namespace Quillmere
