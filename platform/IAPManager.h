#pragma once
// Connects the store's purchasing service with the shop and the platform service: registers the
// shop's products, starts purchases, and has the platform service confirm every delivered purchase
// before the shop grants the pack; only a confirmed purchase is completed with the store. A granted
// transaction is recorded with the world, and closed (with the service and the store) only once the
// save holding it has landed; a delivery of a recorded transaction grants nothing. A component of the
// main scene; the store controller outlives it.

#include <string>

#include "engine/device/IStorePurchasing.h"
#include "engine/scene/Component.h"
#include "platform/IPlatformServer.h"
#include "platform/IPurchaseGrants.h"
#include "platform/ITarnwickStorefront.h"

namespace Tarnwick {

// The three keys of an iOS store receipt.
struct EngineIAPReceipt {
    std::string Store;
    std::string TransactionID;
    std::string Payload;
};

class IAPManager : public Engine::Component, public Engine::IStoreListener {
public:
    // Injected: the store's purchasing service.
    void Initialize(Engine::IStorePurchasing& purchasing) { _purchasing = &purchasing; }

    // Starts the purchasing service once; ignored when initialised. `grants` keeps the granted
    // transactions with the world.
    void InitialisePurchasing(ITarnwickStorefront& storefront, IPlatformServer& server,
                              IPurchaseGrants& grants);
    bool IsInitialised() const { return _storeFront && _storeController; }
    void PurchaseProduct(const std::string& sku);
    void RestorePurchases() {}

    // Prices; need an initialised store (std::logic_error) and a known sku (std::out_of_range).
    std::string getLocalisedPriceString(const std::string& sku) const;
    double getLocalisedPrice(const std::string& sku) const;
    std::string getLocalisedCurrencyCode(const std::string& sku) const;

#ifdef ROOSTEL_DEBUG_TOOLS
    // Development only: reports the purchase as completed without store or server.
    void _debugGiveFreePurchase(const std::string& sku) {
        if (_storeFront) _storeFront->OnPurchaseCompleted(sku);
    }
#endif

    // The store's listener
    void OnInitializeFailed(Engine::InitializationFailureReason reason) override;
    Engine::PurchaseProcessingResult ProcessPurchase(const Engine::StoreProduct& purchase) override;
    void OnPurchaseFailed(const Engine::StoreProduct& product, Engine::PurchaseFailureReason reason) override;
    void OnInitialized() override;

    // The store's reason as the shop hears it (the Amazon store reports a cancel as unknown).
    static IAPErrors MapFailure(Engine::PurchaseFailureReason reason, bool amazon);
    // Forgets the store controller (tests; a new run).
    static void ResetStoreController() {
        _storeController = nullptr;
    }

private:
    const Engine::StoreProduct& Product(const std::string& sku) const;
    void OnPromotedPurchase(const Engine::StoreProduct& product);
    void OnConfirmed(const Engine::StoreProduct& purchase, const IAPData& reply);
    void Close(const Engine::StoreProduct& purchase, const std::string& transactionId);

    static inline Engine::IStorePurchasing* _storeController = nullptr;
    Engine::IStorePurchasing* _purchasing = nullptr;
    ITarnwickStorefront* _storeFront = nullptr;
    IPlatformServer* _platformServer = nullptr;
    IPurchaseGrants* _grants = nullptr;
};

} // namespace Tarnwick
