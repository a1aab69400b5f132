#pragma once
// A delivery bought from one of the earlier shop screens (the delivery carousel, a shop card): short of
// the price flashes the delivery counter red, one on cooldown is left alone, and a purchase closes the
// menus and begins the delivery.

#include <optional>
#include <string>

namespace Quillmere {

class CurrencyUI;
class DataManager;
class MainMenu;
class PlayerManager;
namespace Managers {
class DeliveryManager;
}

struct ShopDeliveryPurchase {
    DataManager& data;
    PlayerManager& player;
    CurrencyUI& currencyUI;
    Managers::DeliveryManager& deliveries;
    MainMenu& mainMenu;

    // The seconds until the bought delivery arrives; nothing when nothing was bought.
    std::optional<float> Buy(const std::string& deliveryID) const;
};

} // namespace Quillmere
