/*
 * Translates menu values to names and back through one shared table, so a listed value survives
 * the round trip. A value outside the table is written as its number, which ParseMenu does not
 * accept.
 */
#include "ui/framework/Menu.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace Quillmere {

namespace {

// A new menu value needs a row here and a larger array size, or its name can be neither written
// nor parsed.
constexpr std::array<std::pair<Menu, std::string_view>, 10> Names{{
    {Menu::None, "None"},
    {Menu::Reservation, "Reservation"},
    {Menu::Advertising, "Advertising"},
    {Menu::Task, "Task"},
    {Menu::InventoryCrafting, "InventoryCrafting"},
    {Menu::Shop, "Shop"},
    {Menu::CashShop, "CashShop"},
    {Menu::Camera, "Camera"},
    {Menu::Settings, "Settings"},
    {Menu::NewSpeciesButton, "NewSpeciesButton"},
}};

} // namespace

std::string MenuName(Menu menu) {
    for (const auto& [value, name] : Names) {
        if (value == menu) return std::string(name);
    }
    return std::to_string(static_cast<std::int32_t>(menu));
}

Menu ParseMenu(std::string_view name) {
    for (const auto& [value, text] : Names) {
        // The match is exact and case-sensitive: "Shop" is found, while "shop" reaches the throw
        // below.
        if (text == name) return value;
    }
    throw std::invalid_argument(std::string(name) + " is not a valid menu");
}

} // namespace Quillmere
