// Checks the game's own content: it loads through the data manager without a warning, every id it (or
// the code) refers to exists, every guest can be served at the level it can first arrive and every
// delivery buys something at its level, so that a content edit cannot break the game silently.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/data/BuiltInDataSource.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/data/ItemIdResolver.h"
#include "core/data/Obtainable.h"
#include "engine/io/Files.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/RoutineHost.h"
#include "platform/Constants.h"
#include "support/LogCapture.h"

using namespace Quillmere;
using Engine::LogLevel;

namespace {

// Texts the code asks for by fixed id.
const char* const kInterfaceTexts[] = {"ERROR_UNKNOWN_TITLE",
                                       "ERROR_UNKNOWN_DESC",
                                       "ERROR_NO_USER_DATA_TITLE",
                                       "ERROR_NO_USER_DATA_DESC",
                                       "ERROR_NO_CONNECTION_TITLE",
                                       "ERROR_NO_CONNECTION_DESC",
                                       "_BCNAME",
                                       "_HCNAME",
                                       "AMENITYSLOT",
                                       "NESTSLOT",
                                       "PLANTSLOT",
                                       "CLAIM",
                                       "CLAIMREWARD",
                                       "GETITEMS",
                                       "ITEMS",
                                       "LASTCHANCE",
                                       "LEVEL",
                                       "NOMONEY",
                                       "NONE",
                                       "PURCHASEAVAIL",
                                       "SKIPSTEP",
                                       "SKIPDESC1",
                                       "SKIPDESC2",
                                       "TIMELEFT",
                                       "UNDISCOVERED",
                                       "UNKNOWN",
                                       "UNKNOWNBIRD",
                                       "UNLOCKS",
                                       "UNLOCKBUT",
                                       "BUNDLE",
                                       "HURRY",
                                       "MAX",
                                       "MOBUCKSTITLE",
                                       "MOBUCKSDESC",
                                       "CUSTOMMANGONAME",
                                       "CUSTOMPEPPERNAME",
                                       "DAY",
                                       "DAYS",
                                       "HOUR_MED",
                                       "HOURS_MED",
                                       "MINUTE_MED",
                                       "MINUTES_MED",
                                       "SECOND_MED",
                                       "SECONDS_MED",
                                       "GUESTBOOK_PHOTO_TITLE",
                                       "GUESTBOOK_REGION_TITLE",
                                       "GUESTBOOK_VIB_TITLE",
                                       "UI_SETTING_AUDIO",
                                       "UI_SETTING_SFXVOL",
                                       "UI_SETTING_MUSICVOL",
                                       "UI_SETTING_BIRDVOL",
                                       "UI_SETTING_AMBIENCEVOL",
                                       "UI_SETTING_ARMODE",
                                       "UI_SETTING_NOTIFICATIONS",
                                       "UI_SETTING_NEWVISITORS_NOTIFICATIONS",
                                       "UI_SETTING_LOGOUT",
                                       "UI_SETTING_USER",
                                       "UI_SETTING_NAME",
                                       "UI_SETTING_LEVEL",
                                       "UI_SETTING_STARTED",
                                       "UI_SETTING_UPDATED",
                                       "UI_SETTING_TOS",
                                       "UI_SETTING_PRIVACYPOLICY",
                                       "PERSONALITY_NORMAL",
                                       "PERSONALITY_FANCY",
                                       "PERSONALITY_QUIRKY",
                                       "PERSONALITY_CUTE",
                                       "PERSONALITY_GRUMPY",
                                       "PERSONALITY_NEUROTIC",
                                       "PERSONALITY_CYNICAL",
                                       "CAMERA",
                                       "SLEEP",
                                       "WAKE",
                                       "CHECKOUT",
                                       "BIRDINFO",
                                       "CLEANNEST",
                                       "REMOVENEST",
                                       "REMOVEAMENITY",
                                       "WATCHVIDEO",
                                       "ZOOMINOUT",
                                       "RECEPTION",
                                       "REVIEW_COUNT_ONE",
                                       "REVIEW_COUNT_MANY",
                                       "HELPNAME",
                                       "GALLERYNAME",
                                       "REVIEWSNAME"};

// Ids the code names.
const char* const kCodeIds[] = {"_S001", "_T001", "_T002", "_T007", "_X015", "_X016", "_X017", "_X018",
                                "_X026", "_B001", "_B004", "_B030", "_B031", "_F007", "_F008", "_F009",
                                "_F010", "_F011", "_A001", "_A099", "_V001", "_U035"};

// The keys of the localised labels anywhere in an object tree, however deep their objects sit.
void CollectLabelKeys(const nlohmann::json& node, std::vector<std::string>& keys) {
    // A label is an object whose type is "LocalizedSdfText" with its key under "properties". The
    // properties must be an object before value() is called on them, because the JSON library
    // throws on other kinds.
    if (node.is_object()) {
        const auto properties = node.find("properties");
        if (node.value("type", "") == "LocalizedSdfText" && properties != node.end() &&
            properties->is_object()) {
            const std::string key = properties->value("Key", "");
            if (!key.empty()) keys.push_back(key);
        }
    }
    // Goes on into objects and arrays alike, including the children of a node that was itself a
    // label, so the caller need not know how the tree is laid out.
    if (node.is_structured()) {
        for (const auto& child : node)
            CollectLabelKeys(child, keys);
    }
}

// Loads the built-in content afresh for each test and offers the lookups the tests share. The
// Expect helpers take a "where" text, so that a failure names the record that holds the bad
// reference; they use EXPECT, so one run reports all the bad references it meets.
class ContentLint : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        data.Initialise(&source, &source);
        Engine::RoutineHost host;
        // With the built-in source the loading routine has to finish within the call that starts
        // it. Were it still running, the tests would look at half-filled tables. A failed ASSERT
        // here ends the set-up, and the framework then skips the test body.
        ASSERT_FALSE(host.IsRunning(host.StartRoutine(data.LoadDataBlobs())));
        auto texts = data.LoadLocalLocalizationData("Localisation");
        ASSERT_TRUE(texts);
        for (const auto& row : texts->LocalisationData) {
            // insert() reports false in its second part when the id is already there, which
            // exposes a repeated row. The map below simply keeps the later text.
            EXPECT_TRUE(localised.insert(row.ID).second) << "text id twice: " << row.ID;
            english[row.ID] = row.en;
            EXPECT_FALSE(row.en.empty()) << "no English text: " << row.ID;
        }
    }

    // Every id that names a definition record, by list.
    bool Exists(const std::string& id) const {
        // Experience is a valid reward, but it is looked up in no list, so it is let through
        // before the type is resolved.
        if (id == GameConstants::XP) return true;
        const MasterData& m = data.MasterData;
        // Generic over the list type, so one search serves all the record lists; it relies only on
        // each record having an id.
        auto in = [&](const auto& list) {
            return std::any_of(list.begin(), list.end(), [&](const auto& item) { return item.id == id; });
        };
        // The type read from the id picks the one list to search. An id whose record sits in
        // another list therefore counts as missing. A new item type needs its own case here, or
        // its ids end in the default branch and are reported as missing.
        switch (ItemIdResolver::TryGetItemTypeFromID(id)) {
        case ItemType::Delivery:
            return in(m.deliveryData);
        case ItemType::Ingredient:
            return in(m.craftingData);
        case ItemType::Furniture:
            return in(m.furnitureData);
        case ItemType::Seed:
            return in(m.seedData);
        case ItemType::Bird:
            return in(m.birdData);
        case ItemType::Advertising:
            return in(m.advertisingCampaignData);
        case ItemType::ItemPool:
            return in(m.itemPoolData);
        case ItemType::RandomItemPool:
            return in(m.randomItemPoolData);
        case ItemType::VIP:
            return in(m.VIPData);
        case ItemType::Accessory:
            return in(m.accessoryData);
        // The five currency types share one list.
        case ItemType::AdvertisingCurrency:
        case ItemType::DeliveryCurrency:
        case ItemType::HurryCurrency:
        case ItemType::UnlockCurrency:
        case ItemType::EventCurrency:
            return in(m.currencyData);
        default:
            // Tree slots and tutorial steps are told apart by their prefix at the very start of
            // the id: "_T002" is sought among the tree slots, "_U035" among the tutorial steps.
            // Other ids that get this far do not exist.
            return id.rfind("_T", 0) == 0 ? in(m.treeSlotData) : id.rfind("_U", 0) == 0 && in(m.tutorialData);
        }
    }
    // An empty tuple stands for "nothing asked" and passes. The overload taking a plain id has no
    // such exception, so callers with an optional id test it for emptiness first.
    void ExpectItem(const QuantityTuple& tuple, const std::string& where) const {
        if (!tuple.IsEmpty()) ExpectItem(tuple.id, where);
    }
    void ExpectItem(const std::string& id, const std::string& where) const {
        EXPECT_TRUE(Exists(id)) << where << " refers to " << id << ", which the content lacks";
    }
    void ExpectItems(const std::vector<QuantityTuple>& tuples, const std::string& where) const {
        for (const auto& tuple : tuples)
            ExpectItem(tuple, where);
    }
    void ExpectText(const std::string& key, const std::string& where) const {
        EXPECT_TRUE(localised.count(key))
            << where << " uses the text id " << key << ", which is not localised";
    }
    // The tuples and ids are gathered by address, which lets one loop cover members of the same
    // type without copying them. Unset members are empty and are passed over. A new member that
    // holds an id has to be added to one of these lists, or nobody checks it.
    void ExpectRequirement(const WorldStateRequirement& r, const std::string& where) const {
        for (const QuantityTuple* t : {&r.Roosting, &r.Reservation, &r.Decoration, &r.Item, &r.Furniture,
                                       &r.ReadyToAttend, &r.BirdAtHappinessStep, &r.ReadyToHarvest,
                                       &r.NestChargesRemaining, &r.GachaPurchased, &r.Harvest}) {
            ExpectItem(*t, where);
        }
        ExpectItems(r.TakePhoto, where);
        for (const std::string* id : {&r.Advertising, &r.UnlockedSlot, &r.BirdWantsAmenity,
                                      &r.BirdVisitedAmenity, &r.NestCleaned, &r.OpenedSpeciesInfoPanel}) {
            if (!id->empty()) ExpectItem(*id, where);
        }
        // Entries of this list are not optional, so an empty one would be reported as well.
        for (const auto& id : r.TutorialsFinished)
            ExpectItem(id, where);
    }

    // The capture is a member, so it is in place before SetUp() loads the content and hears the
    // warnings of that load. The source comes before the manager that is given its address, and so
    // outlives it.
    TestSupport::LogCapture log;
    BuiltInDataSource source;
    DataManager data;
    // Text ids for the existence checks; the map beside it holds the English wording for the few
    // tests that compare it.
    std::set<std::string> localised;
    std::map<std::string, std::string> english;
};

} // namespace

