#pragma once
// The game's shop as the purchase code sees it: the products to register, the promotional-purchase
// gate, and the outcome of every purchase. IAPErrors are the failures it hears.

#include <cstdint>
#include <string>
#include <vector>

namespace Tarnwick {

enum class IAPErrors : std::int32_t {
    StoreNotInitialised = 0,
    PurchasingUnavailable = 1,
    PurchasePending = 2,
    InvalidReceipt = 3,
    PurchaseCancelled = 4,
    PurchaseDeclined = 5,
    DuplicatePurchase = 6,
    ProductUnavailable = 7,
    TransportError = 8,
    UnknownError = 9,
};

class ITarnwickStorefront {
public:
    virtual ~ITarnwickStorefront() = default;

    virtual std::vector<std::string> GetConsumableSkus() = 0;
    virtual std::vector<std::string> GetNonConsumableSkus() = 0;
    virtual std::vector<std::string> GetSubscriptionSkus() = 0;
    // Whether a promotional purchase started from the iOS store may go on.
    virtual bool PlayerCanPurchase(const std::string& sku) = 0;
    virtual void OnPromotedPurchaseBlocked(const std::string& sku) = 0;
    // Grant the pack: the purchase is paid and confirmed.
    virtual void OnPurchaseCompleted(const std::string& sku) = 0;
    virtual void OnPurchaseFailed(const std::string& sku, IAPErrors error) = 0;
    virtual void OnInitialiseFailed(IAPErrors error) = 0;
};

} // namespace Tarnwick
