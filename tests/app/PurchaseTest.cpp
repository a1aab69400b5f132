// Desktop purchases end to end: a cash-shop tile in the running game, tapped through the input queue,
// buys through the shop, the purchase bridge and the sandbox store, the local service confirms the
// receipt, and the pack is granted once, stored with the world and closed, also when a run stops half
// way. The test answers the sandbox's question itself.

#include "GameFixture.h"

#include <fstream>
#include <sstream>
#include <string>

#include "core/data/DataManager.h"
#include "core/startup/IWorldPersistence.h"
#include "economy/shop/CashShopGridItem.h"
#include "economy/shop/ShopManager.h"
#include "engine/device/DesktopSandboxStore.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/IAPManager.h"
#include "platform/IPlatformServer.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/ErrorPanel.h"
#include "ui/framework/GenericPopup.h"
#include "ui/screens/PurchaseSuccessfulPanel.h"

namespace {

using namespace Quillmere;

constexpr const char* kPack = "CS003"; // 500 "_BC" for "roostel.coins.small"

class PurchaseTest : public AppTests::GameFixture {
protected:
    void Launch(int times) {
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return GameLoaded(times); }));
        ASSERT_TRUE(RunUntil([&] { return Shop().PurchasingAvailable(); }))
            << "the sandbox store did not start";
        // The new player's welcome takes its turn in the popup queue whenever loading ends: closed
        // first, so that it cannot come up between the purchase's own popups.
        CloseWelcome();
    }
    ShopManager& Shop() { return MainSceneContainer()->Resolve<ShopManager>(); }
    Engine::DesktopSandboxStore& Sandbox() { return game->Project().Resolve<Engine::DesktopSandboxStore>(); }

    // The main scene has no interface canvas of its own yet: the tile gets one, with an event system.
    CashShopGridItem& PutTile(const std::string& packID) { return PutTile(Pack(packID)); }
    CashShopGridItem& PutTile(const CashShopItemData& pack) {
        Engine::SceneObject* canvas = Engine::SceneObject::Create("ShopCanvas");
        canvas->ReplaceTransform<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
        if (!Engine::EventSystem::GetCurrent())
            Engine::SceneObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        return *MainSceneContainer()->Resolve<CashShopGridItem::Factory>().Create(
            canvas->GetTransform(), pack, Shop().GetLocalisedPriceStringForSKU(pack.SKU));
    }
    CashShopItemData Pack(const std::string& packID) {
        return *game->Project().Resolve<DataManager>().GetCashShopDataByID(packID);
    }
    template <class T> static T& Part(CashShopGridItem& tile, const char* path) {
        return *tile.GetSceneObject().FindChild(path)->GetComponent<T>();
    }
    void Tap(CashShopGridItem& tile) {
        TapControl(*tile.GetSceneObject().FindChild(CashShopGridItem::PurchaseButtonPath));
    }
    // No question shown and no blocker over the screen.
    bool QuestionGone() {
        for (GenericPopup* popup :
             Engine::SceneRegistry::Instance().FindComponentsInAllScenes<GenericPopup>())
            if (popup->Showing()) return false;
        auto& blocker = game->Project().Resolve<BlockerManager>();
        return blocker.OpenRequestCount() == 0 &&
               (!blocker.BlockerImage() || !blocker.BlockerImage()->GetSceneObject().IsActiveInHierarchy() ||
                blocker.BlockerImage()->GetColour().a <= 0.0f);
    }
    static int Coins(const std::vector<QuantityTuple>& items) {
        int coins = 0;
        for (const QuantityTuple& item : items)
            coins += item.id == "_BC" ? item.quant : 0;
        return coins;
    }
    int StoredCoins() {
        auto world = StoredWorld();
        return world ? Coins(world->PlayerInstance.CurrentItems) : -1;
    }
    bool NothingPending() const {
        return Engine::Files::ReadText(Engine::AppFolders::PersistentDataPath() / "SandboxPurchases.json") ==
               "[]";
    }
    // Whether the service has closed the transaction: then it no longer confirms it for its buyer.
    bool Closed(const std::string& transactionId) {
        return service->Store().ConfirmTransaction(*StoredUser(), transactionId, "roostel.coins.small", 0) ==
               Tools::ServiceStore::TransactionResult::AlreadyDone;
    }
    int BuyShopPackLines() const {
        std::ifstream file(folder.Path() / "data" / "analytics.jsonl");
        int lines = 0;
        for (std::string line; std::getline(file, line);)
            lines += line.find("BuyShopPack") != std::string::npos;
        return lines;
    }
    ErrorPanel* PanelTitled(const std::string& title) {
        for (ErrorPanel* panel : Engine::SceneRegistry::Instance().FindComponentsInAllScenes<ErrorPanel>()) {
            auto* text =
                panel->GetSceneObject().FindChild(ErrorPanel::TitlePath)->GetComponent<Engine::Text>();
            if (text->GetText() == title) return panel;
        }
        return nullptr;
    }
};

