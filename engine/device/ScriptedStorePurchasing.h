/*
 * Imitates a store that sells nothing: Initialize keeps the listener and the product definitions,
 * and later requests append a line to `calls`. None of these methods reports back by itself; the
 * test drives `listener` or `interceptor` afterwards. Lookups read `products`, which is separate
 * from `registered`, so the test has to fill it.
 */
#pragma once
// The purchasing service for tests: products in a public list; the test answers initialisation and
// delivers purchases and failures to the listener itself; calls are recorded.

#include <string>
#include <vector>

#include "engine/device/IStorePurchasing.h"

namespace Engine {

class ScriptedStorePurchasing : public IStorePurchasing {
public:
    void Initialize(IStoreListener& listener_, std::vector<ProductDefinition> definitions) override {
        ++initializeCalls;
        listener = &listener_;
        registered = std::move(definitions);
    }
    // The first match wins. The pointer refers into `products`, so adding or removing products can
    // leave it dangling.
    const StoreProduct* WithID(const std::string& id) const override {
        for (const auto& product : products)
            if (product.id == id) return &product;
        return nullptr;
    }
    std::vector<StoreProduct> All() const override { return products; }
    void InitiatePurchase(const std::string& id) override { calls.push_back("purchase " + id); }
    void ConfirmPendingPurchase(const StoreProduct& purchase) override {
        calls.push_back("confirm " + purchase.transactionID);
    }
    void SetPromotionalPurchaseInterceptor(std::function<void(const StoreProduct&)> interceptor_) override {
        interceptor = std::move(interceptor_);
    }
    void ContinuePromotionalPurchases() override { calls.push_back("continue promotions"); }
    // Hiding a promotion leaves no trace in `calls`; only showing one is recorded.
    void SetPromotionVisible(const std::string& id, bool visible) override {
        if (visible) calls.push_back("promote " + id);
    }

    IStoreListener* listener = nullptr;
    int initializeCalls = 0;
    std::vector<ProductDefinition> registered;
    std::vector<StoreProduct> products;
    std::vector<std::string> calls; // in order
    std::function<void(const StoreProduct&)> interceptor;
};

} // namespace Engine
