#pragma once
// The store's in-app purchasing service: products registered with their type, initialisation with a
// listener, the products with their prices, purchases that stay pending until confirmed, failure
// reasons, and the promotional purchases of the iOS store. Listener calls come on the main thread.

#include <functional>
#include <string>
#include <vector>

namespace Engine {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

// What the listener answers for a delivered purchase: completed now, or pending until confirmed.
enum class PurchaseProcessingResult { Complete, Pending };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// A product, and for a delivered purchase its transaction and receipt (secrets: never log the receipt).
struct StoreProduct {
    std::string id;
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = false;
    double localizedPrice = 0.0;
    std::string isoCurrencyCode;
    std::string localizedPriceString;
    std::string transactionID;
    std::string receipt;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized() = 0;
};

class IStorePurchasing {
public:
    virtual ~IStorePurchasing() = default;

    // Starts the service; the listener hears OnInitialized or OnInitializeFailed later, and then every
    // purchase still pending from an earlier run through ProcessPurchase.
    virtual void Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) = 0;

    // The store controller, once initialised. WithID answers nullptr for an unknown id.
    virtual const StoreProduct* WithID(const std::string& id) const = 0;
    virtual std::vector<StoreProduct> All() const = 0;
    virtual void InitiatePurchase(const std::string& id) = 0;
    // Completes a purchase that the listener left pending.
    virtual void ConfirmPendingPurchase(const StoreProduct& purchase) = 0;

    // The iOS store's promotional purchases; other stores have none.
    virtual void SetPromotionalPurchaseInterceptor(std::function<void(const StoreProduct&)>) {}
    virtual void ContinuePromotionalPurchases() {}
    virtual void SetPromotionVisible(const std::string&, bool) {}
};

} // namespace Engine
