// The player's ledger: the inventory with its merges, refusals, events and currency flashes; the start
// fold of the legacy currency; experience and levels; the collection counters. The record is always
// the one the world holder holds.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "economy/LedgerFixture.h"
#include "engine/runtime/UtcClock.h"

namespace {

using namespace Quillmere;
using Engine::LogLevel;
using Items = std::vector<QuantityTuple>;

// The four subscriptions write into one list, so a test checks the order between different events
// as well as their number.
class PlayerManagerTest : public EconomyTests::LedgerFixture {
protected:
    // The base is set up first. The handlers capture this and append to events, so the tests fill
    // the record directly and call the player for the change under test alone.
    void SetUp() override {
        LedgerFixture::SetUp();
        player.OnItemQuantityChanged.Subscribe([this] { events.push_back("item"); });
        player.OnCurrencyQuantityChanged.Subscribe([this] { events.push_back("currency"); });
        player.OnXPModified.Subscribe(
            [this](int amount) { events.push_back("xp " + std::to_string(amount)); });
        player.OnLevelChanged.Subscribe([this] { events.push_back("level"); });
    }
    // Returns copies of the level-up events in logged order, leaving out whatever else was
    // reported to analytics.
    std::vector<Engine::ScriptedAnalyticsService::Logged> LevelUps() const {
        std::vector<Engine::ScriptedAnalyticsService::Logged> found;
        for (const auto& event : analyticsService.LoggedEvents()) {
            if (event.name == Engine::IAnalyticsService::EventLevelUp) found.push_back(event);
        }
        return found;
    }
    // ASSERT macros need a function that returns void, so a missing name is recorded with
    // ADD_FAILURE and -1 is returned, which matches no level or playtime expected here. A
    // parameter of another type makes std::get throw, which also fails the test.
    static std::int64_t Parameter(const Engine::ScriptedAnalyticsService::Logged& event,
                                  const std::string& name) {
        for (const auto& parameter : event.parameters) {
            if (parameter.name == name) return std::get<std::int64_t>(parameter.value);
        }
        ADD_FAILURE() << "no parameter " << name;
        return -1;
    }

    std::vector<std::string> events;
};

// Both lists are compared element by element, so after must give the stored order too: a changed
// tuple belongs at the end.
struct InventoryCase {
    const char* name;
    Items held;
    std::function<bool(PlayerManager&)> change; // answers the call's result
    bool result;
    Items after;
    std::vector<std::string> events;
    std::vector<std::string> flashes;
    std::string warning; // a warning containing this, or none at all when empty
    // Checked only when not empty. Unlike an empty warning, an empty info does not demand that
    // nothing was logged.
    std::string info = {};
};

void PrintTo(const InventoryCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the row parameter to the fixture; the plain TEST_F cases go on using PlayerManagerTest
// itself.
class InventoryTable : public PlayerManagerTest, public ::testing::WithParamInterface<InventoryCase> {};

TEST_P(InventoryTable, ChangesTheHeldListAndReportsIt) {
    const InventoryCase& c = GetParam();
    // Written straight into the record, so no event or flash precedes the change under test.
    Record().CurrentItems = c.held;
    EXPECT_EQ(c.change(player), c.result);
    EXPECT_EQ(Record().CurrentItems, c.after);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(Flashes(), c.flashes);
    if (c.warning.empty()) {
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.Messages(LogLevel::Warning).empty()) << log.Messages(LogLevel::Warning).front();
    } else {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.warning;
    }
    if (!c.info.empty()) {
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.info)) << c.info;
    }
}

// The captures are copies, because the returned function runs long after this call has ended. It
// answers true whatever AddItem did, so in the Add rows a refusal shows in the list, the events
// and the warning, not in the result.
auto Add(std::string id, int quantity) {
    return [=](PlayerManager& p) {
        p.AddItem(id, quantity);
        return true;
    };
}
// Passes on the real answer of RemoveItem. The rows tell three refusals apart: too few held logs
// at Info, a negative quantity warns, and an empty id returns false with neither.
auto Remove(std::string id, int quantity) {
    return [=](PlayerManager& p) { return p.RemoveItem(id, quantity); };
}
// A query with one visible effect: the first short price may flash its currency counter. The held
// list and the events must stay as they were.
auto Has(Items items) {
    return [=](PlayerManager& p) { return p.HasRequiredItems(items); };
}

