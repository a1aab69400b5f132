// The reservations of future guests, one case a row: the start guest of a new game, expiry, the gates
// and caps of the 900-second top-up, the level window of the campaigns it draws from, chance VIPs, and
// VIPs who are staying or already reserved, whom neither a top-up nor chance may reserve again.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "world/GuestsFixture.h"

namespace {

using namespace Quillmere;
using Events = std::vector<std::string>;

AdvertisingData Campaign(const std::string& id, float levelUnlocked, const std::vector<std::string>& birds) {
    AdvertisingData campaign;
    campaign.id = id;
    campaign.levelUnlocked = levelUnlocked;
    for (const std::string& bird : birds)
        campaign.birdsAttracted.push_back({bird, 1});
    return campaign;
}

// The tutorial's campaign and one above every window come first, so that a draw of the first entry
// shows at once a campaign let in that should not be.
const std::vector<AdvertisingData> ByLevel = {
    Campaign("_A099", 0, {"_B004"}), Campaign("_A003", 3, {"_B003"}), Campaign("_A002", 2, {"_B002"}),
    Campaign("_A001", 1, {"_B001", "_B002"})};
const std::vector<AdvertisingData> WithVIPs = {Campaign("_A005", 1, {"_V001", "_V002", "_B001"})};
const std::vector<AdvertisingData> OnlyVIPs = {Campaign("_A005", 1, {"_V001", "_V002"})};

struct Waiting {
    std::string id; // species, or VIP
    std::int64_t maxTime;
    std::int64_t age; // seconds since it was made
};

enum class Action { Start, Step, Reserve, RemoveTwice };

struct Case {
    const char* name;
    float level;
    Action action;
    Events expected;
    std::vector<Waiting> waiting = {};
    std::int64_t sinceRefresh = 0;
    bool menuOpen = false;
    std::vector<std::string> vipGuests = {};
    std::vector<AdvertisingData> campaigns = ByLevel;
    std::vector<double> draws = {0, 0, 0};
    std::string reserve = ""; // Action::Reserve: the id, with chance VIPs allowed
    std::string warning = "";
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ReservationManagerTest : public WorldTests::GuestsFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        GuestsFixture::SetUp();
        SetLevels(std::vector<int>(10, 100));
    }
    void TearDown() override {
        Engine::Random::ClearScript();
        GuestsFixture::TearDown();
    }

    void Arrange(const Case& c) {
        master.advertisingCampaignData = c.campaigns;
        data.SetMasterData(master);
        Record().Level = static_cast<int>(c.level);
        Record().Experience = static_cast<int>((c.level - static_cast<float>(Record().Level)) * 100.0f);
        Record().lastReservationTimestamp = Now - c.sinceRefresh;
        for (const Waiting& w : c.waiting) {
            auto reservation = std::make_shared<ReservationInstance>();
            reservation->ReservationStartTime = Now - w.age;
            reservation->maxTime = w.maxTime;
            const bool vip = w.id.rfind("_V", 0) == 0;
            reservation->birdInstance.DataID = vip ? "_B001" : w.id;
            if (vip) reservation->birdInstance.VIPID = w.id;
            world.AddReservation(reservation);
        }
        for (const std::string& vipID : c.vipGuests)
            AddVIPGuest(vipID);
        menu->GetSceneObject().SetActive(c.menuOpen);
        InitialiseReservations();
        reservations.OnReservationCreated.Subscribe([this](ReservationInstance& r) {
            const BirdInstance& bird = r.birdInstance;
            events.push_back("Created " + bird.DataID + (bird.IsVIP() ? "/" + bird.VIPID : "") + " " +
                             std::to_string(r.maxTime));
        });
        reservations.OnReservationRemoved.Subscribe(
            [this](ReservationInstance& r) { events.push_back("Removed " + Name(r)); });
        reservations.OnReservationExpired.Subscribe(
            [this](ReservationInstance& r) { events.push_back("Expired " + Name(r)); });
        Engine::Random::Script(c.draws);
    }
    static std::string Name(const ReservationInstance& r) {
        return r.birdInstance.IsVIP() ? r.birdInstance.VIPID : r.birdInstance.DataID;
    }

    void Act(const Case& c) {
        const std::int64_t stamp = Record().lastReservationTimestamp;
        try {
            switch (c.action) {
            case Action::Start:
                (void)reservations.DoPrioritizedStart();
                break;
            case Action::Step:
                reservations.SetCanTick(true);
                RunFrames(1, 0.1f); // the first tick steps at once
                reservations.Tick();
                break;
            case Action::Reserve:
                reservations.CreateReservation(c.reserve, 900, true);
                break;
            case Action::RemoveTwice: {
                const auto first = reservations.GetReservations().front();
                for (int i = 0; i < 2; ++i)
                    events.push_back(reservations.RemoveReservation(first) ? "true" : "false");
                break;
            }
            }
        } catch (const std::invalid_argument& error) {
            events.push_back(std::string("Threw ") + error.what());
        }
        if (Record().lastReservationTimestamp != stamp) events.push_back("Refreshed");
    }

