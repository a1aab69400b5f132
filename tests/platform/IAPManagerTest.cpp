#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device/DesktopSandboxStore.h"
#include "engine/device/ScriptedStorePurchasing.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/SceneObject.h"
#include "platform/IAPManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// The simulated purchaser is a development aid; this test builds it whatever the build's setting.
#ifndef ROOSTEL_DEBUG_TOOLS
#define ROOSTEL_DEBUG_TOOLS 1
#endif
#include "platform/TestTarnwickIAPManager.h"

namespace {

using namespace Tarnwick;
using Engine::PurchaseFailureReason;

// Every call of the shop, the server and the store lands in one ordered list.
struct Shop : ITarnwickStorefront {
    // A reference to a list owned elsewhere, which must outlive the Shop. Sharing it with the
    // server and the grants is what makes the order between them visible.
    std::vector<std::string>& calls;
    std::vector<std::string> consumables = {"pack.small", "pack.large"};
    bool canPurchase = true;
    explicit Shop(std::vector<std::string>& calls_) : calls(calls_) {}

    std::vector<std::string> GetConsumableSkus() override { return consumables; }
    std::vector<std::string> GetNonConsumableSkus() override { return {"no.ads"}; }
    std::vector<std::string> GetSubscriptionSkus() override { return {}; }
    bool PlayerCanPurchase(const std::string&) override { return canPurchase; }
    void OnPromotedPurchaseBlocked(const std::string& sku) override { calls.push_back("blocked " + sku); }
    void OnPurchaseCompleted(const std::string& sku) override { calls.push_back("granted " + sku); }
    // The error is written as its enum number, so "failed pack.small 9" in an expectation depends
    // on the order of the IAPErrors values.
    void OnPurchaseFailed(const std::string& sku, IAPErrors error) override {
        calls.push_back("failed " + sku + " " + std::to_string(static_cast<int>(error)));
    }
    void OnInitialiseFailed(IAPErrors error) override {
        calls.push_back("init failed " + std::to_string(static_cast<int>(error)));
    }
};

struct FakeServer : IPlatformServer {
    std::vector<std::string>& calls;
    bool amazon = false, android = true;
    std::vector<IAPConfirmationData> confirmations;
    // Callbacks wait here, oldest first, until Answer takes them. The matching entry in
    // confirmations stays after the answer, so a test can still read the transaction id from it.
    std::vector<ConfirmIAPDelegate> pending;
    explicit FakeServer(std::vector<std::string>& calls_) : calls(calls_) {}

    bool IsAndroid() const override { return android; }
    bool IsAmazon() const override { return amazon; }
    bool loggedIn = true;
    void ConfirmIAP(const IAPConfirmationData& data, ConfirmIAPDelegate callback) override {
        // The throw comes before anything is recorded, so a call without a login leaves both
        // confirmations and pending as they were.
        if (!loggedIn)
            throw std::logic_error("Attempt to perform protected API call without login credentials.");
        confirmations.push_back(data);
        pending.push_back(std::move(callback));
    }
    void CloseIAPTransaction(const std::string& id) override { calls.push_back("close " + id); }
    void LogError(const ErrorLog&) override {}

    // Replies to the oldest waiting confirmation, so at least one must be pending. Success follows
    // from the status alone: 200 with a filled error list still has IsSuccessStatusCode true, and
    // the manager has to look at the errors itself.
    void Answer(long status, std::vector<std::int32_t> errors, std::string transactionId, std::string sku) {
        IAPData reply;
        reply.StatusCode = static_cast<std::int32_t>(status);
        reply.IsSuccessStatusCode = status >= 200 && status < 300;
        reply.errors = std::move(errors);
        reply.transactionId = std::move(transactionId);
        reply.sku = std::move(sku);
        // The callback is taken off the list before it runs, so a ConfirmIAP made from inside it
        // can add to pending without disturbing the call in progress.
        auto callback = std::move(pending.front());
        pending.erase(pending.begin());
        callback(reply);
    }
};

// The world's record of granted transactions; a save lands at once unless held.
struct Grants : IPurchaseGrants {
    std::vector<std::string>& calls;
    std::vector<std::string> granted;
    bool holdSaves = false;
    // Completions of saves that were asked for but have not landed. Running one plays the moment
    // its save reaches storage.
    std::vector<std::function<void()>> heldSaves;
    explicit Grants(std::vector<std::string>& calls_) : calls(calls_) {}

