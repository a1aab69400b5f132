/*
 * Checks a purchase in order, unknown ID, price, then cooldown, and only past all three closes the
 * menus and begins the delivery.
 */
#include "ui/menus/ShopDeliveryPurchase.h"

#include <cstdint>

#include "core/data/DataManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/hud/CurrencyUI.h"

namespace Quillmere {

std::optional<float> ShopDeliveryPurchase::Buy(const std::string& deliveryID) const {
    const DeliveryData* delivery = data.GetDeliveryDataByID(deliveryID);
    if (!delivery) return std::nullopt;
    // A balance equal to the price passes. The counter flashes even for a delivery on cooldown, as
    // price is tested first.
    if (player.GetPackagesCurrency() < delivery->value) {
        currencyUI.FlashCurrencyRed(Currency::Delivery);
        return std::nullopt;
    }
    if (deliveries.IsDeliveryOnCooldown(deliveryID)) return std::nullopt;
    mainMenu.ChangeActiveMenu(Menu::None);
    deliveries.BeginDelivery(deliveryID);
    return static_cast<float>(deliveries.GetDeliveryTimeRemaining(deliveryID));
}

} // namespace Quillmere