const std::vector<std::string> kItem{"item"};
// A change to a spendable currency raises the general event first and then the currency one; other
// items raise just the first.
const std::vector<std::string> kCurrency{"item", "currency"};

// Merging takes in every stored tuple of the id: "_BC" held as 4 and 6 plus 1 becomes a single 11
// at the end. Adding zero still stores a tuple, while removing down to zero leaves none.
INSTANTIATE_TEST_SUITE_P(
    PlayerManager, InventoryTable,
    ::testing::Values(
        InventoryCase{"AddMergesIntoOneTupleAtTheEnd",
                      {{"_C004", 2}, {"_BC", 10}},
                      Add("_C004", 5),
                      true,
                      {{"_BC", 10}, {"_C004", 7}},
                      kItem,
                      {},
                      ""},
        InventoryCase{"AddOfACurrencySumsEveryStoredTuple",
                      {{"_BC", 4}, {"_C004", 1}, {"_BC", 6}},
                      Add("_BC", 1),
                      true,
                      {{"_C004", 1}, {"_BC", 11}},
                      kCurrency,
                      {},
                      ""},
        InventoryCase{"AddOfZeroStoresTheTuple", {}, Add("_S001", 0), true, {{"_S001", 0}}, kItem, {}, ""},
        InventoryCase{"AddOfAnEmptyTupleIsRefused",
                      {{"_BC", 1}},
                      Add("-", 3),
                      true,
                      {{"_BC", 1}},
                      {},
                      {},
                      "AddItem refused \"-\""},
        InventoryCase{
            "AddOfAnIdOfNoKindIsRefused", {}, Add("_T001", 1), true, {}, {}, {}, "AddItem refused \"_T001\""},
        InventoryCase{"AddOfANegativeQuantityIsRefused",
                      {{"_BC", 10}},
                      Add("_BC", -4),
                      true,
                      {{"_BC", 10}},
                      {},
                      {},
                      "AddItem refused \"_BC\" x-4"},
        InventoryCase{"RemoveOfAllLeavesNoTuple",
                      {{"_C004", 3}, {"_HC", 2}},
                      Remove("_C004", 3),
                      true,
                      {{"_HC", 2}},
                      kItem,
                      {},
                      ""},
        InventoryCase{"RemoveOfACurrencyKeepsTheRest",
                      {{"_HC", 5}, {"_C004", 1}},
                      Remove("_HC", 2),
                      true,
                      {{"_C004", 1}, {"_HC", 3}},
                      kCurrency,
                      {},
                      ""},
        InventoryCase{"RemoveOfMoreThanHeldIsRefused",
                      {{"_C004", 3}},
                      Remove("_C004", 4),
                      false,
                      {{"_C004", 3}},
                      {},
                      {},
                      "",
                      "We don't have enough _C004 to remove"},
        InventoryCase{
            "RemoveOfAnEmptyTupleIsFalse", {{"_BC", 1}}, Remove("", 1), false, {{"_BC", 1}}, {}, {}, ""},
        InventoryCase{"RemoveOfANegativeQuantityIsRefused",
                      {{"_BC", 1}},
                      Remove("_BC", -5),
                      false,
                      {{"_BC", 1}},
                      {},
                      {},
                      "RemoveItem refused \"_BC\" x-5"},
        InventoryCase{"RemoveAvailableTakesTheWholeHolding",
                      {{"_C004", 10}},
                      [](PlayerManager& p) {
                          // The quantity in the tuple sets no limit: 2 are asked for and all 10
                          // go.
                          p.RemoveAvailableItems(Items{{"_C004", 2}});
                          return true;
                      },
                      true,
                      {},
                      kItem,
                      {},
                      ""},
        InventoryCase{
            "EmptyOrZeroPricesAreAffordable", {}, Has({{"-", 5}, {"_BC", 0}}), true, {}, {}, {}, ""},
        InventoryCase{"AShortHurryCurrencyFlashes",
                      {{"_HC", 3}},
                      Has({{"_HC", 5}}),
                      false,
                      {{"_HC", 3}},
                      {},
                      {"FlashCurrencyRed Hurry"},
                      ""},
        InventoryCase{
            "AShortEventCurrencyOrItemDoesNotFlash", {}, Has({{"_C004", 1}}), false, {}, {}, {}, ""},
        InventoryCase{"TheEventCurrencyDoesNotFlash", {}, Has({{"_EC", 5}}), false, {}, {}, {}, ""},
        InventoryCase{"OnlyTheFirstShortageFlashes",
                      {},
                      Has({{"_BC", 100}, {"_HC", 100}}),
                      false,
                      {},
                      {},
                      {"FlashCurrencyRed Delivery"},
                      ""},
        InventoryCase{"AdvertisingAndUnlockFlashToo",
                      {},
                      Has({{"_SC", 1}}),
                      false,
                      {},
                      {},
                      {"FlashCurrencyRed Advertising"},
                      ""},
        InventoryCase{"TheUnlockCurrencyFlashes",
                      {},
                      Has({{"_NC", 1}}),
                      false,
                      {},
                      {},
                      {"FlashCurrencyRed Unlock"},
                      ""}),
    [](const auto& param) { return std::string(param.param.name); });

