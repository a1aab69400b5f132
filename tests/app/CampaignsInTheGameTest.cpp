// A campaign bought in the running game by a new account, through the managers the menus will call:
// its price and count go to the player's record, its guest is reserved by the game's reservation
// manager beside the start guest, and both reach the world the save loop stores.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Random.h"
#include "engine/runtime/UtcClock.h"
#include "world/managers/ReservationManager.h"

namespace {

using namespace Quillmere;

// Buys one campaign with the clock and the random draws fixed, so that the guest, its start time
// and the remaining currency can be checked exactly. The purchase is checked first in the
// managers' memory, then in the world read back from storage once the save loop has written it.
// `Start` is the clock reading that the new reservation must carry.
constexpr std::int64_t Start = 1'800'000'000;

class CampaignsInTheGame : public AppTests::GameFixture {
protected:
    // The random script is shared by the whole process, so it is cleared here even when an ASSERT
    // has ended the test early.
    void TearDown() override {
        Engine::Random::ClearScript();
        GameFixture::TearDown();
    }
    // Compares ids because the stored world is a separate copy; null entries are passed over.
    static bool Holds(const WorldInstance& stored, const std::string& instanceID) {
        const auto& list = stored.ReservationInstances.Items;
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& r) { return r && r->InstanceID == instanceID; });
    }
};

TEST_F(CampaignsInTheGame, ANewAccountBuysTheFirstCampaignAndItsGuestIsSavedWithTheWorld) {
    StartGame();
    // Set before the frames that load the world are run, so loading already sees this time.
    Engine::UtcClock::Set(Start);
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    ReservationManager& reservations = Main<ReservationManager>();
    ASSERT_EQ(reservations.GetReservations().size(), 1u) << "the start guest";
    PlayerManager& player = Main<PlayerManager>();
    ASSERT_EQ(player.GetPackagesCurrency(), 200);

    auto& advertising = Main<Managers::AdvertisingManager>();
    EXPECT_EQ(&advertising, &Main<Managers::AdvertisingManager>()) << "one for the scene";
    const auto offer = advertising.GetAvailableAds();
    ASSERT_TRUE(std::find(offer.begin(), offer.end(), "_A001") != offer.end());
    int announced = 0;
    // Counts only an event with the right id and exactly one reservation, so a wrong announcement
    // leaves the count at 0.
    advertising.OnAdvertisementPurchased.Subscribe(
        [&](const std::string& id, const Managers::AdvertisingManager::Reservations& created) {
            announced += id == "_A001" && created.size() == 1;
        });
    // Scripted only now, after loading, so that the draws made while loading do not use it.
    Engine::Random::Script({0}); // every ticket is the sparrow's
    const auto created = advertising.BuyAdvertisement("_A001");

    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created.front()->birdInstance.DataID, "_B001");
    EXPECT_EQ(created.front()->maxTime, 120);
    EXPECT_EQ(created.front()->ReservationStartTime, Start);
    EXPECT_EQ(announced, 1);
    // The campaign costs 30: 200 - 30 = 170.
    EXPECT_EQ(player.GetPackagesCurrency(), 170);
    EXPECT_EQ(player.GetAdvertPurchases("_A001"), 1);
    EXPECT_EQ(reservations.GetReservations().size(), 2u);
    // Pointers are compared: the world holds the very reservation that the purchase returned.
    EXPECT_EQ(World().GetReservations().back(), created.front());

    const std::string instanceID = created.front()->InstanceID;
    // Waits for this guest's id and not just for any stored world, since an earlier save may hold
    // the start guest alone.
    ASSERT_TRUE(RunUntil(
        [&] {
            auto stored = StoredWorld();
            return stored && Holds(*stored, instanceID);
        },
        0.5f))
        << "the save loop never stored the campaign's guest";
    const auto stored = StoredWorld();
    EXPECT_EQ(stored->ReservationInstances.Items.size(), 2u);
    EXPECT_EQ(stored->PlayerInstance.AdvertPurchases, (std::vector<QuantityTuple>{{"_A001", 1}}));
    // The currency is stored as an ordinary item, and the match needs both its id and the 170
    // left.
    EXPECT_TRUE(std::find(stored->PlayerInstance.CurrentItems.begin(),
                          stored->PlayerInstance.CurrentItems.end(),
                          QuantityTuple("_BC", 170)) != stored->PlayerInstance.CurrentItems.end());
}

} // namespace
