// Campaigns over the real reservation manager, with scripted draws: who a campaign reserves (VIPs
// first, once each and only when free to come, species drawn by weight up to its least number), when
// its price is taken and counted, what the offer shows, and a grant that is neither paid nor counted.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "economy/advertising/AdvertisingManager.h"
#include "engine/base/Random.h"
#include "world/GuestsFixture.h"

namespace {

using namespace Quillmere;
using Managers::AdvertisingManager;
using Names = std::vector<std::string>;

// Shared by the campaigns and the expected balances. The refused purchase holds Price - 1, one
// short of it.
constexpr int Price = 30;

// A campaign without restrictions: maxUses of -1 sets no limit and the prerequisite "-" with 0
// purchases sets no gate. The duration of 600 comes back as the time limit of each reservation.
AdvertisingData Campaign(const std::string& id, std::vector<QuantityTuple> birds, int minNumBirds) {
    AdvertisingData campaign;
    campaign.id = id;
    campaign.value = Price;
    campaign.birdsAttracted = std::move(birds);
    campaign.minNumBirds = minNumBirds;
    campaign.duration = 600;
    campaign.maxUses = -1;
    campaign.prerequisiteAdPurchases = {"-", 0};
    return campaign;
}

class AdvertisingFixture : public WorldTests::GuestsFixture {
protected:
    // The reservation manager must be initialised before the advertising manager receives it. The
    // subscription turns each announcement into text, such as "_A001 2" for two reservations.
    void SetUp() override {
        GuestsFixture::SetUp();
        InitialiseReservations();
        advertising.Initialise(player, data, reservations);
        advertising.OnAdvertisementPurchased.Subscribe(
            [this](const std::string& id, const AdvertisingManager::Reservations& created) {
                events.push_back(id + " " + std::to_string(created.size()));
            });
    }
    // The script of draws is static, so draws left unused by one test would otherwise be served to
    // the next.
    void TearDown() override {
        Engine::Random::ClearScript();
        GuestsFixture::TearDown();
    }
    // Only the campaign list is replaced; the rest of the master data stays as the base fixture
    // left it. The change reaches the managers through SetMasterData.
    void SetCampaigns(std::vector<AdvertisingData> campaigns) {
        master.advertisingCampaignData = std::move(campaigns);
        data.SetMasterData(master);
    }
    // Writes straight into the world, past the reservation manager and the campaign, so the VIP is
    // already waiting without a draw, a price or an event.
    void AddVIPReservation(const std::string& vipID) {
        auto reservation = std::make_shared<ReservationInstance>();
        reservation->birdInstance.DataID = "_B001";
        reservation->birdInstance.VIPID = vipID;
        world.AddReservation(reservation);
    }
    // "species" or "species/VIP", with the time limit.
    static Names Describe(const AdvertisingManager::Reservations& list) {
        Names names;
        for (const auto& r : list) {
            const BirdInstance& bird = r->birdInstance;
            names.push_back(bird.DataID + (bird.IsVIP() ? "/" + bird.VIPID : "") + " " +
                            std::to_string(r->maxTime));
        }
        return names;
    }

    AdvertisingManager advertising;
    Names events; // "campaign count" per raise
};

// The fields with defaults come last, so a row lists only what differs from an empty world and a
// balance of 100. An empty `logged` means the log is not checked.
struct Case {
    const char* name;
    std::vector<QuantityTuple> birds;
    int minNumBirds;
    std::vector<double> draws;
    Names expected; // reservations created, in order; none: nothing bought
    std::vector<std::string> staying = {};
    std::vector<std::string> waiting = {};
    int held = 100;
    std::string logged = ""; // a warning, or the ledger's note of a refused price
    std::string id = "_A001";
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The fixture is not itself parameterised, so WithParamInterface adds GetParam to it.
class CampaignPurchase : public AdvertisingFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(CampaignPurchase, ReservesItsGuestsAndTakesThePriceOnlyForThem) {
    const Case& c = GetParam();
    SetCampaigns({Campaign("_A001", c.birds, c.minNumBirds)});
    for (const std::string& vip : c.staying)
        AddVIPGuest(vip);
    for (const std::string& vip : c.waiting)
        AddVIPReservation(vip);
    player.AddItem("_BC", c.held);
    // Scripted last, so that nothing in the preparation can use up a draw meant for the purchase.
    Engine::Random::Script(c.draws);

    const auto created = advertising.BuyAdvertisement(c.id);

    EXPECT_EQ(Describe(created), c.expected);
    // VIPs already waiting still count: with _V002 waiting and three guests reserved, the total is
    // 4.
    EXPECT_EQ(reservations.GetReservations().size(), c.waiting.size() + c.expected.size());
    const bool bought = !c.expected.empty();
    // The price is charged once per purchase, not per guest: 100 becomes 70 whether one guest or
    // three are reserved.
    EXPECT_EQ(player.GetPackagesCurrency(), bought ? c.held - Price : c.held);
    EXPECT_EQ(player.GetAdvertPurchases("_A001"), bought ? 1 : 0);
    EXPECT_EQ(events, bought ? Names{"_A001 " + std::to_string(c.expected.size())} : Names{});
    if (!c.logged.empty()) {
        // The refusals come from different places and at different levels, so a match in either is
        // accepted.
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.logged) ||
                    log.Contains(Engine::LogLevel::Info, c.logged))
            << c.logged;
    }
}

