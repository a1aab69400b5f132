/*
 * Checks how DataManager loads its tables and answers lookups, using text held in memory instead
 * of real data files. The fixture hands one fake source to the manager for both blobs and text
 * assets, and each test then loads, either through the routine that also fetches the fonts or
 * straight through the master data calls. Queries come after a load, since they read the tables it
 * filled. Expected values follow from the small JSON sample, so changing a record there can shift
 * results in several tests at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "core/data/DataManager.h"
#include "engine/base/Random.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/RoutineHost.h"
#include "support/LogCapture.h"

using namespace Quillmere;
using Engine::LogLevel;

namespace {

// Blobs and text assets from memory; a name missing from the map cannot be read.
class FakeSource : public IDataBlobSource, public ITextAssetSource {
public:
    std::map<std::string, std::string, std::less<>> blobs;     // what the data-file service delivers
    std::map<std::string, std::string, std::less<>> resources; // the built-in resources
    // Holds the callback of a deferred request until the test calls it. There is room for one, so
    // a second deferred request would replace the first.
    std::function<void(std::optional<std::string>)> pendingAsset;
    bool deliverAssetsAtOnce = true;

    std::optional<std::string> LoadDataBlobText(std::string_view name) override { return Find(blobs, name); }
    std::optional<std::string> LoadResourceText(std::string_view name) override {
        return Find(resources, name);
    }
    void GetTextAssetAsync(std::string_view name,
                           std::function<void(std::optional<std::string>)> done) override {
        // Here the callback runs before the request returns, so the caller sees its answer within
        // the same call.
        if (deliverAssetsAtOnce) {
            done(Find(resources, name));
        } else {
            pendingAsset = std::move(done);
        }
    }

private:
    // The maps use std::less<>, which lets find take a string_view without building a string. A
    // missing name gives nullopt, while a stored empty text still counts as found.
    static std::optional<std::string> Find(const std::map<std::string, std::string, std::less<>>& map,
                                           std::string_view name) {
        auto it = map.find(name);
        if (it == map.end()) return std::nullopt;
        return it->second;
    }
};

// Just enough content to show each rule.
const char* kMasterData = R"({
  "jsonVersion": 4,
  "birdData": [
    {"id":"_B001","name":"BIRD_B001","activities":[0,1,3,4,5],
     "happinessItems":[{"id":"-","quant":0},{"id":"-","quant":0},{"id":"_C001","quant":1},{"id":"_F007","quant":1},{"id":"-","quant":0}],
     "furniturePreference":"_F001"},
    {"id":"_B004","name":"BIRD_B004","activities":[4],"happinessItems":[{"id":"_F099","quant":1}]}
  ],
  "VIPData": [{"id":"_V001","name":"VIP_V001","birdID":"_B004"}],
  "furnitureData": [{"id":"_F001","name":"FURN_F001","isNest":true},{"id":"_F007","name":"FURN_F007"}],
  "craftingData": [{"id":"_C001","name":"CRAFT_C001"},{"id":"_C002","name":"CRAFT_C002","craftedWith":[{"id":"_C001","quant":2}]}],
  "seedData": [
    {"id":"_S001","name":"SEED_S001","perHarvest":[{"id":"_C001","quant":1}],
     "onConsumed":[{"id":"_C002","quant":2},{"id":"_C003","quant":1},{"id":"_C004","quant":0}]},
    {"id":"_SC","name":"SEED_CLASH","perHarvest":[{"id":"_C001","quant":1}]}
  ],
  "currencyData": [{"id":"_SC","name":"CUR_SC"}],
  "advertisingCampaignData": [
    {"id":"_A099","birdsAttracted":[{"id":"_B001","quant":1},{"id":"_B004","quant":1}]},
    {"id":"_A001","levelUnlocked":2.0,"birdsAttracted":[{"id":"_B001","quant":1}]}
  ],
  "itemPoolData": [{"id":"_P001"},{"id":"_P001"}],
  "levelData": [{"Level":0},{"Level":1},{"Level":2}],
  "tutorialData": [
    {"id":"_U001","Objectives":{"Harvest":{"id":"TUTORIAL_BIRD","quant":1},"OpenedSpeciesInfoPanel":"TUTORIAL_BIRD"},
     "Prerequisites":{"Roosting":{"id":"TUTORIAL_BIRD","quant":1},"Item":{"id":"TUTORIAL_BIRD","quant":1}}}
  ],
  "tutorialSoftGuidanceData": [{"id":"G1","GuidanceTargets":[{"TargetType":1,"TargetID":"TUTORIAL_BIRD"},{"TargetID":"_F001"}]}],
  "itemDescData": [{"id":"_C001","itemDesc":"DESC_C001"}],
  "cashShopItemData": [{"id":"PACK1","SKU":"sku.pack1"}]
})";

// Members are destroyed in reverse order: host goes first, then data, and only then the source
// whose address data was given. Keep source declared ahead of data, and both ahead of host.
class DataManagerTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        source.blobs["MasterData"] = kMasterData;
        source.resources["FontData"] = R"({"Items":[{"id":"Arial","Language":"English","FontType":"Body"}]})";
        // The same object is passed twice, once for each interface it implements.
        data.Initialise(&source, &source);
    }
    void TearDown() override {
        // Clearing here as well keeps scripted numbers out of the next test when a failed ASSERT
        // leaves a test early.
        Engine::Random::ClearScript();
        FrameFixture::TearDown();
    }

    TestSupport::LogCapture log;
    FakeSource source;
    DataManager data;
    Engine::RoutineHost host;
};

} // namespace

TEST_F(DataManagerTest, LoadsMasterDataAndFontsAndLogsTheSummary) {
    const Engine::RoutineId load = host.StartRoutine(data.LoadDataBlobs());
    EXPECT_FALSE(host.IsRunning(load)); // the font table came at once
    // The sample has levels 0, 1 and 2, so the maximum is the level number 2 and not the record
    // count 3.
    EXPECT_EQ(data.MaxLevel, 2);
    EXPECT_EQ(data.GetLevelData(2)->Level, 2);
    // A level past the last one gives null; it is not clamped to level 2.
    EXPECT_EQ(data.GetLevelData(3), nullptr);
    ASSERT_EQ(data.FontDataDB.GetAllItems().size(), 1u);
    EXPECT_EQ(data.FontDataDB.GetByID("Arial")->Language, "English");
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "JSON VERSION: 4,\nbirdData has 2 entries,\nfurnitureData has 2 entries"));
    // The sample repeats _P001 and uses _SC in two tables, yet loading it warns about neither.
    // Such clashes surface at lookup.
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

TEST_F(DataManagerTest, FontTableDeliveredLaterEndsTheLoadThen) {
    // Must be set before the routine starts, because the font request is made during the load.
    source.deliverAssetsAtOnce = false;
    const Engine::RoutineId load = host.StartRoutine(data.LoadDataBlobs());
    RunFrames(2);
    EXPECT_TRUE(host.IsRunning(load));
    source.pendingAsset(std::nullopt); // the asset is not there: logged, and the load still ends
    // Delivering the answer does not resume the routine by itself; it ends on the next frame.
    EXPECT_TRUE(host.IsRunning(load));
    RunFrames(1);
    EXPECT_FALSE(host.IsRunning(load));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error loading FontData"));
}

TEST_F(DataManagerTest, ReplacesTheTutorialBirdPlaceholder) {
    ASSERT_TRUE(data.LoadMasterData());
    const TutorialData* step = data.GetTutorialDataByID("_U001");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Objectives.Harvest, QuantityTuple("_B001", 1));
    EXPECT_EQ(step->Objectives.OpenedSpeciesInfoPanel, "_B001");
    EXPECT_EQ(step->Prerequisites.Roosting.id, "_B001");
    EXPECT_EQ(step->Prerequisites.Item.id, "TUTORIAL_BIRD"); // only the listed tuples stand for the bird
    // The sample step sets no Level, and -1 keeps "not set" apart from level 0.
    EXPECT_EQ(step->Objectives.Level, -1.0f);
    const auto& targets = data.GetTutorialSoftGuidanceTargetByID("G1")->GuidanceTargets;
    EXPECT_EQ(targets[0].TargetID, "_B001");
    EXPECT_EQ(targets[1].TargetID, "_F001");
}

TEST_F(DataManagerTest, SingleLookupsRefuseDuplicateIds) {
    ASSERT_TRUE(data.LoadMasterData());
    // _P001 is listed twice in the sample, and the lookup throws instead of picking one. An id
    // that is simply absent gives null, as _F404 shows below.
    EXPECT_THROW(data.GetItemPoolDataByID("_P001"), std::logic_error);
    EXPECT_THROW(data.GetMarketShopDataForID("_SC"), std::logic_error); // a seed and a currency
    EXPECT_EQ(data.GetFurnitureDataByID("_F404"), nullptr);
    EXPECT_EQ(data.GetMarketShopDataForID("_C002")->name, "CRAFT_C002");
}

TEST_F(DataManagerTest, ConsumedPlantDrawsSumToThreeFromTheWeightedPool) {
    ASSERT_TRUE(data.LoadMasterData());
    // The pool is _C002, _C002, _C003: tickets 0 and 1 draw _C002, ticket 2 draws _C003.
    Engine::Random::Script({2, 0, 1});
    // Equal draws merge into one tuple, placed where the id was first drawn: 2 gives _C003, then 0
    // and 1 both give _C002, which becomes one entry with quantity 2.
    EXPECT_EQ(data.GenerateOnConsumedItemsForSeedID("_S001"),
              (std::vector<QuantityTuple>{{"_C003", 1}, {"_C002", 2}}));
    Engine::Random::ClearScript();
    // A fixed seed makes the 50 rounds repeatable.
    Engine::Random::InitState(7);
    for (int round = 0; round < 50; ++round) {
        int total = 0;
        for (const auto& tuple : data.GenerateOnConsumedItemsForSeedID("_S001")) {
            // _C004 is in the seed's list with quantity 0, so it has no ticket and must not turn
            // up.
            EXPECT_TRUE(tuple.id == "_C002" || tuple.id == "_C003") << tuple.id;
            total += tuple.quant;
        }
        // Quantities are summed, not entries, because merging can leave fewer than three tuples.
        EXPECT_EQ(total, 3);
    }
    EXPECT_TRUE(data.GenerateOnConsumedItemsForSeedID("_SC").empty()); // no pool
}

TEST_F(DataManagerTest, AnswersQuestionsAboutOneId) {
    ASSERT_TRUE(data.LoadMasterData());
    EXPECT_EQ(data.GetNameOfItem("_HC"), std::nullopt); // currencies have no trade record
    EXPECT_EQ(data.GetNameOfItem("_V001"), "VIP_V001");
    EXPECT_EQ(data.GetNameOfItem("_B004"), "BIRD_B004");
    EXPECT_EQ(data.GetNameOfItem("_C002"), "CRAFT_C002");
    EXPECT_EQ(data.GetInventoryGroupingTypeFromID("_EC"), InventoryGroupingType::Invalid);
    EXPECT_EQ(data.GetInventoryGroupingTypeFromID("_XP"), InventoryGroupingType::Invalid);
    // _HC has no record in the sample's currencyData, so this answer does not depend on one.
    EXPECT_EQ(data.GetInventoryGroupingTypeFromID("_HC"), InventoryGroupingType::Currency);
    EXPECT_EQ(data.GetInventoryGroupingTypeFromID("_C001"), InventoryGroupingType::Food);
    // _C002 has a craftedWith list and _C001 has none, which is what sets the two records apart
    // here.
    EXPECT_EQ(data.GetInventoryGroupingTypeFromID("_C002"), InventoryGroupingType::Crafting);
    EXPECT_EQ(data.GetInventoryGroupingTypeFromID("_F001"), InventoryGroupingType::Nest);
    EXPECT_EQ(data.GetInventoryGroupingTypeFromID("_F007"), InventoryGroupingType::Amenity);
    // Both campaigns attract _B001. _A099 comes first and has no levelUnlocked, yet it is passed
    // over for _A001 at level 2.
    EXPECT_EQ(data.GetLowestLevelAdvertisingDataForBirdID("_B001")->id, "_A001");
    EXPECT_EQ(data.GetLowestLevelAdvertisingDataForBirdID("_B004"), nullptr); // only the tutorial's
    EXPECT_FLOAT_EQ(data.GetBirdAdvertisingUnlockLevel("_B001"), 2.0f);
    // _F001 has no craftedWith list in the sample and still counts as craftable.
    EXPECT_TRUE(data.IsCraftableItem("_F001"));
    EXPECT_FALSE(data.IsCraftableItem("_S001"));
    EXPECT_TRUE(data.IsItemNest("_F001"));
    EXPECT_FALSE(data.IsItemNest("_F404"));
    EXPECT_TRUE(data.IsBirdIDVIPID("_V001"));
    EXPECT_FALSE(data.IsBirdIDVIPID("V"));
    // _B031 is not in the sample's birdData, so the accessory list does not come from there.
    EXPECT_EQ(data.GetSpeciesAccessories("_B031"), std::vector<std::string>{"_X026"});
    EXPECT_EQ(data.GetItemDescription("_C001"), "DESC_C001");
    EXPECT_EQ(data.GetCashShopDataBySKU("sku.pack1")->id, "PACK1");
    EXPECT_THROW(data.GetRecipeItemByID("_S001"), std::invalid_argument);
    EXPECT_THROW(data.GetItemsOfType(ItemType::Bird), std::invalid_argument);
    // An id of an unsupported kind throws, unlike _HC above, which gives an empty result.
    EXPECT_THROW(data.GetNameOfItem("_T001"), std::invalid_argument);
}

TEST_F(DataManagerTest, ActivityIconsFollowTheStepsOfTheStay) {
    ASSERT_TRUE(data.LoadMasterData());
    // Activities 0, 1, 3, 4 and 5 map in order to check-in, sleep, eat, bath and check-out.
    EXPECT_EQ(data.GetHappinessActivitiesForBirdID("_B001"),
              (std::vector<std::string>{"_I_attention_checkin", "_I_attention_sleep", "_I_attention_eat",
                                        "_I_attention_bath", "_I_attention_checkout"}));
    // The only activity is 4, but the result is the bird's item _F099 and not the bath icon.
    EXPECT_EQ(data.GetHappinessActivitiesForBirdID("_B004"), std::vector<std::string>{"_F099"});
    // The middle steps now show what the bird wants: sleep gives its preferred furniture _F001,
    // eat gives _C001 and bath gives _F007. Check-in and check-out keep their general icons.
    EXPECT_EQ(data.GetActivityIconsForBirdID("_B001"),
              (std::vector<std::string>{"_I_attention_checkin", "_F001", "_C001", "_F007",
                                        "_I_attention_checkout"}));
    EXPECT_FLOAT_EQ(data.GetBirdDataByID("_B001")->HappinessPerItem(), 1.0f / 3.0f);
    EXPECT_EQ(data.GetBirdsThatHaveHappinessItem("_C001").size(), 1u);
    // _S001 names _C003 only under onConsumed, so items gained by consuming a plant count as
    // produced.
    EXPECT_EQ(data.GetSeedsThatProduceItem("_C003").size(), 1u);
    ASSERT_EQ(data.GetNonFoodCraftingItems().size(), 1u);
    EXPECT_EQ(data.GetNonFoodCraftingItems()[0]->id, "_C002");
    EXPECT_EQ(data.GetItemsThatHaveRecipes().size(), 3u); // both furniture, one recipe
}

TEST_F(DataManagerTest, UnreadableBlobFallsBackToTheBuiltInResource) {
    // The blob is present but does not parse, so this covers bad text and not a missing file.
    // Version 7 exists only in the resource, which shows which text was used.
    source.blobs["MasterData"] = "{ broken";
    source.resources["MasterData"] = R"({"jsonVersion":7})";
    ASSERT_TRUE(data.LoadMasterData());
    EXPECT_EQ(data.MasterData.jsonVersion, 7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "falling back to the built-in resource"));

    source.blobs.clear();
    source.resources.clear();
    EXPECT_FALSE(data.LoadMasterData());
    // A failed load does not keep the earlier tables: the version drops from 7 to 0.
    EXPECT_EQ(data.MasterData.jsonVersion, 0);
    // With no levels the maximum is -1, since 0 is a valid level.
    EXPECT_EQ(data.MaxLevel, -1);
}

TEST_F(DataManagerTest, SparseMasterDataGetsDefaultRecords) {
    ASSERT_TRUE(data.LoadMasterDataFromText(R"({"jsonVersion":7})"));
    // The text has no miscData, yet the getter still returns a usable record with zero values.
    EXPECT_EQ(data.GetMiscData().MinigameBCPerLevel, 0);
    // The expected text is exactly 40 characters long, so the length must change along with the
    // wording.
    EXPECT_EQ(data.MasterData.CheckData().substr(0, 40), "JSON VERSION: 7,\nbirdData has 0 entries,");
    EXPECT_NE(data.MasterData.CheckData().find("eventData has 0 entries"), std::string::npos);
    ASSERT_TRUE(data.LoadMasterDataFromText(
        R"({"cashShopItemData":[{"id":"P"}],"miscData":{"MinigameBCPerLevel":5}})"));
    // An omitted QuantityAvailable reads as -1, which stays distinct from a stock of 0.
    EXPECT_EQ(data.GetCashShopDataByID("P")->QuantityAvailable, -1);
    EXPECT_EQ(data.GetMiscData().MinigameBCPerLevel, 5);
}