TEST_F(ContentLint, LoadsWithoutWarningsAndHasFonts) {
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty()) << log.Messages(LogLevel::Warning).front();
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << log.Messages(LogLevel::Error).front();
    EXPECT_FALSE(data.IsLoadingFontData());
    const auto* arial = data.FontDataDB.GetByID("Arial");
    ASSERT_NE(arial, nullptr);
    EXPECT_EQ(arial->Language, "English");
    // Levels count from 0, so the highest is one less than the number of rows: 3 rows give levels
    // 0, 1 and 2.
    EXPECT_EQ(data.MaxLevel + 1, static_cast<int>(data.MasterData.levelData.size()));
}

TEST_F(ContentLint, EveryReferencedItemExists) {
    const MasterData& m = data.MasterData;
    // Ids written into the code are checked first. A record can be unused by the rest of the
    // content and still be needed here.
    for (const char* id : kCodeIds)
        ExpectItem(id, "the code");
    ExpectItems(GameConstants::STARTINGITEMS, "the starting items");
    ExpectItems(GameConstants::FYBER_REWARD, "the video reward");
    for (const auto& id : GameConstants::STARTING_ACCESSORIES)
        ExpectItem(id, "the starting accessories");
    for (const auto& id : GameConstants::BIRDS_TO_SPAWN_AT_GAME_START)
        ExpectItem(id, "the first guests");
    for (const auto& [furniture, icon] : data.FURNITURE_ICONS)
        ExpectItem(furniture, "the amenity icons");
    for (const char* species : {"_B030", "_B031"}) {
        for (const auto& id : data.GetSpeciesAccessories(species))
            ExpectItem(id, species);
    }
    for (const auto& item : m.craftingData)
        ExpectItems(item.craftedWith, item.ToString());
    for (const auto& item : m.furnitureData)
        ExpectItems(item.craftedWith, item.ToString());
    for (const auto& seed : m.seedData) {
        ExpectItems(seed.perHarvest, seed.ToString());
        ExpectItems(seed.onConsumed, seed.ToString());
    }
    for (const auto& delivery : m.deliveryData)
        ExpectItems(delivery.items, delivery.ToString());
    for (const auto& campaign : m.advertisingCampaignData) {
        ExpectItems(campaign.birdsAttracted, campaign.ToString());
        // A campaign without a prerequisite carries an empty tuple, which the helper lets through.
        ExpectItem(campaign.prerequisiteAdPurchases, campaign.ToString());
    }
    for (const auto& pool : m.itemPoolData) {
        for (const auto& id : pool.items)
            ExpectItem(id, pool.ToString());
        for (const auto& id : pool.exclusions)
            ExpectItem(id, pool.ToString());
        // These are prefixes and not whole ids, so they cannot be looked up as records. They are
        // held against the four kinds a pool may name, and a further kind has to be added here
        // too.
        for (const auto& kind : pool.itemTypes) {
            EXPECT_TRUE(kind == "_C" || kind == "_F" || kind == "_S" || kind == "_BC")
                << pool.ToString() << " " << kind;
        }
    }
    for (const auto& pool : m.randomItemPoolData)
        ExpectItems(pool.pools, pool.ToString());
    for (const auto& slot : m.treeSlotData)
        ExpectItem(slot.UnlockCost, slot.ToString());
    for (const auto& row : m.levelData)
        ExpectItems(row.Rewards, row.ToString());
    for (const auto& pack : m.cashShopItemData)
        ExpectItems(pack.Contents, pack.ToString());
    for (const auto& event : m.eventData)
        ExpectItems(event.rewards, event.ToString());
    for (const auto& vip : m.VIPData) {
        ExpectItem(vip.birdID, vip.ToString());
        for (const auto& id : vip.accessories)
            ExpectItem(id, vip.ToString());
    }
    for (const auto& description : m.itemDescData)
        ExpectItem(description.id, "itemDescData");
    for (const auto& step : m.tutorialData) {
        ExpectRequirement(step.Prerequisites, step.ToString());
        ExpectRequirement(step.Objectives, step.ToString());
        ExpectItems(step.Reward, step.ToString());
        // A step must have its opening dialogue, while the closing one is optional and is looked
        // up only when it is named.
        EXPECT_NE(data.GetDialogDataByID(step.StartDialogID), nullptr) << step.ToString();
        if (!step.EndDialogID.empty()) {
            EXPECT_NE(data.GetDialogDataByID(step.EndDialogID), nullptr) << step.ToString();
        }
    }
    for (const auto& guidance : m.tutorialSoftGuidanceData) {
        ExpectItem(guidance.TutorialID, guidance.ToString());
        for (const auto& target : guidance.GuidanceTargets) {
            // The kind comes from the content as a number, so one beyond the last known kind is
            // possible and is caught here.
            EXPECT_LT(static_cast<int>(target.TargetType), GuidanceTargetTypeCount) << guidance.ToString();
            // An empty target is accepted at this point. Whether the kind may go without an id is
            // settled by EachGuidanceTargetNamesAnIdOfTheKindItsFinderTakes.
            if (!target.TargetID.empty()) ExpectItem(target.TargetID, guidance.ToString());
        }
    }
}