    bool IsGranted(const std::string& id) override {
        return std::find(granted.begin(), granted.end(), id) != granted.end();
    }
    // Duplicates are not filtered, so a transaction recorded twice shows as two entries and fails
    // the comparison with a single id.
    void RecordGranted(const std::string& id) override { granted.push_back(id); }
    void SaveGrants(std::function<void()> onSaved) override {
        // Logged when the save is requested, not when it lands; with holdSaves set, "save" appears
        // although onSaved has not run.
        calls.push_back("save");
        if (holdSaves)
            heldSaves.push_back(std::move(onSaved));
        else
            onSaved();
    }
};

class IAPManagerTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The controller is static and would otherwise carry over from a test that ran before,
        // making this component look initialised already.
        IAPManager::ResetStoreController();
        iapObject = Engine::SceneObject::Create("Shop")->AddComponent<IAPManager>();
        iapObject->Initialize(store);
        // The shop also offers no.ads, which the store does not list here. pack.large is listed
        // but cannot be bought, which gives the tests an unavailable product.
        store.products = {Product("pack.small", true), Product("pack.large", false)};
    }
    void TearDown() override {
        IAPManager::ResetStoreController();
        FrameFixture::TearDown();
    }
    static Engine::StoreProduct Product(std::string id, bool available) {
        Engine::StoreProduct p;
        p.id = std::move(id);
        p.availableToPurchase = available;
        p.localizedPriceString = "$0.99";
        p.localizedPrice = 0.99;
        p.isoCurrencyCode = "USD";
        return p;
    }
    static Engine::StoreProduct Purchase(std::string id, std::string transaction) {
        Engine::StoreProduct p = Product(std::move(id), true);
        p.transactionID = std::move(transaction);
        // The receipt is a JSON wrapper around the store's own payload. Its TransactionID stays
        // "t" whatever id the caller passes, so a test that sees T-1 knows it came from
        // transactionID.
        p.receipt = R"({"Store":"AppleAppStore","TransactionID":"t","Payload":"apple-payload"})";
        return p;
    }
    // Starts purchasing and at once plays the store's answer. Without the OnInitialized call the
    // manager stays uninitialised and PurchaseProduct fails with error 0.
    IAPManager& Ready() {
        iap().InitialisePurchasing(shop, server, grants);
        store.listener->OnInitialized();
        return iap();
    }

    TestSupport::LogCapture log;
    // Must be declared before shop, server and grants: members are built in declaration order, and
    // those three bind to store.calls.
    Engine::ScriptedStorePurchasing store;
    Shop shop{store.calls};
    FakeServer server{store.calls};
    Grants grants{store.calls};
    IAPManager* iapObject = nullptr; // made after the fixture has reset the scene
    IAPManager& iap() { return *iapObject; }
};

TEST_F(IAPManagerTest, AConfirmedPurchaseIsGrantedSavedClosedThenConfirmedInThatOrder) {
    iap().InitialisePurchasing(shop, server, grants);
    iap().PurchaseProduct("pack.small"); // the store has not answered yet
    EXPECT_EQ(store.calls, std::vector<std::string>{"failed pack.small 0"});
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "Store not initialised at time of attempted purchase."));
    store.calls.clear();
    Ready();
    // Two consumables and one non-consumable make three registrations; index 2 is no.ads. Of the
    // products the store lists, just the available pack.small is promoted.
    ASSERT_EQ(store.registered.size(), 3u);
    EXPECT_EQ(store.registered[2].type, Engine::ProductType::NonConsumable);
    EXPECT_EQ(store.calls, std::vector<std::string>{"promote pack.small"});
    store.calls.clear();

    // The unavailable product is refused by the manager itself with error 7. No "purchase
    // pack.large" line appears, so the request never reaches the store.
    iap().PurchaseProduct("pack.large"); // not available to buy
    iap().PurchaseProduct("pack.small");
    EXPECT_EQ(store.calls, (std::vector<std::string>{"failed pack.large 7", "purchase pack.small"}));
    store.calls.clear();

    // Pending tells the store that the purchase is not finished. The store is told to finish it
    // later, by the "confirm T-1" that follows the server's answer.
    EXPECT_EQ(iap().ProcessPurchase(Purchase("pack.small", "T-1")),
              Engine::PurchaseProcessingResult::Pending);
    ASSERT_EQ(server.confirmations.size(), 1u);
    EXPECT_EQ(server.confirmations[0].sku, "pack.small");
    EXPECT_TRUE(server.confirmations[0].android);
    EXPECT_EQ(server.confirmations[0].unity_receipt, server.confirmations[0].receipt);
    // The reply names a different sku from the one bought, which shows that the grant follows the
    // server's sku and not the store's.
    server.Answer(200, {}, "T-1", "pack.small.server");
    // The order protects the player: until the save has landed, neither the server nor the store
    // is told that the transaction is over, so a run that stops early gets the purchase delivered
    // again.
    EXPECT_EQ(store.calls,
              (std::vector<std::string>{"granted pack.small.server", "save", "close T-1", "confirm T-1"}));
    EXPECT_FALSE(log.AnyContains("apple-payload"));

    // A second storefront changes nothing once initialised.
    std::vector<std::string> other;
    Shop second(other);
    iap().InitialisePurchasing(second, server, grants);
    EXPECT_EQ(store.initializeCalls, 2); // the two starts before the store had answered
}

