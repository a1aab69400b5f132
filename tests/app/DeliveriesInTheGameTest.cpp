// Deliveries in the running game against the local platform service, called from the main scene's
// container as the delivery menu will, with game time passed by an input script's wait on the headless
// frame clock: a new account's purchase pays its contents into the inventory at once, its record
// reaches the stored world, and once its cooldown has passed the record is gone and it sells again;
// saved records long due, one of a delivery the content has dropped, are cleared and paid at start.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/FramePacer.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"

namespace {

using namespace Quillmere;
using Managers::DeliveryManager;

class DeliveriesInTheGame : public AppTests::GameFixture {
protected:
    void Frame() { pacer.RunHeadlessFrame(); }
    void Wait(int seconds, const std::function<void()>& each) { WaitGameSeconds(pacer, seconds, each); }
    static bool StoresPaidRecordOf(const WorldInstance& world, const std::string& id) {
        for (const auto& record : world.DeliveryInstances.Items) {
            if (record->DataID == id && record->ItemsGiven) return true;
        }
        return false;
    }

    FramePacer pacer{false, [](FramePacer::Clock::time_point, bool) { return false; }};
};

TEST_F(DeliveriesInTheGame, APurchasePaysAtOnceIsSavedAndSellsAgainAfterItsCooldown) {
    StartGame();
    Engine::Subscription running = game->OnMainSceneRunning.SubscribeScoped([&] { pacer.StartCounting(); });
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }, FramePacer::kFrameSeconds, [&] { Frame(); }));
    DeliveryManager& deliveries = Main<DeliveryManager>();
    PlayerManager& player = Main<PlayerManager>();
    ASSERT_EQ(player.GetPackagesCurrency(), 200);
    const int price = Main<DataManager>().GetDeliveryDataByID("_G001")->value;
    std::vector<std::vector<QuantityTuple>> arrived;
    deliveries.OnDeliveryArrived.Subscribe([&](DeliveryInstance& d) { arrived.push_back(d.Items); });

    std::vector<QuantityTuple> expected = player.GetItems();
    deliveries.BeginDelivery("_G001");
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_FALSE(arrived.front().empty());
    auto add = [&](const QuantityTuple& item) {
        for (QuantityTuple& held : expected) {
            if (held.id == item.id) {
                held.quant += item.quant;
                return;
            }
        }
        expected.push_back(item);
    };
    add({"_BC", -price});
    for (const QuantityTuple& item : arrived.front())
        add(item);
    for (const QuantityTuple& item : expected)
        EXPECT_EQ(player.GetItemQuant(item.id), item.quant) << item.id;
    EXPECT_TRUE(deliveries.IsDeliveryOnCooldown("_G001"));
    EXPECT_EQ(deliveries.GetDeliveryTimeRemaining("_G001"), 300);

    // The record stays in the world the save loop stores until its 300 seconds are up.
    const double boughtAt = pacer.CountedGameSeconds();
    const int deliveryCurrency = player.GetPackagesCurrency();
    bool stored = false;
    double goneAfter = -1.0;
    int frames = 0;
    Wait(302, [&] {
        if (++frames % 60 == 0 && !stored) {
            auto world = StoredWorld();
            stored = world && StoresPaidRecordOf(*world, "_G001");
        }
        if (goneAfter < 0.0 && !deliveries.IsDeliveryOnCooldown("_G001"))
            goneAfter = pacer.CountedGameSeconds() - boughtAt;
    });
    EXPECT_TRUE(stored) << "the save loop never stored the record";
    EXPECT_GT(goneAfter, 299.0) << "300 seconds from the purchase's whole-second stamp";
    EXPECT_LT(goneAfter, 302.0);
    EXPECT_TRUE(World().GetDeliveryInstances().empty());
    EXPECT_FALSE(deliveries.IsDeliveryOnCooldown("_G001"));
    deliveries.BeginDelivery("_G001");
    ASSERT_EQ(arrived.size(), 2u) << "sells again";
    EXPECT_TRUE(deliveries.IsDeliveryOnCooldown("_G001"));
    int paidBack = 0;
    for (const QuantityTuple& item : arrived.back())
        paidBack += item.id == "_BC" ? item.quant : 0;
    EXPECT_EQ(player.GetPackagesCurrency(), deliveryCurrency - price + paidBack);
    for (const char* warning : {"names no delivery", "no longer in the content", "AddItem refused",
                                "RemoveItem refused", "Unknown item pool"}) {
        EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, warning)) << warning;
    }
}

// Two saved records whose time ran out long ago, unpaid: one of a delivery the content no longer has.
// The first tick clears both and pays both, with one warning naming the one that left.
TEST_F(DeliveriesInTheGame, SavedRecordsWaitingSinceLongAgoArePaidOnTheFirstTick) {
    GameComposition::Options options = Unattended();
    options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DeliveriesWaiting.json";
    StartGame(options);
    Engine::Subscription running = game->OnMainSceneRunning.SubscribeScoped([&] { pacer.StartCounting(); });
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }, FramePacer::kFrameSeconds, [&] { Frame(); }));
    for (int i = 0; i < 90; ++i)
        Frame();
    EXPECT_TRUE(World().GetDeliveryInstances().empty());
    PlayerManager& player = Main<PlayerManager>();
    EXPECT_EQ(player.GetItemQuant("_S001"), 1 + 3);
    EXPECT_EQ(player.GetItemQuant("_C001"), 2);
    EXPECT_EQ(player.GetPackagesCurrency(), 200 + 5);
    std::vector<std::string> warnings = log.Messages(Engine::LogLevel::Warning);
    std::erase_if(warnings, [](const std::string& w) {
        return w.find("deliver") == std::string::npos && w.find("_G0") == std::string::npos &&
               w.find("refused") == std::string::npos;
    });
    EXPECT_EQ(warnings, std::vector<std::string>{"The saved delivery _G009 is no longer in the content: its "
                                                 "record is cleared and its contents paid"});
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());

    Engine::Application::SetPaused(true); // saves at once
    ASSERT_TRUE(RunUntil([&] { return log.Contains(Engine::LogLevel::Info, "Saved state to"); }, 0.0f));
    auto saved =
        Engine::Json::FromJson<WorldInstance>(*Engine::Files::ReadText(GameConstants::GetSavePath()));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->DeliveryInstances.Items.empty());
}

} // namespace
