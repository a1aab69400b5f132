// A loaded world's values that no play makes are put right before the game restores from them, each
// kind of repair warned about once; a world the game saved is left exactly as it is.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "engine/io/JsonRecord.h"
#include "support/LogCapture.h"
#include "world/managers/WorldRecordRepair.h"

namespace {

using namespace Quillmere;

// Checks WorldRecordRepair::Repair by spoiling one aspect of a sound world in each case and
// looking at the value it leaves behind. A case carries its own spoil and check functions, and the
// shared test body runs them around the repair. The body also demands exactly one warning, however
// many entries were wrong, and an unchanged world from a second repair. The last test covers the
// opposite side, where nothing may be changed or warned about. All of this relies on Saved()
// giving a world that needs no repair itself, since any flaw in it would add a warning to every
// case.
constexpr std::int32_t MaxLevel = 29;

// A world as the game saves it: items, a level, guests, a plant with charges.
WorldInstance Saved() {
    WorldInstance world;
    world.PlayerInstance.CurrentItems = {{"_BC", 120}, {"_HC", 5}, {"_C001", 3}};
    world.PlayerInstance.Level = 4;
    world.PlayerInstance.Experience = 30;
    // The guests keep the instance ids they are constructed with. These must differ from each
    // other, or the repair would warn about them in every case.
    for (int i = 0; i < 3; ++i)
        world.BirdInstances.Items.push_back(std::make_shared<BirdInstance>());
    // Two harvests completed and one waiting make three, within the five that the charges case
    // counts for this plant.
    auto plant = std::make_shared<PlantInstance>();
    plant->NumHarvestsCompleted = 2;
    plant->NumHarvestsWaiting = 1;
    world.PlantInstances.Items.push_back(plant);
    return world;
}

// The warning is only a fragment searched for in the logged message. A number in brackets, where
// given, pins how many entries the repair counted.
struct Case {
    const char* name;
    std::function<void(WorldInstance&)> spoil;
    std::function<void(const WorldInstance&)> check;
    const char* warning;
};

// GoogleTest finds this by its name and uses it to print the parameter. Without it a case would be
// shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class WorldRecordRepairCases : public testing::TestWithParam<Case> {};

TEST_P(WorldRecordRepairCases, RepairsAndWarnsOnce) {
    TestSupport::LogCapture log;
    WorldInstance world = Saved();
    GetParam().spoil(world);
    WorldRecordRepair::Repair(world, MaxLevel);
    GetParam().check(world);
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    // An assertion rather than an expectation, because front() below must not be called on an
    // empty list.
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    EXPECT_NE(warnings.front().find(GetParam().warning), std::string::npos) << warnings.front();

    // Comparing the JSON covers the whole record, so a repair that shifts some other value on its
    // second run is noticed too.
    const std::string repaired = Engine::Json::ToJson(world);
    WorldRecordRepair::Repair(world, MaxLevel);
    EXPECT_EQ(Engine::Json::ToJson(world), repaired) << "a repaired world needs no more";
}

const std::vector<QuantityTuple>& Items(const WorldInstance& world) {
    return world.PlayerInstance.CurrentItems;
}
// Answers the count of the first entry with this id, or -1 when there is none. A count of 0
// therefore proves that the entry was kept and set to zero, not dropped.
std::int32_t Quant(const WorldInstance& world, const std::string& id) {
    for (const QuantityTuple& item : Items(world))
        if (item.id == id) return item.quant;
    return -1;
}

// The case names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Values, WorldRecordRepairCases,
    testing::Values(
        Case{"NegativeCurrencies",
             [](WorldInstance& w) {
                 // Two bad entries still give a single warning, with the number 2 in it.
                 w.PlayerInstance.CurrentItems = {{"_BC", -50}, {"_HC", -1}};
             },
             [](const WorldInstance& w) {
                 EXPECT_EQ(Quant(w, "_BC"), 0);
                 EXPECT_EQ(Quant(w, "_HC"), 0);
             },
             "negative item counts (2)"},
        Case{"AnItemListedTwice",
             [](WorldInstance& w) {
                 // The counts are added, 4 + 7 = 11, and _C001 stays ahead of _BC. The 1 in the
                 // warning is the single surplus entry, not the two that share the id.
                 w.PlayerInstance.CurrentItems = {{"_C001", 4}, {"_BC", 9}, {"_C001", 7}};
             },
             [](const WorldInstance& w) {
                 EXPECT_EQ(Items(w).size(), 2u);
                 EXPECT_EQ(Items(w).front().id, "_C001") << "in the place of the first";
                 EXPECT_EQ(Quant(w, "_C001"), 11);
             },
             "listed an item more than once (1)"},
        Case{"SumsBeyondTheCountsRange",
             [](WorldInstance& w) {
                 // The sum of two INT_MAX counts does not fit a 32-bit integer. The merged count
                 // has to stop at INT_MAX and not wrap round to a negative number.
                 w.PlayerInstance.CurrentItems = {{"_BC", INT_MAX}, {"_BC", INT_MAX}};
             },
             [](const WorldInstance& w) { EXPECT_EQ(Quant(w, "_BC"), INT_MAX); }, "more than once"},
        Case{"LevelBelowTheTable", [](WorldInstance& w) { w.PlayerInstance.Level = -1; },
             [](const WorldInstance& w) { EXPECT_EQ(w.PlayerInstance.Level, 0); }, "level outside"},
        Case{"LevelAboveTheTable", [](WorldInstance& w) { w.PlayerInstance.Level = INT_MAX; },
             [](const WorldInstance& w) { EXPECT_EQ(w.PlayerInstance.Level, MaxLevel); }, "level outside"},
        Case{"NegativeExperience", [](WorldInstance& w) { w.PlayerInstance.Experience = -1000; },
             [](const WorldInstance& w) { EXPECT_EQ(w.PlayerInstance.Experience, 0); },
             "negative experience"},
        Case{"PlantChargesBeyondItsHarvests",
             [](WorldInstance& w) { w.PlantInstances.Items[0]->NumHarvestsWaiting = INT_MAX; },
             [](const WorldInstance& w) {
                 EXPECT_EQ(w.PlantInstances.Items[0]->NumHarvestsWaiting, 3) << "five in all, two completed";
             },
             "charges beyond their harvests (1)"},
        Case{"ThreeGuestsWithOneIdentity",
             [](WorldInstance& w) {
                 // The first guest keeps the shared id and the other two get new ones, hence the 2
                 // in the warning.
                 for (const auto& bird : w.BirdInstances.Items)
                     bird->InstanceID = "same";
             },
             [](const WorldInstance& w) {
                 const auto& birds = w.BirdInstances.Items;
                 ASSERT_EQ(birds.size(), 3u) << "every guest stays";
                 EXPECT_EQ(birds[0]->InstanceID, "same");
                 EXPECT_NE(birds[1]->InstanceID, "same");
                 EXPECT_NE(birds[2]->InstanceID, "same");
                 // Both replacements differing from "same" is not enough: one new id given to both
                 // would leave a duplicate.
                 EXPECT_NE(birds[1]->InstanceID, birds[2]->InstanceID);
             },
             "one instance id to several records (2)"}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// The log is captured across both repairs, so the final check proves that neither of them warned.
TEST(WorldRecordRepair, ASavedWorldIsLeftAsItIsAndWithoutATableLevelsAreKept) {
    TestSupport::LogCapture log;
    WorldInstance world = Saved();
    const std::string saved = Engine::Json::ToJson(world);
    WorldRecordRepair::Repair(world, MaxLevel);
    EXPECT_EQ(Engine::Json::ToJson(world), saved);
    // With MaxLevel given, 300 would be brought down to 29. Without an upper bound the repair has
    // nothing to measure it against and keeps it.
    world.PlayerInstance.Level = 300;
    WorldRecordRepair::Repair(world, std::nullopt);
    EXPECT_EQ(world.PlayerInstance.Level, 300);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
}

} // namespace
