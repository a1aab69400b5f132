/*
 * Links the cash-shop catalogue, the purchase bridge and the player record. A purchase goes out as
 * a product id and comes back through the completed or failed callback, which grants or explains
 * it and then raises the ended event that releases waiting purchase controls. Pack ids are used on
 * the game's side and product ids on the store's, with the catalogue translating between them. The
 * bridge is set up in the ordered start.
 */
#include "economy/shop/ShopManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/DataManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/startup/ErrorPopupManager.h"
#include "core/startup/IWorldPersistence.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "platform/IAPManager.h"

namespace Quillmere {

using Tarnwick::IAPErrors;

void ShopManager::Initialize(DataManager& dataManager, PrioritizedStartManager& prioritizedStartManager,
                             Tarnwick::IAPManager& iapManager, Tarnwick::IPlatformServer& platformServer,
                             PlayerManager& playerManager, ErrorPopupManager& errorPopupManager,
                             IWorldPersistence& worldPersistence) {
    _dataManager = &dataManager;
    _iapManager = &iapManager;
    _platformServer = &platformServer;
    _playerManager = &playerManager;
    _errorPopupManager = &errorPopupManager;
    _worldPersistence = &worldPersistence;
    prioritizedStartManager.RegisterForInitWithPriority(*this, StartOrder::Normal);
}

Engine::Routine ShopManager::DoPrioritizedStart() {
    InitialisePurchasing();
    return {};
}

void ShopManager::InitialisePurchasing() {
    Engine::Log::Info("ShopManager.InitializePurchasing");
    // This object is both the storefront and the keeper of granted transactions, hence passed
    // twice.
    _iapManager->InitialisePurchasing(*this, *_platformServer, *this);
}

bool ShopManager::IAPManagerIsInitialised() const {
    return _iapManager->IsInitialised();
}

void ShopManager::Purchase(const std::string& shopPackID) {
    const CashShopItemData* pack = _dataManager->GetCashShopDataByID(shopPackID);
    if (!pack) {
        Engine::Log::Error("No cash-shop pack " + shopPackID + " to purchase");
        ShowFailure(IAPErrors::ProductUnavailable);
        // The store is never asked, so no callback will end this purchase. The empty id is what
        // GetSKUForPackID returned to the waiting control for the same pack.
        OnPurchaseEnded.Raise(std::string());
        return;
    }
    _iapManager->PurchaseProduct(pack->SKU);
}

// An unknown pack id grants nothing and says nothing; callers that need a message check the pack
// first, as OnPurchaseCompleted does.
void ShopManager::GiveItemsForPackID(const std::string& id) {
    if (const CashShopItemData* pack = _dataManager->GetCashShopDataByID(id))
        _playerManager->AddItems(pack->Contents);
}

std::string ShopManager::GetLocalisedPriceStringForSKU(const std::string& sku) const {
    if (!_iapManager->IsInitialised()) throw std::out_of_range("sku: The store is not ready to price " + sku);
    return _iapManager->getLocalisedPriceString(sku);
}

std::string ShopManager::GetSKUForPackID(const std::string& shopPackID) const {
    const CashShopItemData* pack = _dataManager->GetCashShopDataByID(shopPackID);
    return pack ? pack->SKU : std::string();
}

std::vector<std::string> ShopManager::GetConsumableSkus() {
    // A flag marks the list as built, so an empty catalogue is not walked again. Packs that join
    // the catalogue after the first call are not picked up.
    if (!_skusBuilt) {
        for (const CashShopItemData& pack : _dataManager->GetAllCashShopData())
            _allSkus.push_back(pack.SKU);
        _skusBuilt = true;
    }
    return _allSkus;
}

bool ShopManager::PlayerCanPurchase(const std::string& sku) {
    return _dataManager->GetCashShopDataBySKU(sku) != nullptr;
}

void ShopManager::OnPromotedPurchaseBlocked(const std::string& sku) {
    Engine::Log::Warning("Promoted purchase of " + sku + " blocked: no cash-shop pack carries it");
}

void ShopManager::OnPurchaseCompleted(const std::string& sku) {
    Engine::Log::Info("Purchase Completed");
    const CashShopItemData* pack = _dataManager->GetCashShopDataBySKU(sku);
    if (!pack) {
        // Paid for, but nothing to grant: the player must hear of it.
        Engine::Log::Error("Purchase Completed for " + sku + ", which no cash-shop pack carries");
        ShowFailure(IAPErrors::UnknownError);
        OnPurchaseEnded.Raise(sku);
        return;
    }
    // The order counts from here: items first, then the counter, then the pack event, so its
    // handlers find the items in the inventory. The ended event comes last because it lets the
    // control start another purchase.
    const std::string id = pack->id;
    GiveItemsForPackID(id);
    _playerManager->IncrementSKUPurchaseCounter(sku);
    OnPurchaseComplete.Raise(id);
    OnPurchaseEnded.Raise(sku);
}

void ShopManager::OnPurchaseFailed(const std::string& sku, IAPErrors error) {
    Engine::Log::Info("Purchase Failed");
    ShowFailure(error);
    OnPurchaseEnded.Raise(sku);
}

// Only logged, with no popup, since the player has not asked to buy anything at this point.
void ShopManager::OnInitialiseFailed(IAPErrors) {
    Engine::Log::Info("Shop initialization failed.");
}

void ShopManager::ShowFailure(IAPErrors error) {
    auto [heading, text] = FailureTexts(error);
    // No popup for a value outside the table; the callers still raise the ended event, so controls
    // do not stay locked.
    if (heading.empty()) return;
    _errorPopupManager->ShowError(
        heading, text, [] {}, true, true);
}

// There is no default case: a value that matches no enumerator falls out of the switch to the
// empty pair at the end.
std::pair<std::string, std::string> ShopManager::FailureTexts(IAPErrors error) {
    switch (error) {
    case IAPErrors::StoreNotInitialised:
        return {"Store Error", "Store has not been initialised"};
    case IAPErrors::PurchasingUnavailable:
        return {"Purchasing Error", "Purchase is not available"};
    case IAPErrors::PurchasePending:
        return {"Purchase Pending", "A Purchase is already pending"};
    case IAPErrors::InvalidReceipt:
        return {"Invalid Receipt", "The receipt is invalid"};
    case IAPErrors::PurchaseCancelled:
        return {"Purchase Cancelled", "The purchase was cancelled"};
    case IAPErrors::PurchaseDeclined:
        return {"Purchase Declined", "The purchase was declined"};
    case IAPErrors::DuplicatePurchase:
        return {"Duplicate Purchase", "This is a duplicate purchase"};
    case IAPErrors::ProductUnavailable:
        return {"Product Unavailable", "The purchase you have selected is unavailable"};
    case IAPErrors::TransportError:
        return {"Transport Error", "There was a transport error"};
    case IAPErrors::UnknownError:
        return {"Unknown Error", "An unknown error occurred."};
    }
    return {};
}

bool ShopManager::IsGranted(const std::string& transactionId) {
    const auto& granted = _playerManager->GetPlayerInstance().GrantedTransactionIDs;
    return std::find(granted.begin(), granted.end(), transactionId) != granted.end();
}

// The check keeps one entry per transaction even if it is reported twice. The id goes into the
// player record in memory; SaveGrants asks for the save.
void ShopManager::RecordGranted(const std::string& transactionId) {
    if (!IsGranted(transactionId))
        _playerManager->GetPlayerInstance().GrantedTransactionIDs.push_back(transactionId);
}

// The ids live in the player record, so a grant is made durable by saving the game, and onSaved is
// handed on to that save.
void ShopManager::SaveGrants(std::function<void()> onSaved) {
    _worldPersistence->SaveGame(std::move(onSaved));
}

} // namespace Quillmere