// In "VIP first" _V001 takes one of three places without a draw. The two species then weigh 1
// each, so draw 1 gives _B002 and draw 0 gives _B001. The least number does not cap VIPs: two come
// where it is 1.
const std::vector<Case> Cases = {
    // Species tickets by weight: draws 0 to 2 give the first species, 3 the second.
    {"three to one fill", {{"_B001", 3}, {"_B002", 1}}, 2, {2, 3}, {"_B001 600", "_B002 600"}},
    {"VIP first",
     {{"_B001", 1}, {"_V001", 1}, {"_B002", 1}},
     3,
     {1, 0},
     {"_B001/_V001 600", "_B002 600", "_B001 600"}},
    {"two VIP tickets above the least number",
     {{"_V001", 1}, {"_V002", 1}, {"_B002", 1}},
     1,
     {},
     {"_B001/_V001 600", "_B001/_V002 600"}},
    // A VIP staying or waiting is not reserved again; species take the place.
    {"VIPs staying and waiting skipped",
     {{"_V001", 1}, {"_V002", 1}, {"_V003", 1}, {"_B002", 1}},
     3,
     {0},
     {"_B001/_V003 600", "_B002 600", "_B002 600"},
     {"_V001"},
     {"_V002"}},
    {"VIP of weight 2 comes once", {{"_V001", 2}, {"_B002", 1}}, 1, {}, {"_B001/_V001 600"}},
    {"no species to fill",
     {{"_V001", 1}},
     3,
     {},
     {"_B001/_V001 600"},
     {},
     {},
     100,
     "has no species to fill 3 guests; it reserves 1"},
    // Nothing to reserve, nothing to pay, an unknown campaign: nothing changes.
    {"only VIP staying", {{"_V001", 1}}, 1, {}, {}, {"_V001"}, {}, 100, "has no guest free to reserve"},
    {"price refused", {{"_B001", 1}}, 1, {0}, {}, {}, {}, Price - 1, "We don't have enough _BC to remove"},
    {"unknown campaign",
     {{"_B001", 1}},
     1,
     {0},
     {},
     {},
     {},
     100,
     "BuyAdvertisement refused: no campaign _A777",
     "_A777"},
    // A pick the reservation manager refuses is logged; the others are made and announced.
    {"refused pick",
     {{"_B001", 1}, {"_B099", 1}},
     2,
     {1, 0},
     {"_B001 600"},
     {},
     {},
     100,
     "Campaign _A001 could not reserve _B099"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CampaignPurchase, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& row) {
                             // Test names may not contain spaces, so "VIP first" becomes
                             // "VIP_first". The cast matters because isalnum is undefined for
                             // negative char values.
                             std::string name = row.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// No draws are scripted: each campaign has a single species, so chance cannot change the outcome.
TEST_F(AdvertisingFixture, TheOfferHonoursUsesAndPrerequisites) {
    AdvertisingData limited = Campaign("_A001", {{"_B001", 1}}, 1);
    limited.maxUses = 2;
    AdvertisingData gated = Campaign("_A002", {{"_B002", 1}}, 1);
    gated.prerequisiteAdPurchases = {"_A001", 2};
    SetCampaigns({limited, gated, Campaign("_A003", {{"_B002", 1}}, 1)});
    // Ten prices cover the five purchases below, so a missing offer is never due to the balance.
    player.AddItem("_BC", 10 * Price);

    EXPECT_EQ(advertising.GetAvailableAds(), (Names{"_A001", "_A003"}));
    advertising.BuyAdvertisement("_A001");
    // One purchase is below both the limit of 2 and the gate of 2, so the offer is unchanged. The
    // next one reaches both at once.
    EXPECT_EQ(advertising.GetAvailableAds(), (Names{"_A001", "_A003"}));
    advertising.BuyAdvertisement("_A001");
    EXPECT_EQ(advertising.GetAvailableAds(), (Names{"_A002", "_A003"})) << "used up, and the gate opened";
    for (int i = 0; i < 3; ++i)
        advertising.BuyAdvertisement("_A003");
    EXPECT_EQ(advertising.GetAvailableAds(), (Names{"_A002", "_A003"})) << "no limit";
}

TEST_F(AdvertisingFixture, AGrantReservesAndAnnouncesWithoutPriceOrCount) {
    SetCampaigns({Campaign("_A001", {{"_V001", 1}, {"_B002", 1}}, 2)});
    player.AddItem("_BC", 100);
    // One draw is enough, as the VIP takes the first of the two places without one.
    Engine::Random::Script({0});

    EXPECT_EQ(Describe(advertising.AddAdvertisement("_A001")), (Names{"_B001/_V001 600", "_B002 600"}));
    EXPECT_EQ(reservations.GetReservations().size(), 2u);
    EXPECT_EQ(events, Names{"_A001 2"});
    // The same campaign bought would leave 70 and a count of 1.
    EXPECT_EQ(player.GetPackagesCurrency(), 100);
    EXPECT_EQ(player.GetAdvertPurchases("_A001"), 0);
    EXPECT_EQ(advertising.GetAvailableAds(), Names{"_A001"});
}

} // namespace