TEST_F(PurchaseTest, ATileWithoutAPictureShowsItsFirstItemAndOneWithoutContentsShowsNoCount) {
    Launch(1);
    CashShopItemData unpictured = Pack(kPack);
    unpictured.ImagePath.clear();
    CashShopGridItem& tile = PutTile(unpictured);
    Engine::Image& picture = Part<Engine::Image>(tile, CashShopGridItem::MainImagePath);
    ASSERT_TRUE(RunUntil([&] { return picture.GetSprite() != nullptr; })) << "no picture arrived";
    EXPECT_EQ(picture.GetSprite()->GetName(), "_BC") << "the first item's picture";

    CashShopItemData empty = unpictured;
    empty.Contents.clear();
    CashShopGridItem& bare = PutTile(empty);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, std::string("Cash-shop pack ") + kPack + " has no contents"));
    EXPECT_EQ(Part<Engine::Text>(bare, CashShopGridItem::QuantityTextPath).GetText(), "");
    EXPECT_EQ(Part<Engine::Text>(bare, CashShopGridItem::PriceTextPath).GetText(), "$0.99");
    const auto templatePicture = Part<Engine::Image>(bare, CashShopGridItem::MainImagePath).GetSprite();
    RunFrames(10, 1.0f / 60.0f);
    EXPECT_EQ(Part<Engine::Image>(bare, CashShopGridItem::MainImagePath).GetSprite(), templatePicture)
        << "no picture to ask for: the template's stays";
}

TEST_F(PurchaseTest, ATappedTileBuysItsPackOnceThroughTheServiceAndADeclineChangesNothing) {
    Launch(1);
    const int before = Coins(World().GetPlayerInstance().CurrentItems);
    CashShopGridItem& tile = PutTile(kPack);
    EXPECT_EQ(Part<Engine::Text>(tile, CashShopGridItem::QuantityTextPath).GetText(), "500");
    EXPECT_EQ(Part<Engine::Text>(tile, CashShopGridItem::PriceTextPath).GetText(), "$0.99");
    Engine::Image& picture = Part<Engine::Image>(tile, CashShopGridItem::MainImagePath);
    ASSERT_TRUE(RunUntil([&] { return picture.GetSprite() != nullptr; })) << "no picture arrived";
    EXPECT_EQ(picture.GetSprite()->GetName(), kPack);

    Tap(tile);
    Tap(tile); // a quick second tap
    ASSERT_TRUE(Sandbox().IsAsking());
    EXPECT_EQ(BuyShopPackLines(), 1);
    ASSERT_TRUE(Sandbox().Answer(true));
    ASSERT_TRUE(RunUntil([&] { return CountInfo("Purchase Completed") == 1; }));
    ASSERT_TRUE(RunUntil([&] { return StoredCoins() == before + 500 && NothingPending(); }))
        << "the pack was not stored, or stayed pending with the store";
    EXPECT_EQ(Coins(World().GetPlayerInstance().CurrentItems), before + 500);
    const auto granted = StoredWorld()->PlayerInstance.GrantedTransactionIDs;
    ASSERT_EQ(granted.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return Closed(granted.front()); }));
    EXPECT_EQ(World().GetPlayerInstance().SKUPurchases,
              (std::vector<QuantityTuple>{{"roostel.coins.small", 1}}));

    // Declined: the error panel says so, its button closes it, and nothing changed. The first question
    // and the purchase popup go first, their blocker faded out, so that the tap reaches the tile.
    EXPECT_FALSE(tile.IsPurchasing());
    PurchaseSuccessfulPanel& popup = MainSceneContainer()->Resolve<PurchaseSuccessfulPanel>();
    EXPECT_TRUE(popup.Showing()) << "the purchase popup";
    popup.Hide();
    ASSERT_TRUE(RunUntil([&] { return QuestionGone() && !popup.GetSceneObject().IsActiveSelf(); }))
        << "the answered question or the popup's slide out stayed";
    Tap(tile);
    ASSERT_TRUE(Sandbox().Answer(false));
    ASSERT_TRUE(RunUntil([&] { return PanelTitled("Purchase Cancelled") != nullptr; }));
    ErrorPanel* cancelled = PanelTitled("Purchase Cancelled");
    EXPECT_EQ(cancelled->GetSceneObject()
                  .FindChild(ErrorPanel::DescriptionPath)
                  ->GetComponent<Engine::Text>()
                  ->GetText(),
              "The purchase was cancelled");
    cancelled->GetSceneObject()
        .FindChild(ErrorPanel::CloseButtonPath)
        ->GetComponent<Engine::Button>()
        ->OnClick.Raise();
    EXPECT_TRUE(RunUntil([&] { return PanelTitled("Purchase Cancelled") == nullptr; }))
        << "the panel did not close";
    EXPECT_EQ(Coins(World().GetPlayerInstance().CurrentItems), before + 500);
    EXPECT_EQ(BuyShopPackLines(), 2);
}

// A run stops right after the player said yes (before the service's reply), or right after the grant
// (before its save has surely landed): the next start grants the pack, once.
TEST_F(PurchaseTest, APurchaseInterruptedByAStopIsGrantedOnceAtTheNextStart) {
    for (const bool afterGrant : {false, true}) {
        SCOPED_TRACE(afterGrant ? "stopped after the grant" : "stopped before the reply");
        const int launches = afterGrant ? 2 : 0;
        Launch(launches + 1);
        const int before = Coins(World().GetPlayerInstance().CurrentItems);
        Tap(PutTile(kPack));
        ASSERT_TRUE(Sandbox().Answer(true));
        if (afterGrant) {
            ASSERT_TRUE(RunUntil([&] { return CountInfo("Purchase Completed") == 1; }));
        }
        Launch(launches + 2); // the stop, and the next start
        ASSERT_TRUE(RunUntil([&] { return StoredCoins() == before + 500 && NothingPending(); }));
        int frames = 0;
        RunUntil([&] { return ++frames > 60; }); // a second on: nothing more arrives
        EXPECT_EQ(StoredCoins(), before + 500);
        EXPECT_EQ(Coins(World().GetPlayerInstance().CurrentItems), before + 500);
    }
}

} // namespace