// After the start "_SC" is gone and its amount is in "_BC": 7 and 20 make 27. When neither is
// held, a "_BC" tuple of 0 is still written, so code that runs later finds one.
TEST_F(PlayerManagerTest, TheStartFoldsTheAdvertisingCurrencyIntoTheDeliveryCurrency) {
    struct Case {
        Items held;
        Items after;
    };
    // Both rows run on the same player, so the start is also shown to work a second time on a
    // replaced list.
    for (const Case& c : {Case{{{"_SC", 7}, {"_C004", 1}, {"_BC", 20}}, {{"_C004", 1}, {"_BC", 27}}},
                          Case{{{"_C004", 1}}, {{"_C004", 1}, {"_BC", 0}}}}) {
        Record().CurrentItems = c.held;
        (void)player.DoPrioritizedStart();
        EXPECT_EQ(Record().CurrentItems, c.after);
    }
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

// InitialiseState swaps in a fresh record. A player that kept a pointer or reference to the old
// one would write the "_HC" where nobody reads it, or keep answering with the 5 "_BC" added
// before.
TEST_F(PlayerManagerTest, ChangesLandInTheWorldHeldNowNotInAReplacedOne) {
    player.AddItem("_BC", 5);
    world.InitialiseState();
    player.AddItem("_HC", 2);
    // Read through the world itself, so the check does not depend on how the fixture reaches the
    // record.
    EXPECT_EQ(world.GetPlayerInstance().CurrentItems, (Items{{"_HC", 2}}));
    EXPECT_EQ(player.GetPackagesCurrency(), 0);
}

TEST_F(PlayerManagerTest, KindListsSkipStoredIdsOfNoKind) {
    Record().CurrentItems = {{"??", 2}, {"_S002", 0}, {"_F002", 1}, {"_T001", 1}, {"_F003", 0}, {"_S001", 1}};
    EXPECT_EQ(player.GetFurnitureItemsInInventory(), (std::vector<std::string>{"_F002"}));
    EXPECT_EQ(player.GetAllSeedIDsHeld(), (std::vector<std::string>{"_S001", "_S002"}));
    EXPECT_EQ(Record().CurrentItems.size(), 6u) << "the stored tuples stay";
}

// requirements is indexed by level: the entry at 0 is the number of points needed to go from level
// 0 to level 1.
struct ExperienceCase {
    const char* name;
    int level;
    int points;
    int amount;
    std::vector<int> requirements;
    int wantLevel;
    int wantPoints;
    std::vector<std::string> events;
};

void PrintTo(const ExperienceCase& c, std::ostream* out) {
    *out << c.name;
}

class ExperienceTable : public PlayerManagerTest, public ::testing::WithParamInterface<ExperienceCase> {};

// One call raises the level by one at most, however large the amount, and a level-up is reported
// to analytics once.
TEST_P(ExperienceTable, MovesTheBarOneLevelAtMost) {
    const ExperienceCase& c = GetParam();
    SetLevels(c.requirements);
    // Set after the table and directly on the record, which lets a row start from a state such as
    // level 5 with three levels in the table.
    Record().Level = c.level;
    Record().Experience = c.points;
    player.AddExperience(c.amount);
    EXPECT_EQ(Record().Level, c.wantLevel);
    EXPECT_EQ(Record().Experience, c.wantPoints);
    EXPECT_EQ(events, c.events);
    // Derived from the expected events, so a row does not have to say it twice. The empty() test
    // must come first, because back() on an empty vector is undefined.
    const bool levelled = !c.events.empty() && c.events.back() == "level";
    const auto reports = LevelUps();
    // A fatal check, because the lines below take the front of this list.
    ASSERT_EQ(reports.size(), levelled ? 1u : 0u);
    if (levelled) {
        EXPECT_EQ(Parameter(reports.front(), "Level"), c.wantLevel);
    }
    // Compares two booleans, so the warning must appear for a negative amount and must be absent
    // for any other.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "AddExperience refused a negative amount"), c.amount < 0);
}

// From 90 points, adding 105 gives 195; the bar of 100 is taken off and 95 are carried. Adding 250
// would carry 240, which is cut to 99, one below the next bar. At the top, 150 + 60 is cut to 199,
// and the event reports the 49 gained, not the 60 asked for. A call that raises the level
// announces the level alone, without an xp event.
INSTANTIATE_TEST_SUITE_P(
    PlayerManager, ExperienceTable,
    ::testing::Values(
        ExperienceCase{"BelowTheBar", 0, 90, 5, {100, 100, 100}, 0, 95, {"xp 5"}},
        ExperienceCase{"ExactlyOnTheBar", 0, 90, 10, {100, 100, 100}, 1, 0, {"level"}},
        ExperienceCase{"TheSurplusIsCarried", 0, 90, 105, {100, 100, 100}, 1, 95, {"level"}},
        ExperienceCase{"TheCarryStopsBelowTheNextBar", 0, 90, 250, {100, 100, 100}, 1, 99, {"level"}},
        ExperienceCase{"TheFirstGuestOfTheGame", 0, 0, 30, {25, 75, 200}, 1, 5, {"level"}},
        ExperienceCase{"TheTopLevelStopsBelowItsBar", 2, 150, 60, {100, 100, 200}, 2, 199, {"xp 49"}},
        ExperienceCase{"AFullTopBarStaysFull", 2, 199, 5, {100, 100, 200}, 2, 199, {}},
        ExperienceCase{"ALevelAboveTheTableComesBackToTheTop", 5, 10, 5, {100, 100, 200}, 2, 15, {"xp 5"}},
        ExperienceCase{"ARequirementOfZeroCountsAsOne", 0, 0, 1, {0, 100}, 1, 0, {"level"}},
        ExperienceCase{"ANegativeAmountIsRefused", 0, 50, -5, {100, 100}, 0, 50, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// Level 4 with 25 of 100 points reads 4.25. Level 9 in a table of three is read as the top level
// 2, and its 50 points are divided by that row's 200, giving 2.25. A requirement of 0 divides as
// 1, so 3 points read as 3.0 and the fraction is not held below one.
TEST_F(PlayerManagerTest, TheFractionalLevelDividesByTheRowsRequirement) {
    struct Case {
        int level;
        int points;
        std::vector<int> requirements;
        float want;
    };
    for (const Case& c :
         {Case{4, 25, {100, 100, 100, 100, 100}, 4.25f}, Case{4, 0, {100, 100, 100, 100, 100}, 4.0f},
          Case{9, 50, {100, 100, 200}, 2.25f}, Case{0, 3, {0, 100}, 3.0f}}) {
        SetLevels(c.requirements);
        Record().Level = c.level;
        Record().Experience = c.points;
        EXPECT_FLOAT_EQ(player.GetPlayerLevel(), c.want) << c.level << " " << c.points;
    }
}

// The clock is set before the record is made, so that its start is known. 90 seconds later the
// level-up must report 90, without the 86,400 stored in TimeCheated.
TEST_F(PlayerManagerTest, TheLevelUpReportsThisRunsSecondsAsPlaytime) {
    Engine::UtcClock::Set(1'700'000'000);
    world.InitialiseState(); // a record made now
    Record().TimeCheated = 86'400;
    Engine::UtcClock::Advance(90);
    player.AddExperience(100);
    const auto reports = LevelUps();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Parameter(reports.front(), "Playtime"), 90);
    EXPECT_EQ(Parameter(reports.front(), "Level"), 1);
}

// Covers the counters kept per bird: stars, visits, discoveries and the queue of rewards, each for
// a plain species and, apart from the queue, for a VIP that passes its counts on.
TEST_F(PlayerManagerTest, CollectionRewardsAreQueuedOnceAndVIPsCountForTheirSpecies) {
    VIPData vip;
    vip.id = "_V001";
    vip.birdID = "_B004";
    master.VIPData = {vip};
    // master is the fixture's own copy, so the link from "_V001" to "_B004" has to be handed to
    // data before the player can follow it.
    data.SetMasterData(master);

    player.IncrementStarCountForID("_B002", 60); // a first entry: no reward check
    EXPECT_EQ(player.GetStarCountByID("_B002"), 60);
    EXPECT_EQ(player.GetVisitCountByID("_B002"), 1);
    // The first call only creates the entry. The second brings it to 51 and runs the reward check,
    // which queues the id.
    player.IncrementStarCountForID("_B003", 48);
    player.IncrementStarCountForID("_B003", 3);
    EXPECT_EQ(player.GetListRewardsToClaim(), (std::vector<std::string>{"_B003"}));
    player.SetListRewardsToClaim({}); // claimed
    // At 56 stars the bird is still past the mark, yet it is not queued again after the claim.
    // Dropping that memory would let a player collect the same reward with each new star.
    player.IncrementStarCountForID("_B003", 5);
    EXPECT_EQ(player.GetStarCountByID("_B003"), 56);
    EXPECT_TRUE(player.GetListRewardsToClaim().empty());

    // A visit or star for the VIP counts for both ids: 4 and 2 make 6 for "_V001" and for "_B004".
    // The visits stay at 1, since adding stars to an existing entry does not count as another
    // visit.
    player.IncrementVisitCountForID("_V001");
    player.IncrementStarCountForID("_V001", 4);
    player.IncrementStarCountForID("_V001", 2);
    EXPECT_EQ(player.GetVisitCountByID("_V001"), 1);
    EXPECT_EQ(player.GetVisitCountByID("_B004"), 1);
    EXPECT_EQ(player.GetStarCountByID("_V001"), 6);
    EXPECT_EQ(player.GetStarCountByID("_B004"), 6);
    // Discovering the VIP and then its species leaves each id once in the list, with the species
    // first.
    player.SetBirdDiscovered("_V001");
    player.SetBirdDiscovered("_B004");
    EXPECT_EQ(Record().DiscoveredBirds, (std::vector<std::string>{"_B004", "_V001"}));

    // The first purchase creates the tuple and the second raises it to 2; a second tuple for the
    // same id would fail the comparison.
    player.IncrementAdvertPurchaseCounter("_A001");
    player.IncrementAdvertPurchaseCounter("_A001");
    EXPECT_EQ(Record().AdvertPurchases, (Items{{"_A001", 2}}));
    EXPECT_EQ(player.GetAdvertPurchases("_A001"), 2);
}

} // namespace