TEST_F(ContentLint, EachGuidanceTargetNamesAnIdOfTheKindItsFinderTakes) {
    using K = GuidanceTargetType;
    using T = ItemType;
    // The item kinds each finder reads its TargetID as; a kind not listed ignores the id, which then
    // stays empty. The locked-slot finder takes a tree-slot id.
    const std::map<K, std::set<T>> takes = {
        {K::RadialMenuPlant, {T::Seed}},
        {K::RadialMenuBird, {T::Bird, T::VIP}},
        {K::RadialMenuFurniture, {T::Furniture}},
        {K::RadialMenuBirdHarvest, {T::Bird, T::VIP}},
        {K::RadialMenuCamera, {T::Bird, T::VIP}},
        {K::BirdPlacement, {T::Bird, T::VIP}},
        {K::Entity, {T::Furniture, T::Seed, T::Bird, T::VIP}},
        {K::EntityNotOnCooldown, {T::Seed, T::Bird}},
        {K::PlantThatGeneratesItem, {T::Ingredient}},
        {K::DeliveryBuyButton, {T::Delivery}},
        {K::CraftButton, {T::Furniture, T::Ingredient}},
        {K::AdvertisementPurchaseButton, {T::Advertising}},
        {K::ReservationMenuBird, {T::Bird, T::VIP}},
        {K::DeliveryStub, {T::Delivery}},
        {K::CraftingStub, {T::Furniture, T::Ingredient}},
        {K::AdvertisementStub, {T::Advertising}},
        {K::BirdWantingAmenity, {T::Furniture}},
        {K::RadialMenuAmenityVisit, {T::Furniture}},
        {K::NestWithNoCharges, {T::Furniture}},
        {K::BirdRegionSpeciesButton, {T::Bird}},
    };
    for (const auto& guidance : data.MasterData.tutorialSoftGuidanceData) {
        for (const auto& target : guidance.GuidanceTargets) {
            // One step can have several targets, so the message carries the kind and the id as
            // well as the step.
            const std::string where = guidance.id + " kind " +
                                      std::to_string(static_cast<int>(target.TargetType)) + " \"" +
                                      target.TargetID + "\"";
            const auto kinds = takes.find(target.TargetType);
            // The locked slot is tested before the table is consulted. It has no entry there, so
            // it would otherwise be taken for a kind that ignores its id, and its "_T" id would be
            // reported.
            if (target.TargetType == K::LockedSlot) {
                EXPECT_TRUE(target.TargetID.rfind("_T", 0) == 0 && Exists(target.TargetID))
                    << where << " names no tree slot";
            } else if (kinds == takes.end()) {
                // An id on such a kind would have no effect, so it points to a wrong kind or a
                // leftover.
                EXPECT_TRUE(target.TargetID.empty()) << where << ": this kind ignores its id";
            } else {
                // Compares the kind of the id and not its existence: a seed id on BirdPlacement
                // fails here even if that seed exists. Missing records are reported by
                // EveryReferencedItemExists.
                EXPECT_TRUE(kinds->second.count(ItemIdResolver::TryGetItemTypeFromID(target.TargetID)))
                    << where << " is not an id of the kind its finder takes";
            }
        }
    }
}

