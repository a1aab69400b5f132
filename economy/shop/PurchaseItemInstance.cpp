/*
 * Lets one purchase at a time through a control: the tap closes it, and the shop's ended event for
 * the same product id opens it again.
 */
#include "economy/shop/PurchaseItemInstance.h"

#include "core/services/AnalyticsManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/shop/ShopManager.h"

namespace Quillmere {

void PurchaseItemInstance::Initialise(ShopManager& shopManager, AnalyticsManager& analyticsManager,
                                      PlayerManager& playerManager) {
    _shopManager = &shopManager;
    _analyticsManager = &analyticsManager;
    _playerManager = &playerManager;
    _purchaseEnded = shopManager.OnPurchaseEnded.SubscribeScoped([this](const std::string& sku) {
        if (_purchasing && sku == _purchasingSku) _purchasing = false;
    });
}

void PurchaseItemInstance::PurchaseItem(const std::string& packID) {
    if (_purchasing) return;
    // Set first: the shop may end the purchase before Purchase returns.
    _purchasing = true;
    // Empty for an unknown pack, which equals the empty id the shop raises on refusing one, so the
    // control is released then too.
    _purchasingSku = _shopManager->GetSKUForPackID(packID);
    _analyticsManager->SendBuyShopPackEvent(packID, _playerManager->GetPlaytimeSeconds());
    _shopManager->Purchase(packID);
}

} // namespace Quillmere
