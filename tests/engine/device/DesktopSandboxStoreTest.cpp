/*
 * Checks that the sandbox store asks for its offers during Initialize, so products put on sale
 * after the store was built are still found. The offer callback reads a local list by reference,
 * the test fills that list before initialising, and the listener's answer is counted after the
 * main-thread queue has been drained.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/device/DesktopSandboxStore.h"
#include "engine/runtime/MainThreadQueue.h"
#include "support/TempDir.h"

namespace {

// Counts the two initialisation outcomes. The purchase callbacks are there to satisfy the
// interface, as this test buys nothing.
struct Listener : Engine::IStoreListener {
    int initialised = 0, failed = 0;
    void OnInitializeFailed(Engine::InitializationFailureReason) override { ++failed; }
    Engine::PurchaseProcessingResult ProcessPurchase(const Engine::StoreProduct&) override {
        return Engine::PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const Engine::StoreProduct&, Engine::PurchaseFailureReason) override {}
    void OnInitialized() override { ++initialised; }
};

TEST(DesktopSandboxStore, TakesItsOffersWhenItInitialisesNotWhenItIsMade) {
    TestSupport::TempDir folder;
    std::vector<Engine::DesktopSandboxStore::Offer> onSale; // the game's data has not loaded yet
    Engine::DesktopSandboxStore store([&] { return onSale; }, folder.Path() / "pending.json",
                                      [](const Engine::StoreProduct&, std::function<void(bool)> answer) {
                                          answer(true);
                                          return Engine::DesktopSandboxStore::Close{};
                                      });
    onSale = {{"pack.small", 0.99, "USD", "$0.99"}};
    Listener listener;
    store.Initialize(listener, {{"pack.small"}, {"pack.gone"}});
    // The result is delivered through the main-thread queue, so the counter may be read after this
    // drain and not before.
    Engine::MainThreadQueue::Main().Drain();
    EXPECT_EQ(listener.initialised, 1);
    ASSERT_NE(store.WithID("pack.small"), nullptr);
    EXPECT_TRUE(store.WithID("pack.small")->availableToPurchase);
    EXPECT_EQ(store.WithID("pack.small")->localizedPriceString, "$0.99");
    // A requested product with no matching offer still gets an entry, marked unavailable, so
    // callers have to check the flag and not just for null.
    EXPECT_FALSE(store.WithID("pack.gone")->availableToPurchase);
}

} // namespace