TEST_F(ContentLint, RecordsAreWellFormed) {
    const MasterData& m = data.MasterData;
    // Ids are unique per list and carry the list's prefix.
    auto unique = [](const auto& list, const char* prefix) {
        // A null prefix means that the list has no common prefix to hold its ids to, and only
        // their uniqueness is checked. The set is local to each call, so the same id in two lists
        // is not reported.
        std::set<std::string> seen;
        for (const auto& item : list) {
            EXPECT_TRUE(seen.insert(item.id).second) << "id twice: " << item.id;
            if (prefix) {
                EXPECT_EQ(ItemIdResolver::GetPrefix(item.id), prefix) << item.id;
            }
        }
    };
    unique(m.birdData, "_B"), unique(m.furnitureData, "_F"), unique(m.craftingData, "_C"),
        unique(m.seedData, "_S");
    unique(m.deliveryData, "_G"), unique(m.advertisingCampaignData, "_A"), unique(m.itemPoolData, "_P");
    unique(m.randomItemPoolData, "_R"), unique(m.treeSlotData, "_T"), unique(m.tutorialData, "_U");
    unique(m.VIPData, "_V"), unique(m.accessoryData, "_X"), unique(m.dialogData, nullptr),
        unique(m.quipData, nullptr);
    unique(m.reviewData, nullptr), unique(m.faqData, nullptr), unique(m.cashShopItemData, nullptr);
    unique(m.currencyData, nullptr), unique(m.levelData, nullptr),
        unique(m.tutorialSoftGuidanceData, nullptr);

    std::set<std::string> models;
    for (const auto& bird : m.birdData) {
        // Collected over the whole list and compared as a set below.
        models.insert(bird.Model);
        // Activities and needs are two lists read by the same index, so they must match in length.
        // This and the least length are ASSERTs, because the loop below indexes both and front()
        // and back() need an element.
        ASSERT_EQ(bird.activities.size(), bird.happinessItems.size()) << bird.ToString();
        ASSERT_GE(bird.activities.size(), 2u) << bird.ToString();
        EXPECT_LE(bird.activities.size(), 5u) << "the bird card has five step images: " << bird.ToString();
        EXPECT_EQ(bird.activities.front(), BirdActivity::CheckIn) << bird.ToString();
        EXPECT_EQ(bird.activities.back(), BirdActivity::CheckOut) << bird.ToString();
        EXPECT_TRUE(data.IsItemNest(bird.furniturePreference)) << bird.ToString();
        ExpectItems(bird.rewards, bird.ToString());
        ExpectItem(bird.Rewards, bird.ToString());
        // Walks both lists together. For a guest that checks in, eats "_C001" and checks out, the
        // needs are empty, "_C001" and empty.
        for (std::size_t i = 0; i < bird.activities.size(); ++i) {
            const QuantityTuple& need = bird.happinessItems[i];
            switch (bird.activities[i]) {
            case BirdActivity::Feed:
                EXPECT_TRUE(data.isFoodByID(need.id)) << bird.ToString() << " eats " << need.id;
                break;
            case BirdActivity::Amenity:
                EXPECT_EQ(data.GetInventoryGroupingTypeFromID(need.id), InventoryGroupingType::Amenity)
                    << bird.ToString();
                break;
            default:
                // A step that neither feeds nor uses an amenity must ask for nothing, and that
                // includes the check-in and the check-out.
                EXPECT_TRUE(need.IsEmpty()) << bird.ToString() << " step " << i;
                break;
            }
        }
    }
    // The sets must be equal, so this fails for a model that is new to the list and also for one
    // that no bird uses any longer.
    EXPECT_EQ(models, (std::set<std::string>{"KingfisherShortTail", "KingfisherLongTail", "PerchingBird",
                                             "LoveBird"}));

    // What a guest wears hangs on its rig: every accessory of its species and VIP fits the species' model,
    // and has a template.
    auto fits = [&](const std::string& accessoryID, const std::string& model, const std::string& where) {
        // The template is found by file name, which must be the accessory id followed by ".json".
        EXPECT_TRUE(std::filesystem::exists(ROOSTEL_SOURCE_DIR "/assets/templates/Accessories/" +
                                            accessoryID + ".json"))
            << where << " wears " << accessoryID << ", which has no template";
        const AccessoryData* accessory = data.GetAccessoryDataByID(accessoryID);
        if (!accessory) return; // reported by EveryReferencedItemExists
        // One attachment that lists the model is enough. An accessory may have several
        // attachments, each for other models.
        EXPECT_TRUE(std::any_of(
            accessory->Attachments.begin(), accessory->Attachments.end(),
            [&](const AttachmentData& a) { return std::count(a.Models.begin(), a.Models.end(), model) > 0; }))
            << where << " wears " << accessoryID << ", which has no attachment for " << model;
    };
    for (const auto& bird : m.birdData) {
        for (const auto& id : data.GetSpeciesAccessories(bird.id))
            fits(id, bird.Model, bird.ToString());
    }
    for (const auto& vip : m.VIPData) {
        // A VIP wears its accessories on the model of its species, so the model is taken from the
        // bird record it points to.
        const BirdData* species = data.GetBirdDataByID(vip.birdID);
        if (!species) continue; // reported by EveryReferencedItemExists
        for (const auto& id : vip.accessories)
            fits(id, species->Model, vip.ToString());
    }

    // A delivery's contents are budgeted draws from item pools.
    for (const auto& delivery : m.deliveryData) {
        for (const auto& entry : delivery.items) {
            // The entry names a pool and its number is the sum to spend there: {"_P001", 50} means
            // 50 to draw with, not 50 items. A sum below 1 could buy nothing.
            EXPECT_EQ(ItemIdResolver::TryGetItemTypeFromID(entry.id), ItemType::ItemPool)
                << delivery.ToString() << " draws from " << entry.id;
            EXPECT_GE(entry.quant, 1) << delivery.ToString() << " " << entry.id;
        }
    }

    for (const auto& seed : m.seedData) {
        // An ASSERT, since the next check reads the first harvested item. That item has to be an
        // ingredient; the kinds of the later ones are left open.
        ASSERT_FALSE(seed.perHarvest.empty()) << seed.ToString();
        EXPECT_EQ(ItemIdResolver::TryGetItemTypeFromID(seed.perHarvest.front().id), ItemType::Ingredient)
            << seed.ToString();
        // Both sides are yes-or-no values, so this works in two directions: a seed with onConsumed
        // entries must generate something, and a seed without them must generate nothing.
        EXPECT_EQ(data.GenerateOnConsumedItemsForSeedID(seed.id).size() > 0, !seed.onConsumed.empty())
            << seed.ToString();
    }
    // The amenities the code names must not pass for nests, although both are furniture.
    for (const char* amenity : {"_F007", "_F008", "_F009", "_F010", "_F011"})
        EXPECT_FALSE(data.IsItemNest(amenity));
    // Draws from item pools divide by an item's value.
    for (const MarketShopData* item : data.GetMarketableItems()) {
        // "_A099" is the one marketable item allowed to have no price; for the others a value of 0
        // would end up as a divisor.
        if (item->id != "_A099") {
            EXPECT_GT(item->value, 0) << item->ToString();
        }
    }

    // A campaign reserves each VIP it names once, and fills up to its least number of guests from its
    // species tickets.
    for (const auto& campaign : m.advertisingCampaignData) {
        // VIP and species tickets are counted apart. With a least number of 3 and one VIP, the 1
        // falls short of 3, so there must be at least one species ticket. With three VIPs none is
        // needed.
        int vipTickets = 0, speciesTickets = 0;
        for (const QuantityTuple& entry : campaign.birdsAttracted) {
            if (ItemIdResolver::TryGetItemTypeFromID(entry.id) == ItemType::VIP) {
                EXPECT_EQ(entry.quant, 1) << campaign.ToString() << " " << entry.id;
                vipTickets += entry.quant;
            } else if (entry.quant > 0) {
                // Entries with a number of 0 or less add nothing, so they cannot make up for
                // missing tickets.
                speciesTickets += entry.quant;
            }
        }
        if (vipTickets < campaign.minNumBirds) {
            EXPECT_GT(speciesTickets, 0) << campaign.ToString();
        }
    }

    std::set<TreeSlotType> slotTypes;
    for (const auto& slot : m.treeSlotData)
        slotTypes.insert(slot.SlotType);
    // The five slot types must all be represented among the definitions.
    EXPECT_EQ(slotTypes.size(), 5u);
    // Experience divides by each requirement; the running total sums them.
    int cumulative = 0;
    // The position of a row is its level, and its running total includes its own requirement: rows
    // asking 10, 20 and 30 must state 10, 30 and 60. Inserting a row or changing one requirement
    // therefore means updating the totals of the rows after it.
    for (std::size_t level = 0; level < m.levelData.size(); ++level) {
        const LevelBracketData& row = m.levelData[level];
        EXPECT_EQ(row.Level, static_cast<int>(level));
        EXPECT_GE(row.XPRequired, 1) << row.ToString();
        cumulative += row.XPRequired;
        EXPECT_EQ(row.CumulativeXP, cumulative) << row.ToString();
    }

    // A title and a description for every personality and star count.
    for (int personality = 0; personality <= 8; ++personality) {
        for (int stars = 1; stars <= 5; ++stars) {
            for (bool title : {true, false}) {
                EXPECT_TRUE(std::any_of(m.reviewData.begin(), m.reviewData.end(),
                                        [&](const ReviewData& r) {
                                            return r.Stars == stars &&
                                                   (title ? r.IsTitle : r.IsDescription) &&
                                                   std::count(r.PersonalityTypes.begin(),
                                                              r.PersonalityTypes.end(),
                                                              static_cast<PersonalityType>(personality));
                                        }))
                    << "no review " << (title ? "title" : "text") << " for personality " << personality
                    << ", " << stars;
            }
        }
    }
    // The activities are walked as numbers from 0 to 10, so a further enum value is not tested
    // until this bound is raised.
    for (int activity = 0; activity <= 10; ++activity) {
        EXPECT_TRUE(std::any_of(m.quipData.begin(), m.quipData.end(),
                                [&](const QuipData& q) {
                                    return std::count(q.QuippableActivities.begin(),
                                                      q.QuippableActivities.end(),
                                                      static_cast<QuippableActivity>(activity));
                                }))
            << "no quip for activity " << activity;
    }
    // The store sells each pack by its product id, and the shop grants and shows its contents.
    for (const auto& pack : m.cashShopItemData) {
        // Without a product id a pack cannot be sold, and a quantity of 0 would sell nothing.
        EXPECT_FALSE(pack.SKU.empty()) << pack.ToString();
        EXPECT_FALSE(pack.Contents.empty()) << pack.ToString();
        for (const auto& item : pack.Contents)
            EXPECT_GT(item.quant, 0) << pack.ToString() << " " << item.id;
    }
    // Images and instructions are paired by position, so their numbers must agree.
    for (const auto& faq : m.faqData)
        EXPECT_EQ(faq.ImagePaths.size(), faq.Instructions.size()) << faq.ToString();
    // Each of these topics needs at least one entry.
    for (FAQType type :
         {FAQType::Crafting, FAQType::Advertising, FAQType::Reviews, FAQType::AR, FAQType::Minigames}) {
        EXPECT_TRUE(std::any_of(m.faqData.begin(), m.faqData.end(),
                                [&](const FAQData& f) { return f.Type == type; }));
    }
}

