#pragma once
// The game's side of the store: lists the cash-shop packs' product ids, starts purchases by pack id,
// grants a pack when the purchase bridge reports a confirmed purchase, counts it, and shows an error
// popup for each failed one. Also keeps the granted transactions with the player's record, so that
// the bridge grants each exactly once across stops.
//
// Store-promoted purchases go on for any product a pack carries. A completion of a product no pack
// carries grants nothing and shows "Unknown Error"; a purchase of an unknown pack id shows "Product
// Unavailable".

#include <string>
#include <vector>

#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "platform/IPurchaseGrants.h"
#include "platform/ITarnwickStorefront.h"

namespace Tarnwick {
class IAPManager;
class IPlatformServer;
} // namespace Tarnwick

namespace Quillmere {

class DataManager;
class ErrorPopupManager;
class IWorldPersistence;
class PlayerManager;
class PrioritizedStartManager;
struct CashShopItemData;

class ShopManager : public Tarnwick::ITarnwickStorefront,
                    public Tarnwick::IPurchaseGrants,
                    public IStartable {
public:
    // Injected: registers for the ordered start at StartOrder::Normal.
    void Initialize(DataManager& dataManager, PrioritizedStartManager& prioritizedStartManager,
                    Tarnwick::IAPManager& iapManager, Tarnwick::IPlatformServer& platformServer,
                    PlayerManager& playerManager, ErrorPopupManager& errorPopupManager,
                    IWorldPersistence& worldPersistence);

    Engine::Routine DoPrioritizedStart() override;

    void Purchase(const std::string& shopPackID);
    void GiveItemsForPackID(const std::string& id);
    // The store's price text; std::out_of_range for a product the store does not know, or before the
    // store is ready.
    std::string GetLocalisedPriceStringForSKU(const std::string& sku) const;
    bool PurchasingAvailable() const { return IAPManagerIsInitialised(); }
    bool IAPManagerIsInitialised() const;
    void InitialisePurchasing();
    // The product id of a pack; "" for an unknown pack id.
    std::string GetSKUForPackID(const std::string& shopPackID) const;

    // The storefront, as the bridge calls it.
    std::vector<std::string> GetConsumableSkus() override;
    std::vector<std::string> GetNonConsumableSkus() override { return {}; }
    std::vector<std::string> GetSubscriptionSkus() override { return {}; }
    bool PlayerCanPurchase(const std::string& sku) override;
    void OnPromotedPurchaseBlocked(const std::string& sku) override;
    void OnPurchaseCompleted(const std::string& sku) override;
    void OnPurchaseFailed(const std::string& sku, Tarnwick::IAPErrors error) override;
    void OnInitialiseFailed(Tarnwick::IAPErrors error) override;

    // The granted transactions, kept in the player's record.
    bool IsGranted(const std::string& transactionId) override;
    void RecordGranted(const std::string& transactionId) override;
    void SaveGrants(std::function<void()> onSaved) override;

    // The heading and text of a failure's popup; both empty for a value outside the table.
    static std::pair<std::string, std::string> FailureTexts(Tarnwick::IAPErrors error);

    Engine::Event<std::string> OnPurchaseComplete; // the pack id, after its items are in the inventory
    // The product id of every purchase that ended, completed or failed, after the other effects.
    Engine::Event<std::string> OnPurchaseEnded;

private:
    void ShowFailure(Tarnwick::IAPErrors error);

    std::vector<std::string> _allSkus;
    bool _skusBuilt = false;
    DataManager* _dataManager = nullptr;
    Tarnwick::IAPManager* _iapManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    Tarnwick::IPlatformServer* _platformServer = nullptr;
    ErrorPopupManager* _errorPopupManager = nullptr;
    IWorldPersistence* _worldPersistence = nullptr;
};

} // namespace Quillmere
