// A whole desktop purchase: the shop asks IAPManager, the sandbox store asks the player, the local
// service confirms the receipt, the pack is granted once and the world with it is saved.

#include "GameFixture.h"

#include <algorithm>
#include <vector>

#include "core/data/DataManager.h"
#include "core/startup/IWorldPersistence.h"
#include "engine/io/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "platform/IAPManager.h"
#include "platform/IPlatformServer.h"
#include "ui/framework/ErrorPanel.h"

namespace {

using namespace Quillmere;

constexpr const char* kPack = "roostel.coins.small"; // 500 "_BC" in the master data

// The shop's part: grants the pack's contents to the player.
struct Shop : Tarnwick::ITarnwickStorefront {
    WorldManager* world = nullptr;
    const DataManager* data = nullptr;
    std::vector<std::string> granted, failed;

    std::vector<std::string> GetConsumableSkus() override {
        std::vector<std::string> skus;
        for (const auto& pack : data->GetAllCashShopData())
            skus.push_back(pack.SKU);
        return skus;
    }
    std::vector<std::string> GetNonConsumableSkus() override { return {}; }
    std::vector<std::string> GetSubscriptionSkus() override { return {}; }
    bool PlayerCanPurchase(const std::string&) override { return true; }
    void OnPromotedPurchaseBlocked(const std::string&) override {}
    void OnPurchaseCompleted(const std::string& sku) override {
        granted.push_back(sku);
        for (const QuantityTuple& item : data->GetCashShopDataBySKU(sku)->Contents)
            world->GetPlayerInstance().CurrentItems.push_back(item);
    }
    void OnPurchaseFailed(const std::string& sku, Tarnwick::IAPErrors) override { failed.push_back(sku); }
    void OnInitialiseFailed(Tarnwick::IAPErrors) override { failed.push_back("init"); }
};

class PurchaseTest : public AppTests::GameFixture {
protected:
    Tarnwick::IAPManager& OpenShop() {
        shop.world = &World();
        shop.data = &game->Project().Resolve<DataManager>();
        Engine::Scene* main = Engine::SceneRegistry::Instance().FindScene("MainScene");
        auto& iap = game->Scenes().GetContainer(*main)->Resolve<Tarnwick::IAPManager>();
        iap.InitialisePurchasing(shop, game->Project().Resolve<Tarnwick::IPlatformServer>(),
                                 [this] { game->Project().Resolve<IWorldPersistence>().SaveGame(nullptr); });
        return iap;
    }
    int PacksInStoredWorld() {
        auto world = StoredWorld();
        if (!world) return -1;
        return static_cast<int>(std::count(world->PlayerInstance.CurrentItems.begin(),
                                           world->PlayerInstance.CurrentItems.end(),
                                           QuantityTuple("_BC", 500)));
    }
    std::filesystem::path PendingFile() const {
        return Engine::AppFolders::PersistentDataPath() / "SandboxPurchases.json";
    }

    Shop shop;
};

TEST_F(PurchaseTest, ASandboxPurchaseIsConfirmedByTheServiceGrantedOnceAndSaved) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    Tarnwick::IAPManager& iap = OpenShop();
    ASSERT_TRUE(RunUntil([&] { return iap.IsInitialised(); })) << "the sandbox store did not start";
    EXPECT_EQ(iap.getLocalisedPriceString(kPack), "$0.99");
    const int before = PacksInStoredWorld();

    iap.PurchaseProduct(kPack);
    ErrorPanel* confirm = Engine::SceneRegistry::Instance().FindFirstComponent<ErrorPanel>();
    ASSERT_NE(confirm, nullptr) << "the sandbox store did not ask";
    confirm->GetSceneObject()
        .FindChild(ErrorPanel::CloseButtonPath)
        ->GetComponent<Engine::Button>()
        ->OnClick.Raise();
    ASSERT_TRUE(RunUntil([&] { return PacksInStoredWorld() == before + 1; })) << "the pack was not saved";
    EXPECT_EQ(shop.granted, std::vector<std::string>{kPack});
    EXPECT_TRUE(shop.failed.empty());
    ASSERT_TRUE(RunUntil([&] { return Engine::Files::ReadText(PendingFile()) == "[]"; }))
        << "the purchase stayed pending with the store";

    StartGame(); // the next run delivers nothing again
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(2); }));
    shop.granted.clear();
    Tarnwick::IAPManager& next = OpenShop();
    ASSERT_TRUE(RunUntil([&] { return next.IsInitialised(); }));
    RunFrames(10);
    EXPECT_TRUE(shop.granted.empty());
    EXPECT_EQ(PacksInStoredWorld(), before + 1);
}

} // namespace