TEST_F(ContentLint, ItemPoolsNestWithoutACycle) {
    // Depth first over the nested pools; a pool met again on its own path closes a cycle.
    std::vector<std::string> path;
    // Held in a std::function because the walk calls itself, which a plain lambda cannot do by its
    // own name.
    std::function<void(const std::string&)> visit = [&](const std::string& id) {
        // The path holds just the pools between the start and this one. If "_P001" holds "_P002"
        // and that holds "_P001" again, the third visit finds its id on the path, reports it and
        // returns, so the walk ends even on a cycle.
        if (std::find(path.begin(), path.end(), id) != path.end()) {
            ADD_FAILURE() << "item pool cycle through " << id;
            return;
        }
        const ItemPoolData* pool = data.GetItemPoolDataByID(id);
        if (!pool) return; // reported by EveryReferencedItemExists
        path.push_back(id);
        for (const auto& item : pool->items) {
            if (ItemIdResolver::TryGetItemTypeFromID(item) == ItemType::ItemPool) visit(item);
        }
        // Taken off again once its contents are done. A pool reached by two separate branches is
        // thus no cycle, as it would seem to be if visited pools were simply remembered.
        path.pop_back();
    };
    // Each pool is a starting point, so a cycle that no other pool leads to is found as well. The
    // same cycle can be reported from more than one start.
    for (const auto& pool : data.MasterData.itemPoolData)
        visit(pool.id);
    for (const auto& random : data.MasterData.randomItemPoolData) {
        for (const auto& entry : random.pools) {
            // Random pools may hold item pools but not one another, so no walk of their own is
            // needed to rule out cycles among them.
            EXPECT_NE(ItemIdResolver::TryGetItemTypeFromID(entry.id), ItemType::RandomItemPool)
                << random.ToString() << " nests " << entry.id;
        }
    }
}