    Events events;
};

TEST_P(ReservationManagerTest, ReservationsComeGoAndAreToppedUp) {
    const Case& c = GetParam();
    Arrange(c);
    Act(c);
    EXPECT_EQ(events, c.expected);
    if (!c.warning.empty()) {
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.warning));
    }
}

const std::vector<Waiting> Six(6, Waiting{"_B003", -1, 10});
const std::vector<Waiting> Seven(7, Waiting{"_B003", -1, 10});
const Events ThreeOfB002 = {"Created _B002 900", "Created _B002 900", "Created _B002 900", "Refreshed"};
const Events ThreeOfB001 = {"Created _B001 900", "Created _B001 900", "Created _B001 900", "Refreshed"};
const std::vector<Case> Cases = {
    // A new game reserves its start guest, never a VIP, and only once.
    {"new game", 0.0f, Action::Start, {"Created _B001 -1"}, {}, 0, false, {}, ByLevel, {0.99, 0}},
    {"second start", 0.0f, Action::Start, {}, {{"_B001", -1, 5000}}},
    {"new game with a guest staying", 0.0f, Action::Start, {}, {}, 0, false, {"_V001"}},
    // Expiry: from 900 seconds on, two neighbours in the same step; no limit, no expiry.
    {"expiry",
     1.0f,
     Action::Step,
     {"Removed _B002", "Expired _B002", "Removed _B003", "Expired _B003"},
     {{"_B001", 900, 899},
      {"_B002", 900, 900},
      {"_B003", 900, 5000},
      {"_B004", 0, 5000},
      {"_V001", -1, 5000}}},
    // A reservation is removed once: a second removal (an expired or seated guest confirmed) answers
    // false and announces nothing.
    {"removed twice", 3.0f, Action::RemoveTwice, {"Removed _B002", "true", "false"}, {{"_B002", -1, 10}}},
    // The top-up's gates.
    {"level 1.0", 1.0f, Action::Step, {}, {}, 5000},
    {"menu open", 3.0f, Action::Step, {}, {}, 5000, true},
    {"900 s", 3.0f, Action::Step, {}, {}, 900},
    {"901 s", 3.0f, Action::Step, ThreeOfB001, {}, 901},
    // Its cap: six waiting get three more, seven none but the wait restarts.
    {"six waiting", 3.0f, Action::Step, ThreeOfB001, Six, 901},
    {"seven waiting", 3.0f, Action::Step, {"Refreshed"}, Seven, 901},
    // Its level window: level - 5 to the even neighbour, at least 1, campaigns at the window in.
    {"level 6.5", 6.5f, Action::Step, ThreeOfB002, {}, 901},
    {"level 7.5", 7.5f, Action::Step, ThreeOfB002, {}, 901},
    {"level 3", 3.0f, Action::Step, ThreeOfB001, {}, 901},
    // Chance VIPs: one in five above level 1, only a VIP neither staying nor reserved.
    {"chance VIP",
     2.0f,
     Action::Reserve,
     {"Created _B001/_V003 900"},
     {{"_V002", -1, 10}},
     0,
     false,
     {"_V001"},
     ByLevel,
     {0.81, 0},
     "_B001"},
    {"chance missed",
     2.0f,
     Action::Reserve,
     {"Created _B001 900"},
     {},
     0,
     false,
     {},
     ByLevel,
     {0.8},
     "_B001"},
    {"every VIP taken",
     2.0f,
     Action::Reserve,
     {"Created _B001 900"},
     {{"_V002", -1, 10}},
     0,
     false,
     {"_V001", "_V003"},
     ByLevel,
     {0.99},
     "_B001"},
    // A VIP by id: a second reservation of it is allowed, a staying one refused.
    {"VIP reserved twice",
     2.0f,
     Action::Reserve,
     {"Created _B001/_V002 900"},
     {{"_V002", -1, 10}},
     0,
     false,
     {},
     ByLevel,
     {},
     "_V002"},
    {"VIP staying",
     2.0f,
     Action::Reserve,
     {"Threw Tried to create specific VIP reservation but that VIP already exists in world."},
     {},
     0,
     false,
     {"_V002"},
     ByLevel,
     {},
     "_V002"},
    // A top-up draws no VIP who is staying or reserved, by an earlier draw of its own too.
    {"top-up past taken VIPs",
     3.0f,
     Action::Step,
     {"Created _B001/_V002 900", "Created _B001 900", "Created _B001 900", "Refreshed"},
     {},
     901,
     false,
     {"_V001"},
     WithVIPs},
    {"top-up with no guest to offer",
     3.0f,
     Action::Step,
     {"Refreshed"},
     {{"_V002", -1, 10}},
     901,
     false,
     {"_V001"},
     OnlyVIPs,
     {0, 0, 0},
     "",
     "no reservation refreshed"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReservationManagerTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& row) {
                             std::string name = row.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

} // namespace
