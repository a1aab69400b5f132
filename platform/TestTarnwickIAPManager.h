/*
 * Plays a purchase through from request to outcome without a real store. InitialisePurchasing has
 * to run first, because it keeps the storefront and gathers its skus. PurchaseProduct then starts
 * a routine that waits for Delay and reports one result to that storefront, completed or a failure
 * chosen from the sku's text. The storefront is held as a plain pointer, so it must outlive the
 * running routines.
 */
#pragma once
// A simulated purchaser for development builds: the same shape as IAPManager, with the outcome picked
// from the product id after a delay. It grants packs without payment, so it exists only in builds with
// ROOSTEL_DEBUG_TOOLS.

#ifdef ROOSTEL_DEBUG_TOOLS

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "platform/ITarnwickStorefront.h"

namespace Tarnwick {

class TestTarnwickIAPManager : public Engine::Component {
public:
    float Delay = 1.0f; // seconds before the outcome

    void InitialisePurchasing(ITarnwickStorefront& storefront) {
        storeFront = &storefront;
        isInited = true;
        // The first list is assigned, not appended, so a second call replaces the skus instead of
        // doubling them.
        skus = storefront.GetConsumableSkus();
        for (auto& list : {storefront.GetNonConsumableSkus(), storefront.GetSubscriptionSkus()})
            skus.insert(skus.end(), list.begin(), list.end());
    }
    bool IsInitialised() const { return isInited; }
    std::string getLocalisedPriceString(const std::string& sku) const {
        if (!Listed(sku)) throw std::out_of_range("sku: No product with matching sku found. sku: " + sku);
        return "$2.99";
    }
    void PurchaseProduct(const std::string& sku) { StartRoutine(Purchase(sku)); }

private:
    bool Listed(const std::string& sku) const {
        for (const auto& s : skus)
            if (s == sku) return true;
        return false;
    }
    // The sku is taken by value because the routine outlives the caller's string; a reference
    // could dangle after the wait.
    Engine::Routine Purchase(std::string sku) {
        co_await Engine::WaitForSeconds{Delay};
        if (!storeFront) co_return;
        auto has = [&](const char* part) { return sku.find(part) != std::string::npos; };
        struct Rule {
            const char* part;
            IAPErrors error;
        };
        static constexpr Rule rules[] = {
            {"NoPurchasing", IAPErrors::PurchasingUnavailable},
            {"PreviousPending", IAPErrors::PurchasePending},
            {"InvalidReceipt", IAPErrors::InvalidReceipt},
            {"Cancelled", IAPErrors::PurchaseCancelled},
            {"Declined", IAPErrors::PurchaseDeclined},
            {"Duplicate", IAPErrors::DuplicatePurchase},
            {"Unknown", IAPErrors::UnknownError},
        };
        if (!isInited || has("NotInitialised")) {
            storeFront->OnPurchaseFailed(sku, IAPErrors::StoreNotInitialised);
            co_return;
        }
        // Apart from "NotInitialised", a part counts only in a listed id: an unlisted
        // "pack_Declined" gives ProductUnavailable, a listed one PurchaseDeclined.
        if (!Listed(sku)) {
            storeFront->OnPurchaseFailed(sku, IAPErrors::ProductUnavailable);
            co_return;
        }
        // The first match in table order wins, so "DuplicateCancelled" fails as cancelled.
        // Matching is case-sensitive, and a listed sku without any of the parts completes.
        for (const Rule& rule : rules) {
            if (has(rule.part)) {
                storeFront->OnPurchaseFailed(sku, rule.error);
                co_return;
            }
        }
        storeFront->OnPurchaseCompleted(sku);
    }

    bool isInited = false;
    ITarnwickStorefront* storeFront = nullptr;
    std::vector<std::string> skus;
};

} // namespace Tarnwick

#endif
