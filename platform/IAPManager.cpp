/*
 * Carries a purchase from the store to the player's stored world and back. Initialisation
 * registers the skus and a promoted-purchase hook; after that the store delivers purchases to
 * ProcessPurchase, which asks the platform service to confirm them. OnConfirmed then grants the
 * pack, records the transaction and saves, and Close finishes it with the service and the store
 * once the save has called back. The purchase stays pending until then, so an interrupted run can
 * pick it up again, and the grant record prevents a second grant.
 */
#include "platform/IAPManager.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "platform/Constants.h"

namespace Tarnwick {
namespace {

// The reply carries plain integers, so the enum value is cast before it is compared.
bool HasError(const ReturnedData& reply, Constants::errors code) {
    return std::find(reply.errors.begin(), reply.errors.end(), static_cast<std::int32_t>(code)) !=
           reply.errors.end();
}

// The "Payload" of an iOS receipt (a JSON object of string values); "" when it has none.
std::string Payload(const std::string& receipt) {
    // Parsing without exceptions turns a malformed receipt into "", the same answer as a missing
    // or non-string "Payload".
    const auto json = nlohmann::json::parse(receipt, nullptr, false);
    if (!json.is_object()) return "";
    auto it = json.find("Payload");
    return it != json.end() && it->is_string() ? it->get<std::string>() : "";
}

} // namespace

void IAPManager::InitialisePurchasing(ITarnwickStorefront& storefront, IPlatformServer& server,
                                      IPurchaseGrants& grants) {
    // A call after a successful start changes nothing; after a failed one it sets the
    // collaborators again and retries.
    if (IsInitialised()) return;
    // The three collaborators are kept as plain addresses, so they must outlive their use here.
    // They are set before Initialize because the store's callbacks work through them.
    _storeFront = &storefront;
    _platformServer = &server;
    _grants = &grants;
    Engine::Handle<IAPManager> self(this);
    // The hook is in place before the store starts, and the handle is tested when it fires, so a
    // call after this manager is gone does nothing.
    _purchasing->SetPromotionalPurchaseInterceptor([self](const Engine::StoreProduct& product) {
        if (self) self->OnPromotedPurchase(product);
    });
    std::vector<Engine::ProductDefinition> products;
    auto add = [&](const std::vector<std::string>& skus, Engine::ProductType type) {
        for (const auto& sku : skus)
            products.push_back({sku, type});
    };
    add(storefront.GetConsumableSkus(), Engine::ProductType::Consumable);
    add(storefront.GetNonConsumableSkus(), Engine::ProductType::NonConsumable);
    add(storefront.GetSubscriptionSkus(), Engine::ProductType::Subscription);
    _purchasing->Initialize(*this, std::move(products));
}

void IAPManager::OnInitialized() {
    Engine::Log::Info("OnInitialized: PASS");
    // Purchases and price lookups go through this pointer, which is set once the store reports
    // that it is ready.
    _storeController = _purchasing;
    for (const auto& product : _purchasing->All())
        if (product.availableToPurchase) _purchasing->SetPromotionVisible(product.id, true);
}

void IAPManager::OnInitializeFailed(Engine::InitializationFailureReason) {
    if (_storeFront) _storeFront->OnInitialiseFailed(IAPErrors::PurchasingUnavailable);
}

void IAPManager::PurchaseProduct(const std::string& sku) {
    // Each refusal is reported to the storefront and ends the attempt. An accepted attempt only
    // starts the purchase; its outcome arrives later through ProcessPurchase or OnPurchaseFailed.
    if (!IsInitialised()) {
        Engine::Log::Error("PurchaseProduct() FAIL: Store not initialised at time of attempted purchase.");
        if (_storeFront) _storeFront->OnPurchaseFailed(sku, IAPErrors::StoreNotInitialised);
        return;
    }
    const Engine::StoreProduct* product = _storeController->WithID(sku);
    if (!product || !product->availableToPurchase) {
        Engine::Log::Error("PurchaseProduct() FAIL: Product with sku " + sku + " not found or unavailable.");
        _storeFront->OnPurchaseFailed(sku, IAPErrors::ProductUnavailable);
        return;
    }
    Engine::Log::Info("Initiating purchase of " + sku + ".");
    _storeController->InitiatePurchase(sku);
}

Engine::PurchaseProcessingResult IAPManager::ProcessPurchase(const Engine::StoreProduct& purchase) {
    IAPConfirmationData data;
    data.transactionId = purchase.transactionID;
    // Every store names the pack: the platform service refuses a confirmation without it.
    data.sku = purchase.id;
    // Amazon is tested first and excludes Android, so the two flags sent to the service are never
    // both true.
    const bool amazon = _platformServer->IsAmazon();
    const bool android = !amazon && _platformServer->IsAndroid();
    if (amazon || android) {
        data.receipt = purchase.receipt;
        data.unity_receipt = purchase.receipt;
    } else {
        // The other stores send just the inner payload of the receipt, and unity_receipt keeps its
        // initial value.
        data.receipt = Payload(purchase.receipt);
    }
    data.android = android;
    data.amazon = amazon;
    Engine::Handle<IAPManager> self(this);
    try {
        // The purchase is captured by value because the reply may come after the store's reference
        // has ended.
        _platformServer->ConfirmIAP(data, [self, purchase](IAPData& reply) {
            if (self) self->OnConfirmed(purchase, reply);
        });
    } catch (const std::logic_error&) {
        // Not logged in (a local-save session, or a purchase delivered before the login): nothing can
        // confirm it now, so it stays pending with the store for a later run.
        Engine::Log::Error("Purchase of " + purchase.id +
                           " cannot be confirmed without a login; not granted.");
        _storeFront->OnPurchaseFailed(purchase.id, IAPErrors::UnknownError);
    }
    // Pending is answered on every path, even if the confirmation has already come back. Answering
    // that it was complete would let the store forget the purchase before the grant is saved.
    return Engine::PurchaseProcessingResult::Pending;
}

void IAPManager::OnConfirmed(const Engine::StoreProduct& purchase, const IAPData& reply) {
    if (reply.HasErrors()) {
        if (reply.IsSuccessStatusCode &&
            HasError(reply, Constants::errors::ERROR_BANK_TRANS_ALREADY_CONSUMED)) {
            // Granted in an earlier run that stopped before the store heard: complete it, grant nothing.
            Engine::Log::Info("Purchase of " + purchase.id +
                              " was already consumed; completing it with the store.");
            _purchasing->ConfirmPendingPurchase(purchase);
            return;
        }
        // Other errors leave the purchase pending. A reply with an unsuccessful status is reported
        // as TransportError, one that arrived properly but carries an error code as UnknownError.
        _storeFront->OnPurchaseFailed(reply.sku.empty() ? purchase.id : reply.sku,
                                      reply.IsSuccessStatusCode ? IAPErrors::UnknownError
                                                                : IAPErrors::TransportError);
        return;
    }
    if (reply.sku.empty()) {
        // A confirmation that names no pack cannot be granted; it stays pending for another try.
        Engine::Log::Error("Purchase confirmation of " + purchase.id + " names no sku; not granted.");
        _storeFront->OnPurchaseFailed(purchase.id, IAPErrors::UnknownError);
        return;
    }
    // One id serves the grant check, the record and the close, so they all speak of the same
    // transaction; the store's own id steps in when the reply has none.
    const std::string transactionId =
        reply.transactionId.empty() ? purchase.transactionID : reply.transactionId;
    if (_grants->IsGranted(transactionId)) {
        // Granted in an earlier run that stopped before the close: the stored world holds it.
        Engine::Log::Info("Purchase of " + purchase.id + " was granted before; closing it.");
    } else {
        _storeFront->OnPurchaseCompleted(reply.sku);
        _grants->RecordGranted(transactionId);
    }
    Engine::Handle<IAPManager> self(this);
    // The save also runs for a purchase granted before, because its callback is what leads to
    // Close. Closing ahead of the save could lose the pack if the run stopped in between.
    _grants->SaveGrants([self, purchase, transactionId] {
        if (self) self->Close(purchase, transactionId);
    });
}

void IAPManager::Close(const Engine::StoreProduct& purchase, const std::string& transactionId) {
    // The service is told before the store. If the run stops between the two calls, the store
    // still holds the purchase, and the already-consumed branch of OnConfirmed can complete it
    // without granting again.
    _platformServer->CloseIAPTransaction(transactionId);
    _purchasing->ConfirmPendingPurchase(purchase);
}

void IAPManager::OnPurchaseFailed(const Engine::StoreProduct& product, Engine::PurchaseFailureReason reason) {
    // The store may report a failure before InitialisePurchasing has supplied a storefront; there
    // is then nobody to tell.
    if (!_storeFront) return;
    const bool amazon = _platformServer && _platformServer->IsAmazon();
    _storeFront->OnPurchaseFailed(product.id, MapFailure(reason, amazon));
}

IAPErrors IAPManager::MapFailure(Engine::PurchaseFailureReason reason, bool amazon) {
    using R = Engine::PurchaseFailureReason;
    // The starting value also covers a reason that matches none of the cases.
    IAPErrors error = IAPErrors::UnknownError;
    switch (reason) {
    case R::PurchasingUnavailable:
        error = IAPErrors::PurchasingUnavailable;
        break;
    case R::ExistingPurchasePending:
        error = IAPErrors::PurchasePending;
        break;
    case R::ProductUnavailable:
        error = IAPErrors::ProductUnavailable;
        break;
    case R::SignatureInvalid:
        error = IAPErrors::UnknownError;
        break;
    case R::UserCancelled:
        error = IAPErrors::PurchaseCancelled;
        break;
    case R::PaymentDeclined:
        error = IAPErrors::PurchaseDeclined;
        break;
    case R::DuplicateTransaction:
        error = IAPErrors::DuplicatePurchase;
        break;
    case R::Unknown:
        error = IAPErrors::UnknownError;
        break;
    }
    // On Amazon an unclear failure is shown as a cancellation: Unknown and SignatureInvalid both
    // become PurchaseCancelled there and stay UnknownError elsewhere. PaymentDeclined is
    // PurchaseDeclined on every store.
    if (amazon && error == IAPErrors::UnknownError) error = IAPErrors::PurchaseCancelled;
    return error;
}

void IAPManager::OnPromotedPurchase(const Engine::StoreProduct& product) {
    if (!_storeFront) return;
    // The storefront decides whether a purchase begun from a store promotion goes on. A refused
    // one is not continued, and the storefront is told which product was blocked.
    if (_storeFront->PlayerCanPurchase(product.id))
        _purchasing->ContinuePromotionalPurchases();
    else
        _storeFront->OnPromotedPurchaseBlocked(product.id);
}

// The price getters share these checks: std::logic_error before the store is ready,
// std::out_of_range for an unknown sku. They copy the field they need out of the returned
// reference at once.
const Engine::StoreProduct& IAPManager::Product(const std::string& sku) const {
    if (!IsInitialised()) throw std::logic_error("The store is not initialised");
    const Engine::StoreProduct* product = _storeController->WithID(sku);
    if (!product) throw std::out_of_range("sku: No product with matching sku found. sku: " + sku);
    return *product;
}

std::string IAPManager::getLocalisedPriceString(const std::string& sku) const {
    return Product(sku).localizedPriceString;
}
double IAPManager::getLocalisedPrice(const std::string& sku) const {
    return Product(sku).localizedPrice;
}
std::string IAPManager::getLocalisedCurrencyCode(const std::string& sku) const {
    return Product(sku).isoCurrencyCode;
}

} // namespace Tarnwick
