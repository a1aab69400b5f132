// The storefront over the real purchase bridge with a scripted store and server: the product lists,
// grants on confirmed purchases, the failure popups and the taps of a purchase control.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ports/IErrorPanelFactory.h"
#include "core/startup/ErrorPopupManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/IWorldPersistence.h"
#include "core/startup/RemoteErrorHandler.h"
#include "economy/shop/PurchaseItemInstance.h"
#include "economy/shop/ShopManager.h"
#include "engine/device/ScriptedBrowserLinks.h"
#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/device/ScriptedStorePurchasing.h"
#include "platform/IAPManager.h"
#include "tests/economy/LedgerFixture.h"
#include "tests/platform/PlatformTestDoubles.h"

namespace {

using namespace Quillmere;
using Tarnwick::IAPErrors;

// Records what a popup was asked to show. Hide plays the player's acceptance: it raises the hiding
// event first and runs the completion callback after it.
struct Panel : IErrorPanel {
    std::string heading, description;
    std::function<void()> onComplete;
    Engine::Event<> hiding;
    Engine::Event<>& OnHiding() override { return hiding; }
    void Hide() override {
        hiding.Raise();
        if (onComplete) onComplete();
    }
};
// Owns each panel through a pointer, so the reference handed out stays valid while the list grows.
// Clearing the list destroys the panels, so a test does that only once they are closed.
struct Panels : IErrorPanelFactory {
    std::vector<std::unique_ptr<Panel>> shown;
    IErrorPanel& Create(Engine::Transform&, const std::string& heading, const std::string& description,
                        std::function<void()> onComplete, bool, bool) override {
        shown.push_back(std::make_unique<Panel>());
        shown.back()->heading = heading;
        shown.back()->description = description;
        shown.back()->onComplete = std::move(onComplete);
        return *shown.back();
    }
};

// Confirms every purchase at once with the sku the store sent.
struct Server : Tarnwick::IPlatformServer {
    std::vector<std::string> closed;
    bool IsAndroid() const override { return true; }
    bool IsAmazon() const override { return false; }
    // The reply is given inside the call, so a delivery has run through its confirmation by the
    // time ProcessPurchase returns and the tests need not wait.
    void ConfirmIAP(const Tarnwick::IAPConfirmationData& data,
                    Tarnwick::ConfirmIAPDelegate callback) override {
        Tarnwick::IAPData reply;
        reply.StatusCode = 200;
        reply.IsSuccessStatusCode = true;
        reply.transactionId = data.transactionId;
        reply.sku = data.sku;
        callback(reply);
    }
    void CloseIAPTransaction(const std::string& id) override { closed.push_back(id); }
    void LogError(const Tarnwick::ErrorLog&) override {}
};

// Saving calls back at once, so whatever waits for a finished save runs within the same delivery.
// The count shows how many saves a purchase caused.
struct Persistence : IWorldPersistence {
    int saves = 0;
    void LoadGame(Action) override {}
    void SaveGame(Action onSaved) override {
        ++saves;
        if (onSaved) onSaved();
    }
    void SaveUserGame() override {}
    void AddUpgradeSaveFunction(std::int32_t, Action) override {}
};

CashShopItemData Pack(std::string id, std::string sku, std::vector<QuantityTuple> contents,
                      bool active = true) {
    CashShopItemData pack;
    pack.id = std::move(id);
    pack.SKU = std::move(sku);
    pack.Contents = std::move(contents);
    pack.Active = active;
    return pack;
}

// A purchase goes from the shop through the purchase manager to the scripted store. The store's
// answer comes back through its listener, is confirmed by the server, and then the shop grants the
// pack, saves, and has the transaction closed. Each step answers synchronously, so a test can
// check the whole path after one call.
class ShopManagerTest : public EconomyTests::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        // The store controller is held statically and is not part of any object of this fixture,
        // so it is reset both before and after each test.
        Tarnwick::IAPManager::ResetStoreController();
        // CS009 repeats the sku of CS003 with other contents, which shows which pack a purchase
        // grants. CS004 is inactive, which shows whether such a pack still reaches the store.
        master.cashShopItemData = {Pack("CS003", "coins.small", {{"_BC", 500}, {"_HC", 20}}),
                                   Pack("CS009", "coins.small", {{"_BC", 1}}),
                                   Pack("CS004", "coins.large", {{"_BC", 3000}}, false)};
        data.SetMasterData(master);
        settings.Initialize(global, device);
        popups = Engine::SceneObject::Create("ErrorPopupManager")->AddComponent<ErrorPopupManager>();
        // The popups are set up before the shop, which takes them by reference in its own
        // Initialize.
        popups->Initialize(panels, handler, startUp, settings, browser);
        iap = Engine::SceneObject::Create("IAPManager")->AddComponent<Tarnwick::IAPManager>();
        iap->Initialize(store);
        // The store is given its products before any test starts the shop. "coins.gone" and
        // "coins.none" are left out, so they stand for skus the store does not sell.
        for (const char* sku : {"coins.small", "coins.large"}) {
            Engine::StoreProduct product;
            product.id = sku;
            product.availableToPurchase = true;
            product.localizedPriceString = "$0.99";
            store.products.push_back(product);
        }
        shop.Initialize(data, start, *iap, server, player, *popups, persistence);
    }
    void TearDown() override {
        Tarnwick::IAPManager::ResetStoreController();
        LedgerFixture::TearDown();
    }
    // The shop's start step, then the store reports that it is ready.
    void StartShop() {
        shop.InitialisePurchasing();
        store.listener->OnInitialized();
    }
    // The product is a copy with its id overwritten, so a sku the store does not list can be
    // delivered too. Repeating a transaction id plays the store sending the same purchase again.
    void Deliver(const std::string& sku, const std::string& transaction) {
        Engine::StoreProduct purchase = store.products.front();
        purchase.id = sku;
        purchase.transactionID = transaction;
        store.listener->ProcessPurchase(purchase);
    }
    // Lists the popups in the order they were created, as pairs that can be compared with the
    // expected texts in one step.
    std::vector<std::pair<std::string, std::string>> Shown() const {
        std::vector<std::pair<std::string, std::string>> shown;
        for (const auto& panel : panels.shown)
            shown.emplace_back(panel->heading, panel->description);
        return shown;
    }

    PlatformTests::TestGlobalSettings global;
    Engine::ScriptedDeviceIdentity device;
    Tarnwick::PlatformSettingsManager settings;
    RemoteErrorHandler handler;
    GameLoadManager startUp;
    Panels panels;
    Engine::ScriptedBrowserLinks browser;
    // This and iap are components of scene objects, so the fixture holds plain pointers and does
    // not delete them.
    ErrorPopupManager* popups = nullptr;
    Engine::ScriptedStorePurchasing store;
    Server server;
    Persistence persistence;
    Tarnwick::IAPManager* iap = nullptr;
    ShopManager shop;
};