// A run stops once the grant's save is asked for; the next run's store delivers the purchase again.
// Whether the stored world holds the grant decides whether it is granted again; either way it is
// closed only once the next save lands.
TEST_F(IAPManagerTest, ATransactionIsGrantedOnceAcrossStopsAndClosedAfterItsSaveLands) {
    struct Case {
        const char* name;
        // Whether the world the next run loads already holds the grant made before the stop.
        bool saveLanded;
        std::vector<std::string> nextRun;
    };
    const Case cases[] = {
        {"stopped before the save landed", false, {"granted pack.small", "save", "close T-5", "confirm T-5"}},
        {"stopped after the save, before the close", true, {"save", "close T-5", "confirm T-5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grants.granted.clear();
        grants.holdSaves = true;
        Ready();
        store.calls.clear();
        iap().ProcessPurchase(Purchase("pack.small", "T-5"));
        server.Answer(200, {}, "T-5", "pack.small");
        // With the save held, the list ends at "save": neither close nor confirm may come before
        // onSaved runs. The grant is already recorded in memory, so the save that was asked for
        // includes it.
        EXPECT_EQ(store.calls, (std::vector<std::string>{"granted pack.small", "save"}));
        EXPECT_EQ(grants.granted, std::vector<std::string>{"T-5"});

        // The stop: the component goes, and the world stored is the one before the grant or after it.
        Engine::SceneObject::Destroy(&iapObject->GetSceneObject());
        RunFrames(1);
        IAPManager::ResetStoreController();
        // Clearing the record plays a world stored before the grant; leaving T-5 in it plays one
        // stored after.
        if (!c.saveLanded) grants.granted.clear();
        // The component that handed over these callbacks is gone by now, so they have to cope with
        // its absence.
        for (auto& landed : grants.heldSaves)
            landed(); // too late: nothing closes
        grants.heldSaves.clear();
        grants.holdSaves = false;
        store.calls.clear();

        // iapObject has to point at the new component, because Ready and iap() go through it.
        iapObject = Engine::SceneObject::Create("Next run")->AddComponent<IAPManager>();
        iapObject->Initialize(store);
        Ready();
        store.calls.clear();
        iap().ProcessPurchase(Purchase("pack.small", "T-5"));
        server.Answer(200, {}, "T-5", "pack.small");
        // When T-5 is already recorded, the "granted" line is missing but a save is still
        // requested, and closing waits for that one. This finishes a transaction that was granted
        // but never closed.
        EXPECT_EQ(store.calls, c.nextRun);
        EXPECT_EQ(grants.granted, std::vector<std::string>{"T-5"});
        IAPManager::ResetStoreController();
    }
}

TEST_F(IAPManagerTest, FailedConfirmationsGrantNothingAndAConsumedOneIsOnlyCompleted) {
    struct Case {
        const char* name;
        long status;
        std::vector<std::int32_t> errors;
        const char* sku;
        std::vector<std::string> expected;
    };
    // A 200 with error 35 fails even though the reply names a sku, so the error list outranks the
    // status. Status 500 gives error 8 instead of 9. Error 39 gets a bare store confirmation with
    // no grant, save or close, which ends the redelivery of a purchase that was used up earlier.
    const Case cases[] = {
        {"errors with 200", 200, {35}, "pack.small", {"failed pack.small 9"}},
        {"status 500", 500, {}, "", {"failed pack.small 8"}},
        {"no sku", 200, {}, "", {"failed pack.small 9"}},
        {"already consumed", 200, {39}, "", {"confirm T-2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset at the end of the previous case lets the same component start again from the
        // beginning.
        Ready();
        store.calls.clear();
        iap().ProcessPurchase(Purchase("pack.small", "T-2"));
        server.Answer(c.status, c.errors, "T-2", c.sku);
        EXPECT_EQ(store.calls, c.expected);
        IAPManager::ResetStoreController();
    }
}

TEST_F(IAPManagerTest, APurchaseDeliveredWithoutALoginFailsOnceAndStaysPending) {
    Ready();
    server.loggedIn = false;
    store.calls.clear();
    // ConfirmIAP throws here. ProcessPurchase has to catch that, report error 9 and still return
    // Pending, so that the store keeps the purchase instead of treating it as finished.
    EXPECT_EQ(iap().ProcessPurchase(Purchase("pack.small", "T-4")),
              Engine::PurchaseProcessingResult::Pending);
    EXPECT_EQ(store.calls, std::vector<std::string>{"failed pack.small 9"});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "cannot be confirmed without a login"));
}

TEST_F(IAPManagerTest, TheIosStoreSendsThePayloadAndPromotionsAskTheShop) {
    server.android = false;
    Ready();
    iap().ProcessPurchase(Purchase("pack.small", "T-3"));
    // Off Android the wrapper is removed and the inner Payload is sent alone; the first test sees
    // the whole receipt in both receipt fields.
    EXPECT_EQ(server.confirmations[0].receipt, "apple-payload");
    EXPECT_EQ(server.confirmations[0].sku, "pack.small"); // the service needs it from every store
    EXPECT_FALSE(server.confirmations[0].android || server.confirmations[0].amazon);
    store.calls.clear();
    // The interceptor stands for a purchase begun on the store's own page. The shop's
    // PlayerCanPurchase decides: yes lets the promotion continue, no reports it as blocked and the
    // store hears nothing.
    store.interceptor(Product("pack.small", true));
    shop.canPurchase = false;
    store.interceptor(Product("pack.large", true));
    EXPECT_EQ(store.calls, (std::vector<std::string>{"continue promotions", "blocked pack.large"}));

    EXPECT_EQ(iap().getLocalisedPriceString("pack.small"), "$0.99");
    EXPECT_EQ(iap().getLocalisedCurrencyCode("pack.small"), "USD");
    try {
        iap().getLocalisedPrice("pack.none");
        FAIL() << "an unknown sku had a price";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "sku: No product with matching sku found. sku: pack.none");
    }
}

TEST(IAPManager, StoreReasonsMapToTheShopsErrors) {
    using R = PurchaseFailureReason;
    const std::pair<R, IAPErrors> table[] = {
        {R::PurchasingUnavailable, IAPErrors::PurchasingUnavailable},
        {R::ExistingPurchasePending, IAPErrors::PurchasePending},
        {R::ProductUnavailable, IAPErrors::ProductUnavailable},
        {R::SignatureInvalid, IAPErrors::UnknownError},
        {R::UserCancelled, IAPErrors::PurchaseCancelled},
        {R::PaymentDeclined, IAPErrors::PurchaseDeclined},
        {R::DuplicateTransaction, IAPErrors::DuplicatePurchase},
        {R::Unknown, IAPErrors::UnknownError},
    };
    for (const auto& [reason, error] : table) {
        EXPECT_EQ(IAPManager::MapFailure(reason, false), error);
        // The second argument of MapFailure selects the Amazon rules. Just the rows that map to
        // UnknownError change, here SignatureInvalid and Unknown; a declined payment stays
        // PurchaseDeclined on both.
        const IAPErrors amazon = error == IAPErrors::UnknownError ? IAPErrors::PurchaseCancelled : error;
        EXPECT_EQ(IAPManager::MapFailure(reason, true),
                  amazon); // the Amazon store's cancel arrives as unknown
    }
}

TEST_F(IAPManagerTest, ASandboxPurchasePendingAtARestartIsGrantedOnce) {
    TestSupport::TempDir folder;
    // This file carries the unfinished purchase from one sandbox object to the next, the way a
    // restart would.
    const auto pendingFile = folder.Path() / "sandbox-pending.json";
    auto offers = [] {
        return std::vector<Engine::DesktopSandboxStore::Offer>{{"pack.small", 0.99, "USD", "$0.99"}};
    };
    std::vector<std::string> calls;
    Shop sandboxShop(calls);
    FakeServer sandboxServer(calls);
    Grants sandboxGrants(calls);
    // Accepts the purchase immediately, inside the call, so no dialog has to be played. The
    // returned Close is empty because nothing stays open.
    auto yes = [](const Engine::StoreProduct&, std::function<void(bool)> answer) {
        answer(true);
        return Engine::DesktopSandboxStore::Close{};
    };
    {
        Engine::DesktopSandboxStore sandbox(offers, pendingFile, yes);
        auto* first = Engine::SceneObject::Create("Run 1")->AddComponent<IAPManager>();
        first->Initialize(sandbox);
        first->InitialisePurchasing(sandboxShop, sandboxServer, sandboxGrants);
        // The sandbox answers through the main-thread queue, so the manager is not initialised
        // until the queue has been drained.
        Engine::MainThreadQueue::Main().Drain();
        ASSERT_TRUE(first->IsInitialised());
        first->PurchaseProduct("pack.small");
        ASSERT_EQ(sandboxServer.pending.size(), 1u);
        EXPECT_EQ(sandbox.Pending().size(), 1u); // the run ends before the server answers
        IAPManager::ResetStoreController();
    }
    // Drops the first run's callback unanswered. Its confirmation stays in the other list, and the
    // purchase itself stays in the pending file.
    sandboxServer.pending.clear();
    // Run 2 gets the purchase again and answers it, which empties the sandbox's pending list. Run
    // 3 then must receive nothing, so the total stays at one grant over three runs.
    for (int run = 2; run <= 3; ++run) {
        Engine::DesktopSandboxStore sandbox(offers, pendingFile, yes);
        auto* next = Engine::SceneObject::Create("Next run")->AddComponent<IAPManager>();
        next->Initialize(sandbox);
        next->InitialisePurchasing(sandboxShop, sandboxServer, sandboxGrants);
        Engine::MainThreadQueue::Main().Drain();
        if (run == 2) {
            ASSERT_EQ(sandboxServer.pending.size(), 1u); // delivered again
            sandboxServer.Answer(200, {}, sandboxServer.confirmations.back().transactionId, "pack.small");
        }
        EXPECT_TRUE(sandbox.Pending().empty());
        EXPECT_TRUE(sandboxServer.pending.empty());
        IAPManager::ResetStoreController();
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "granted pack.small"), 1);

    // Declining the confirmation cancels.
    Engine::DesktopSandboxStore sandbox(offers, pendingFile,
                                        [](const Engine::StoreProduct&, std::function<void(bool)> answer) {
                                            answer(false);
                                            return Engine::DesktopSandboxStore::Close{};
                                        });
    auto* last = Engine::SceneObject::Create("Run 4")->AddComponent<IAPManager>();
    last->Initialize(sandbox);
    last->InitialisePurchasing(sandboxShop, sandboxServer, sandboxGrants);
    Engine::MainThreadQueue::Main().Drain();
    last->PurchaseProduct("pack.small");
    // Error 4 is the number that the simulated purchaser also reports for its cancelled sku.
    EXPECT_EQ(calls.back(), "failed pack.small 4");
}