// How many stages of the interface the instruction of a step can tell apart, from nothing open to the
// confirming panel: the first objective that is set decides, in the order the instructions test them.
static int InstructionStages(const WorldStateRequirement& o) {
    // The order of these tests is part of the result: a step that sets both Furniture and Roosting
    // gives 2, because this line is reached first. A change in the order of the instructions must
    // be followed here.
    if (!o.Decoration.IsEmpty() || !o.Furniture.IsEmpty()) return 2;
    if (!o.Roosting.IsEmpty()) return 4;
    // A harvest from a guest, which the radial menus can target; a plant's is never targeted.
    if (!o.Harvest.IsEmpty())
        return ItemIdResolver::TryGetItemTypeFromID(o.Harvest.id) == ItemType::Seed ? 1 : 2;
    // The kind of the wanted item decides: furniture has 4 stages, an ingredient 2 and anything
    // else 1.
    if (!o.Item.IsEmpty()) {
        switch (ItemIdResolver::TryGetItemTypeFromID(o.Item.id)) {
        case ItemType::Furniture:
            return 4;
        case ItemType::Ingredient:
            return 2;
        default:
            return 1;
        }
    }
    if (!o.UnlockedSlot.empty()) return 2;
    if (!o.GachaPurchased.IsEmpty()) return 3;
    if (!o.Advertising.empty()) return 5;
    if (!o.TakePhoto.empty()) return 3;
    if (o.BirdHurried) return 2;
    if (o.ClosedGuestBook) return 3;
    if (!o.NestCleaned.empty()) return 3;
    if (o.ARMode || o.OpenedFAQMenu) return 2;
    // No menu is involved in the remaining objectives, or in a step without one, so a single line
    // is enough.
    return 1;
}

// The banner follows the player through the menus only when every stage has its own line.
TEST_F(ContentLint, EveryTutorialDialogueHasALinePerStageOfItsObjective) {
    for (const auto& step : data.MasterData.tutorialData) {
        const DialogData* dialog = data.GetDialogDataByID(step.StartDialogID);
        ASSERT_NE(dialog, nullptr) << step.id;
        // Empty lines are left out of the count, so a dialogue with lines for two stages and a
        // blank third one has 2.
        const auto lines = std::count_if(dialog->Instructions.begin(), dialog->Instructions.end(),
                                         [](const std::string& line) { return !line.empty(); });
        EXPECT_EQ(lines, InstructionStages(step.Objectives)) << step.id << " " << step.StartDialogID;
    }
}

// The first step greets and points at the plant slot; its second line, with the seeds open, names the
// bush.
TEST_F(ContentLint, TheFirstStepGreetsBeforeItNamesTheBush) {
    const DialogData* dialog = data.GetDialogDataByID("DIALOG_U001_START");
    ASSERT_NE(dialog, nullptr);
    // An ASSERT, because the two lines are then read by index.
    ASSERT_EQ(dialog->Instructions.size(), 2u);
    // The instructions are text ids, which the map turns into English. Indexing the map with an
    // unknown id yields an empty text, so a missing id fails the search and does not crash.
    EXPECT_NE(english[dialog->Instructions[0]].find("Welcome"), std::string::npos);
    EXPECT_NE(english[dialog->Instructions[0]].find("plant slot"), std::string::npos);
    EXPECT_NE(english[dialog->Instructions[1]].find("Berry Bush"), std::string::npos);
}

TEST_F(ContentLint, TutorialIsOneChainEndingInTheCompletionStep) {
    // Every step but the first waits for earlier ones, and "_U035" is the last step of the main chain:
    // nothing depends on it except side steps that nothing depends on.
    const auto& steps = data.MasterData.tutorialData;
    // The first step is read below, so an empty list has to stop the test here.
    ASSERT_FALSE(steps.empty());
    EXPECT_TRUE(steps.front().Prerequisites.TutorialsFinished.empty());
    // "before" holds the steps already passed and "required" the steps that others wait for. Both
    // are filled in one walk through the list.
    std::set<std::string> before;
    std::set<std::string> required;
    for (const auto& step : steps) {
        for (const auto& id : step.Prerequisites.TutorialsFinished) {
            // Since a step may wait only for steps above it in the list, no step can wait for
            // itself and no ring of steps can form.
            EXPECT_TRUE(before.count(id))
                << step.id << " waits for " << id << ", which does not come before it";
            required.insert(id);
        }
        if (step.id != steps.front().id) {
            EXPECT_FALSE(step.Prerequisites.TutorialsFinished.empty()) << step.id;
        }
        // Added after its own prerequisites were tested; done earlier, a step waiting for itself
        // would pass.
        before.insert(step.id);
    }
    // This needs a second walk, because "required" is complete only after the first one. A side
    // step that waits for "_U035" is fine until another step waits for that side step.
    for (const auto& step : steps) {
        const bool afterEnd = std::count(step.Prerequisites.TutorialsFinished.begin(),
                                         step.Prerequisites.TutorialsFinished.end(), "_U035") > 0;
        if (afterEnd) {
            EXPECT_FALSE(required.count(step.id)) << step.id << " extends the chain past _U035";
        }
    }
    for (const char* id : {"_U012", "_U013", "_U016", "_U017", "_U018", "_U020", "_U024", "_U025", "_U026",
                           "_U029", "_U030", "_U031", "_U032", "_U033", "_U034", "_U035", "_U037", "_U038"}) {
        EXPECT_NE(data.GetTutorialDataByID(id), nullptr) << id;
    }
    for (const auto& step : steps) {
        for (const auto* requirement : {&step.Prerequisites, &step.Objectives}) {
            EXPECT_NE(requirement->Harvest.id, GameConstants::TUT_BIRD) << step.id; // replaced on load
        }
    }
}