TEST_F(ShopManagerTest, ListsEverySkuInDataOrderOnceAndGrantsTheFirstPackOfASku) {
    StartShop();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "ShopManager.InitializePurchasing"));
    const std::vector<std::string> skus = {"coins.small", "coins.small", "coins.large"};
    ASSERT_EQ(store.registered.size(), 3u); // the duplicate and the inactive pack included
    for (std::size_t i = 0; i < skus.size(); ++i)
        EXPECT_EQ(store.registered[i].id, skus[i]);
    // Removing CS004 from the content after the list was first asked for shows that later calls
    // return the stored list and do not read the content again.
    master.cashShopItemData.pop_back();
    data.SetMasterData(master);
    EXPECT_EQ(shop.GetConsumableSkus(), skus); // built once
    EXPECT_TRUE(shop.PurchasingAvailable());
    EXPECT_EQ(shop.GetLocalisedPriceStringForSKU("coins.small"), "$0.99");

    // Both observers write into one journal, so the order between the currency events and the
    // completion is checked along with their values.
    std::vector<std::string> journal;
    // The scoped subscriptions last as long as a and b, so both handles are kept to the end of the
    // test.
    auto a = player.OnCurrencyQuantityChanged.SubscribeScoped([&] {
        journal.push_back("currency " + std::to_string(player.GetItemQuant("_BC")) + " " +
                          std::to_string(player.GetItemQuant("_HC")));
    });
    auto b = shop.OnPurchaseComplete.SubscribeScoped([&](const std::string& id) {
        journal.push_back("complete " + id + " holding " + std::to_string(player.GetItemQuant("_HC")));
    });
    Deliver("coins.small", "T-1");
    // The contents are added one by one, each with its own event: the first sees 500 "_BC" and
    // still 0 "_HC". The completion follows the last one, so its listeners find the whole pack
    // held. The single "_BC" of CS009 does not appear.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"currency 500 0", "currency 500 20", "complete CS003 holding 20"}));
    EXPECT_EQ(player.GetItemQuant("_BC"), 500);
    EXPECT_EQ(player.GetSKUPurchases("coins.small"), 1);
    EXPECT_EQ(Record().GrantedTransactionIDs, std::vector<std::string>{"T-1"});
    EXPECT_EQ(server.closed, std::vector<std::string>{"T-1"}); // after the save landed
    EXPECT_EQ(persistence.saves, 1);

    Deliver("coins.small", "T-1"); // held: closed again, granted nothing
    EXPECT_EQ(player.GetItemQuant("_BC"), 500);
    EXPECT_EQ(player.GetSKUPurchases("coins.small"), 1);

    // Paid for, but no pack carries it: nothing is granted or counted, and the player hears of it.
    journal.clear();
    Deliver("coins.gone", "T-2");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(player.GetSKUPurchases("coins.gone"), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "coins.gone"));
    EXPECT_EQ(Shown(), (std::vector<std::pair<std::string, std::string>>{
                           {"Unknown Error", "An unknown error occurred."}}));

    // Being purchasable depends on a pack carrying the sku, not on past purchases: "coins.small"
    // has been bought already and may be bought again.
    EXPECT_TRUE(shop.PlayerCanPurchase("coins.small"));
    EXPECT_FALSE(shop.PlayerCanPurchase("coins.gone"));
    shop.OnPromotedPurchaseBlocked("coins.gone");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "coins.gone"));
}

