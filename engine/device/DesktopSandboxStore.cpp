/*
 * Plays the part of a store: Initialize matches the game's products with the offers,
 * InitiatePurchase asks the player, and a yes creates a purchase with a random transaction id and
 * receipt. The purchase is written to the pending file before Deliver hands it to the listener,
 * and it leaves the file through ConfirmPendingPurchase. _answer and _close belong to the one
 * question that can be open, while _question tells a late popup answer from the current one. The
 * listener is kept as a plain pointer and has to outlive the store's use of it.
 */
#include "engine/device/DesktopSandboxStore.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"

namespace Engine {

DesktopSandboxStore::DesktopSandboxStore(OfferSource offers, std::filesystem::path pendingFile,
                                         Confirm confirm)
    : _offers(std::move(offers)), _pendingFile(std::move(pendingFile)), _confirm(std::move(confirm)) {}

void DesktopSandboxStore::Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) {
    _listener = &listener;
    _products.clear();
    const std::vector<Offer> offers = _offers ? _offers() : std::vector<Offer>{};
    for (const auto& definition : products) {
        StoreProduct product;
        product.id = definition.id;
        product.type = definition.type;
        // A product without a matching offer stays in the list but cannot be bought. If several
        // offers share an id, the last one wins.
        for (const auto& offer : offers) {
            if (offer.id != definition.id) continue;
            product.availableToPurchase = true;
            product.localizedPrice = offer.price;
            product.isoCurrencyCode = offer.currencyCode;
            product.localizedPriceString = offer.priceText;
        }
        _products.push_back(std::move(product));
    }
    // The result is posted, so the listener hears it after Initialize has returned. Pending
    // purchases follow OnInitialized, and with no products they are not delivered.
    MainThreadQueue::Main().Post([this] {
        if (_products.empty()) {
            _listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
            return;
        }
        _listener->OnInitialized();
        // Pending returns its own list, so Deliver can rewrite the file while the loop runs.
        for (const auto& purchase : Pending())
            Deliver(purchase);
    });
}

const StoreProduct* DesktopSandboxStore::WithID(const std::string& id) const {
    for (const auto& product : _products)
        if (product.id == id) return &product;
    return nullptr;
}

void DesktopSandboxStore::InitiatePurchase(const std::string& id) {
    const StoreProduct* product = WithID(id);
    StoreProduct failed;
    failed.id = id;
    // Failures found before the question is asked are posted, so the listener is not called from
    // inside InitiatePurchase.
    auto fail = [this](StoreProduct p, PurchaseFailureReason reason) {
        MainThreadQueue::Main().Post([this, p, reason] { _listener->OnPurchaseFailed(p, reason); });
    };
    if (!_listener) return fail(failed, PurchaseFailureReason::PurchasingUnavailable);
    if (!product || !product->availableToPurchase)
        return fail(failed, PurchaseFailureReason::ProductUnavailable);
    if (_answer) return fail(*product, PurchaseFailureReason::ExistingPurchasePending);
    _answer = [this, chosen = *product](bool buy) {
        // Cleared before the listener is called, so that the listener can start another purchase
        // without getting ExistingPurchasePending.
        _answer = nullptr;
        if (!buy) {
            _listener->OnPurchaseFailed(chosen, PurchaseFailureReason::UserCancelled);
            return;
        }
        StoreProduct purchase = chosen;
        purchase.transactionID = "sandbox-" + Crypto::RandomHex(8);
        nlohmann::ordered_json receipt = {{"Store", "Sandbox"},
                                          {"TransactionID", purchase.transactionID},
                                          {"Payload", "sandbox-receipt-" + Crypto::RandomHex(8)}};
        purchase.receipt = receipt.dump();
        auto pending = Pending();
        pending.push_back(purchase);
        // Saving comes before delivery: if the game stops in between, the next initialisation
        // finds the purchase in the file. If saving fails, nothing is delivered and the purchase
        // is reported as failed.
        if (!WritePending(pending)) {
            _listener->OnPurchaseFailed(chosen, PurchaseFailureReason::PurchasingUnavailable);
            return;
        }
        Deliver(purchase);
    };
    // The popup's answer counts only while its own question is open.
    const std::uint64_t question = ++_question;
    _close = _confirm(*product, [this, question](bool buy) {
        // If question 1 was answered through Answer and question 2 is now open, a late answer from
        // popup 1 compares 1 with 2 and is dropped.
        if (question != _question) return;
        _close = nullptr; // the question closes itself
        Answer(buy);
    });
}