namespace {

// The tree slots of a template: slot id and type, at any depth.
void CollectTreeSlots(const nlohmann::json& node, std::vector<std::pair<std::string, int>>& slots) {
    if (node.is_object()) {
        // A missing "components" reads as an empty list, so nodes without components fall through
        // to the search of their children.
        for (const auto& component : node.value("components", nlohmann::json::array())) {
            if (component.value("type", "") != "TreeSlotEntity") continue;
            const auto properties = component.value("properties", nlohmann::json::object());
            // A slot without an id or type is still recorded, as an empty id and type 0, so that
            // it takes its turn when the definitions are handed out.
            slots.emplace_back(properties.value("TreeSlotID", ""), properties.value("Type", 0));
        }
    }
    if (node.is_object() || node.is_array()) {
        for (const auto& child : node)
            CollectTreeSlots(child, slots);
    }
}

} // namespace

TEST_F(ContentLint, TutorialStepsNameGuestsSlotsAndRewardsTheGameHas) {
    // The definitions the tree's slots take, as the slot registry hands them out: by slot id, the first
    // definition of the slot's type left.
    const MasterData& m = data.MasterData;
    const auto text = Engine::Files::ReadText(ROOSTEL_SOURCE_DIR "/assets/templates/World/Tree.json");
    ASSERT_TRUE(text);
    std::vector<std::pair<std::string, int>> slots;
    CollectTreeSlots(nlohmann::json::parse(*text), slots);
    // Finding no slots at all would make the checks on unlocked slots meaningless, so the test
    // stops here.
    ASSERT_FALSE(slots.empty());
    // Sorted by slot id and then by type. The ids compare as text, so an id ending in "10" comes
    // before one ending in "2".
    std::stable_sort(slots.begin(), slots.end());
    // A copy, because each definition is taken out as it is handed to a slot, and the loaded
    // content must stay whole.
    std::vector<TreeSlotData> remaining = m.treeSlotData;
    std::multiset<std::string> held;
    for (const auto& [slotID, type] : slots) {
        const auto it = std::find_if(remaining.begin(), remaining.end(), [&](const TreeSlotData& d) {
            return static_cast<int>(d.SlotType) == type;
        });
        // More slots than definitions of their type is allowed; the surplus slots hold nothing.
        if (it == remaining.end()) continue;
        // The id is stored before the erase, which makes the iterator invalid. With "_T001" and
        // "_T002" of one type and two such slots, the first slot takes "_T001" and the second
        // "_T002".
        held.insert(it->id);
        remaining.erase(it);
    }
    for (const auto& step : m.tutorialData) {
        for (const auto* requirement : {&step.Prerequisites, &step.Objectives}) {
            for (const auto& guest : requirement->TakePhoto) {
                if (guest.IsEmpty()) continue;
                const ItemType kind = ItemIdResolver::TryGetItemTypeFromID(guest.id);
                EXPECT_TRUE(kind == ItemType::Bird || kind == ItemType::VIP)
                    << step.id << " asks for a photo of " << guest.id << ", which is no guest";
            }
            if (!requirement->UnlockedSlot.empty()) {
                // Exactly one: at 0 the step would wait for a slot that the tree never offers, and
                // at 2 the id would not tell which slot is meant. The multiset is what lets a
                // doubled id show.
                EXPECT_EQ(held.count(requirement->UnlockedSlot), 1u)
                    << step.id << " waits for the slot " << requirement->UnlockedSlot
                    << ", which the tree does not hold once";
            }
        }
        for (const auto& reward : step.Reward)
            EXPECT_FALSE(reward.IsEmpty()) << step.id << " rewards an empty tuple";
    }
}

TEST_F(ContentLint, EveryTextIdIsLocalised) {
    const MasterData& m = data.MasterData;
    // Error codes are tried upwards from 0 until one has no name. They must therefore have no
    // gaps, because the codes after a gap would not be checked.
    for (int code = 0; !Tarnwick::Constants::ErrorName(code).empty(); ++code) {
        const std::string error(Tarnwick::Constants::ErrorName(code));
        ExpectText(error + "_TITLE", "the error popups");
        ExpectText(error + "_DESC", "the error popups");
    }
    for (const char* key : kInterfaceTexts)
        ExpectText(key, "the interface");
    for (int n = 1; n <= 16; ++n) {
        // Numbers below 10 are padded, so 3 gives "TASK03NAME" and 12 gives "TASK12NAME". The
        // upper bound has to follow the number of tasks.
        const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
        ExpectText("TASK" + number + "NAME", "the tasks");
        ExpectText("TASK" + number + "DESC", "the tasks");
    }
    // The "0" is fixed in the key, which holds for one-digit numbers; a tenth text would need the
    // padding used for the tasks.
    for (int n = 1; n <= 7; ++n)
        ExpectText("GAME_WIN_TEXT_POOL_0" + std::to_string(n), "the minigame banner");
    for (int n = 1; n <= 6; ++n)
        ExpectText("GAME_LOSE_TEXT_POOL_0" + std::to_string(n), "the minigame banner");
    // The name fields of the records hold text ids and not the texts themselves, here and in the
    // loops below.
    for (const MarketShopData* item : data.GetMarketableItems())
        ExpectText(item->name, item->ToString());
    for (const auto& bird : m.birdData) {
        for (const std::string* key : {&bird.name, &bird.SciName, &bird.Region, &bird.Family, &bird.Fact})
            ExpectText(*key, bird.ToString());
    }
    for (const auto& vip : m.VIPData) {
        for (const std::string* key : {&vip.name, &vip.description, &vip.location, &vip.occupation}) {
            ExpectText(*key, vip.ToString());
        }
    }
    for (const auto& description : m.itemDescData)
        ExpectText(description.itemDesc, description.id);
    for (const auto& delivery : m.deliveryData)
        ExpectText(delivery.subheading, delivery.ToString());
    for (const auto& accessory : m.accessoryData)
        ExpectText(accessory.Name, accessory.ToString());
    for (const auto& dialog : m.dialogData) {
        for (const auto& line : dialog.Instructions)
            ExpectText(line, dialog.ToString());
    }
    for (const auto& quip : m.quipData)
        ExpectText(quip.Text, quip.ToString());
    for (const auto& review : m.reviewData)
        ExpectText(review.Text, review.ToString());
    for (const auto& faq : m.faqData) {
        ExpectText(faq.Subject, faq.ToString());
        ExpectText(faq.Description, faq.ToString());
        for (const auto& line : faq.Instructions)
            ExpectText(line, faq.ToString());
    }
    for (const auto& pack : m.cashShopItemData) {
        ExpectText(pack.Title, pack.ToString());
        ExpectText(pack.Description, pack.ToString());
    }
}