TEST_F(ShopManagerTest, EveryFailureShowsItsPopupAndAcceptingChangesNothing) {
    // The rows stand in the numeric order of IAPErrors, since the loop below casts its index to
    // the error. A new error in the middle of the enum needs its row at the same place.
    const std::pair<std::string, std::string> table[] = {
        {"Store Error", "Store has not been initialised"},
        {"Purchasing Error", "Purchase is not available"},
        {"Purchase Pending", "A Purchase is already pending"},
        {"Invalid Receipt", "The receipt is invalid"},
        {"Purchase Cancelled", "The purchase was cancelled"},
        {"Purchase Declined", "The purchase was declined"},
        {"Duplicate Purchase", "This is a duplicate purchase"},
        {"Product Unavailable", "The purchase you have selected is unavailable"},
        {"Transport Error", "There was a transport error"},
        {"Unknown Error", "An unknown error occurred."},
    };
    const std::vector<QuantityTuple> before = Record().CurrentItems;
    for (int error = 0; error < 10; ++error)
        shop.OnPurchaseFailed("coins.small", static_cast<IAPErrors>(error));
    shop.OnPurchaseFailed("coins.small", static_cast<IAPErrors>(10)); // outside the table: nothing
    EXPECT_EQ(Shown(),
              (std::vector<std::pair<std::string, std::string>>(std::begin(table), std::end(table))));
    // Accepting a popup must only close it. The items are compared with the copy taken before the
    // failures, and the popup manager must count no open panel.
    for (auto& panel : panels.shown)
        panel->Hide();
    EXPECT_EQ(Record().CurrentItems, before);
    EXPECT_EQ(popups->OpenPanelCount(), 0u);

    // Before the store is ready: a purchase fails with "Store Error", a price is unknown.
    panels.shown.clear();
    // The store already holds its products here but has not reported that it is ready, so it is
    // the missing report that makes the purchase and the price fail.
    shop.InitialisePurchasing();
    shop.Purchase("CS003");
    EXPECT_THROW(shop.GetLocalisedPriceStringForSKU("coins.small"), std::out_of_range);
    store.listener->OnInitialized();
    shop.Purchase("CS404"); // no such pack
    EXPECT_THROW(shop.GetLocalisedPriceStringForSKU("coins.none"), std::out_of_range);
    // Four calls failed but only the two purchases show a popup. The price lookups report to their
    // caller by throwing.
    EXPECT_EQ(Shown(),
              (std::vector<std::pair<std::string, std::string>>{
                  table[0], {"Product Unavailable", "The purchase you have selected is unavailable"}}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "CS404"));
}

TEST_F(ShopManagerTest, APurchaseControlIgnoresTapsUntilItsPurchaseEnds) {
    StartShop();
    auto* control = Engine::SceneObject::Create("Tile")->AddComponent<PurchaseItemInstance>();
    control->Initialise(shop, analytics, player);
    control->PurchaseItem("CS003");
    control->PurchaseItem("CS003"); // a quick second tap
    // The two promotions come ahead of the purchase, one for each sku, although "coins.small" was
    // registered twice. The second tap adds no further call.
    EXPECT_EQ(store.calls, (std::vector<std::string>{"promote coins.small", "promote coins.large",
                                                     "purchase coins.small"}));
    // The analytics event is counted as well, by the end of its name, so a tap that is ignored
    // must not be logged as a purchase either.
    int buys = 0;
    for (const auto& event : analyticsService.LoggedEvents())
        buys += event.name.ends_with("BuyShopPack");
    EXPECT_EQ(buys, 1);
    EXPECT_TRUE(control->IsPurchasing());
    // The store's cancellation travels back through the purchase manager and the shop to the
    // control, which then takes taps again.
    store.listener->OnPurchaseFailed(store.products.front(), Engine::PurchaseFailureReason::UserCancelled);
    EXPECT_FALSE(control->IsPurchasing());
    control->PurchaseItem("CS404"); // fails at once, and does not hold the control
    EXPECT_FALSE(control->IsPurchasing());
}

} // namespace