bool DesktopSandboxStore::Answer(bool buy) {
    if (!_answer) return false;
    // The copy keeps the closure and its chosen product alive while it runs; clearing _answer
    // would otherwise destroy them midway.
    auto answer = _answer; // it clears itself
    // Taken out before the answer runs, because the listener may open a new question whose _close
    // must not be called here.
    Close close = std::exchange(_close, nullptr);
    answer(buy);
    if (close) close(); // the question's own late answer no longer counts
    return true;
}

void DesktopSandboxStore::Deliver(const StoreProduct& purchase) {
    // Any result other than Complete leaves the purchase in the file until the game calls
    // ConfirmPendingPurchase itself.
    if (_listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete)
        ConfirmPendingPurchase(purchase);
}

void DesktopSandboxStore::ConfirmPendingPurchase(const StoreProduct& purchase) {
    auto pending = Pending();
    // Matching is by transaction id, since the same product can be pending more than once. An
    // unknown id removes nothing.
    std::erase_if(pending, [&](const StoreProduct& p) { return p.transactionID == purchase.transactionID; });
    WritePending(pending);
}

std::vector<StoreProduct> DesktopSandboxStore::Pending() const {
    std::vector<StoreProduct> pending;
    if (!Files::Exists(_pendingFile)) return pending;
    // With exceptions turned off, bad JSON gives a discarded value, which fails the array check
    // below.
    const auto json = nlohmann::json::parse(Files::ReadText(_pendingFile).value_or(""), nullptr, false);
    if (!json.is_array()) {
        Log::Error("Sandbox store: the pending purchases file is damaged and was kept aside");
        Files::KeepAside(_pendingFile);
        return pending;
    }
    for (const auto& entry : json) {
        // A missing key yields null here and the entry is skipped. The check must come first, as
        // operator[] on a const object requires the key to exist.
        if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_string() ||
            !entry.value("transactionID", nlohmann::json()).is_string() ||
            !entry.value("receipt", nlohmann::json()).is_string())
            continue;
        StoreProduct purchase;
        purchase.id = entry["id"].get<std::string>();
        purchase.transactionID = entry["transactionID"].get<std::string>();
        purchase.receipt = entry["receipt"].get<std::string>();
        // Type and price are not in the file and come from the current product list. A purchase
        // whose product is no longer listed is still returned, with its id, transaction id and
        // receipt.
        if (const StoreProduct* product = WithID(purchase.id)) {
            purchase.type = product->type;
            purchase.availableToPurchase = product->availableToPurchase;
            purchase.localizedPrice = product->localizedPrice;
            purchase.isoCurrencyCode = product->isoCurrencyCode;
            purchase.localizedPriceString = product->localizedPriceString;
        }
        pending.push_back(std::move(purchase));
    }
    return pending;
}

bool DesktopSandboxStore::WritePending(const std::vector<StoreProduct>& pending) const {
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const auto& p : pending)
        json.push_back({{"id", p.id}, {"transactionID", p.transactionID}, {"receipt", p.receipt}});
    if (Files::WriteTextAtomic(_pendingFile, json.dump(2))) return true;
    Log::Error("Sandbox store: cannot write the pending purchases file " + _pendingFile.string());
    return false;
}

} // namespace Engine