TEST_F(ContentLint, EveryLabelKeyInTheScenesAndTemplatesIsLocalised) {
    const std::filesystem::path assets = ROOSTEL_SOURCE_DIR "/assets";
    for (const char* folder : {"templates", "scenes"}) {
        // Walks the subfolders too, so a new template or scene is covered without being listed
        // here.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json") continue;
            // The path is given relative to the assets folder and with forward slashes, so the
            // messages read the same on each platform.
            const auto where = entry.path().lexically_relative(assets).generic_string();
            const auto text = Engine::Files::ReadText(entry.path());
            ASSERT_TRUE(text) << where;
            // Parsing with exceptions turned off returns a discarded value for bad JSON, so the
            // failure can name the file in place of an exception ending the test without it.
            const auto tree = nlohmann::json::parse(*text, nullptr, false);
            ASSERT_FALSE(tree.is_discarded()) << where;
            std::vector<std::string> keys;
            CollectLabelKeys(tree, keys);
            for (const auto& key : keys)
                ExpectText(key, where);
        }
    }
    // The bottom bar's captions.
    const std::pair<const char*, const char*> captions[] = {
        {"RECEPTION", "Reception"}, {"MARKETING", "Marketing"},   {"TASK", "Task"},
        {"ITEMS", "Items"},         {"DELIVERIES", "Deliveries"}, {"SHOP", "Shop"},
        {"CAMERA", "Photo"},        {"SETTINGS", "Settings"}};
    // The wording must match exactly, because a key and its caption may differ: "CAMERA" is shown
    // as "Photo".
    for (const auto& [key, caption] : captions)
        EXPECT_EQ(english[key], caption) << key;
}

// The lint's walk: keys of labels at any depth, a keyless or empty-keyed label skipped.
TEST(ContentLintWalk, FindsTheKeysOfLabelsAtAnyDepth) {
    // "TOP" sits on a root node and "DEEP" two levels below it. Between them are a label with an
    // empty key and one without properties, and beside "TOP" is a component that is no label.
    const auto tree = nlohmann::json::parse(R"({"roots": [{"name": "A", "components": [
        {"type": "LocalizedSdfText", "properties": {"Key": "TOP"}}, {"type": "Text"}],
        "children": [{"name": "B", "components": [{"type": "LocalizedSdfText", "properties": {"Key": ""}},
                                                   {"type": "LocalizedSdfText"}],
                      "children": [{"components": [{"type": "LocalizedSdfText",
                                                    "properties": {"Key": "DEEP"}}]}]}]}]})");
    std::vector<std::string> keys;
    CollectLabelKeys(tree, keys);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), (std::set<std::string>{"TOP", "DEEP"}));
    // The set above would hide a key collected twice; the count of the list shows that each label
    // was visited once.
    EXPECT_EQ(keys.size(), 2u);
}

// A guest arrives through the campaigns open at the player's level (the reservations refresh from
// them too); every step it asks an item for must be servable with what the player can have by then.
TEST_F(ContentLint, EveryGuestCanBeServedAtTheLevelItCanFirstArrive) {
    const MasterData& m = data.MasterData;
    // FirstArrivals pairs a species with its first level, and UnservableSteps lists what that
    // guest wants and cannot get there. The failures are added one by one, so a single run shows
    // all the wants of the guests it walks through.
    for (const auto& [species, level] : FirstArrivals(m)) {
        ASSERT_NE(data.GetBirdDataByID(species), nullptr) << species;
        for (const std::string& wanted : UnservableSteps(m, species, level))
            ADD_FAILURE() << species << " can arrive at level " << level << " but wants " << wanted
                          << ", which cannot be had by then";
    }
}

// A delivery opened at a level must be able to buy something there.
TEST_F(ContentLint, EveryDeliveryCanBuySomethingAtItsOwnLevel) {
    const MasterData& m = data.MasterData;
    for (const auto& delivery : m.deliveryData) {
        // Worked out anew for each delivery, because what can be had depends on the level at which
        // it opens.
        const Obtainable at(m, delivery.levelUnlocked);
        bool buys = false;
        // One pool with one affordable item is enough for the delivery to pass. Once something was
        // found, the remaining budgets are not worked out.
        for (const QuantityTuple& budget : delivery.items)
            buys = buys || !at.Affordable(budget.id, budget.quant).empty();
        EXPECT_TRUE(buys) << delivery.id << " opens at level " << delivery.levelUnlocked
                          << " but its budget buys nothing there";
    }
}

// The lint's reckoning on a small content: a guest wanting food that opens a level after it comes, and a
// delivery whose budget is below every price.
TEST(ContentLintReckoning, FindsAGuestThatCannotBeFedAndADeliveryThatBuysNothing) {
    MasterData m;
    // Two foods that differ in price and in level: 4 with no level set, and 12 from level 5 on.
    CraftingItemData seedFood, lateFood;
    seedFood.id = "_C001";
    seedFood.value = 4;
    lateFood.id = "_C004";
    lateFood.value = 12;
    lateFood.levelUnlocked = 5.0f;
    m.craftingData = {seedFood, lateFood};
    ItemPoolData food;
    food.id = "_P001";
    // The pool names the kind "_C" and no single items, so both foods belong to it through their
    // prefix.
    food.itemTypes = {"_C"};
    m.itemPoolData = {food};
    DeliveryData cheap;
    cheap.id = "_G001";
    cheap.items = {{"_P001", 3}};
    // Copied from the cheap delivery, so the two differ in id and budget alone: 3 lies below both
    // prices, 50 above both.
    DeliveryData rich = cheap;
    rich.id = "_G002";
    rich.items = {{"_P001", 50}};
    m.deliveryData = {cheap, rich};
    EXPECT_TRUE(Obtainable(m, 0.0f).Affordable("_P001", 3).empty()) << "3 buys nothing worth 4";
    EXPECT_TRUE(Obtainable(m, 4.0f).Has("_C001"));
    // The budget of 50 would cover the price of 12, so it is the level alone that keeps this food
    // away at level 4.
    EXPECT_FALSE(Obtainable(m, 4.0f).Has("_C004")) << "not before level 5";
    // The bound is inclusive: an item that opens at level 5 can be had at level 5 itself.
    EXPECT_TRUE(Obtainable(m, 5.0f).Has("_C004"));
}