TEST_F(IAPManagerTest, TheSimulatedPurchaserPicksItsOutcomeFromTheSku) {
    std::vector<std::string> calls;
    Shop simShop(calls);
    simShop.consumables = {"pack.Cancelled", "pack.Declined", "pack.ok"};
    auto* sim = Engine::SceneObject::Create("Sim")->AddComponent<TestTarnwickIAPManager>();
    sim->InitialisePurchasing(simShop);
    // other.Cancelled is in none of the shop's lists, so it fails as unavailable with 7 before its
    // ending is considered. pack.Cancelled has the same ending but is on offer, and fails with 4.
    for (const char* sku : {"pack.Cancelled", "other.Cancelled", "pack.Declined", "pack.ok", "no.ads"})
        sim->PurchaseProduct(sku);
    // Nothing may arrive after 0.5 seconds; by 0.5 + 0.6 = 1.1 seconds all five outcomes are in,
    // in the order of the requests.
    RunFrames(1, 0.5f);
    EXPECT_TRUE(calls.empty());
    RunFrames(1, 0.6f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"failed pack.Cancelled 4", "failed other.Cancelled 7",
                                        "failed pack.Declined 5", "granted pack.ok", "granted no.ads"}));
    EXPECT_EQ(sim->getLocalisedPriceString("pack.ok"), "$2.99");
    EXPECT_THROW(sim->getLocalisedPriceString("other"), std::out_of_range);
}

} // namespace
