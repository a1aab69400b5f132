/*
 * Loads the game's content and answers questions about it. Initialise supplies the two sources and
 * has to run before LoadDataBlobs, which reads the master data first and then waits for the font
 * table. New master data goes through SetMasterData, which swaps the tutorial bird's placeholder
 * id and works out MaxLevel before lookups use it. Lookups scan the lists and return pointers into
 * them, so a result stays valid only until the master data is replaced.
 */
#include "core/data/DataManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "core/data/GameConstants.h"
#include "core/data/ItemIdResolver.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace Quillmere {

namespace {

constexpr const char* kMasterData = "MasterData";
constexpr const char* kFontData = "FontData";
constexpr const char* kNotMarketable = "Not a marketable item type";

// For lists where a repeated id is tolerated: the earliest record wins and later ones stay hidden.
// Null when there is no match.
template <class T> const T* First(const std::vector<T>& list, std::string_view id) {
    for (const auto& item : list) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

[[noreturn]] void ThrowMoreThanOne() {
    throw std::logic_error("Sequence contains more than one matching element");
}

// For lists where ids must be unique. The scan runs on after a match, because only the full list
// can show that there is no second one; a second match throws std::logic_error and no match gives
// null.
template <class T> const T* Single(const std::vector<T>& list, std::string_view id) {
    const T* found = nullptr;
    for (const auto& item : list) {
        if (item.id != id) continue;
        if (found) ThrowMoreThanOne();
        found = &item;
    }
    return found;
}

// Compares ids only, so an entry with a count of 0 still matches.
bool HoldsId(const std::vector<QuantityTuple>& tuples, std::string_view id) {
    for (const auto& tuple : tuples) {
        if (tuple.id == id) return true;
    }
    return false;
}

// Collects the addresses of the list's own elements as their MarketShopData base. Nothing is
// copied, so the list must outlive the result and must not be resized meanwhile.
template <class T> void Append(std::vector<const MarketShopData*>& out, const std::vector<T>& list) {
    for (const auto& item : list)
        out.push_back(&item);
}

// Matches the whole id and leaves the count alone.
void ReplaceTutorialBird(QuantityTuple& tuple) {
    if (tuple.id == GameConstants::TUT_BIRD) tuple.id = GameConstants::TUT_BIRD_ID;
}

// Covers each place in a requirement where the placeholder is looked for: four tuples and one
// plain id. A new bird field in WorldStateRequirement that may hold the placeholder has to be
// added here.
void ReplaceTutorialBird(WorldStateRequirement& requirement) {
    ReplaceTutorialBird(requirement.BirdAtHappinessStep);
    ReplaceTutorialBird(requirement.Harvest);
    ReplaceTutorialBird(requirement.Roosting);
    ReplaceTutorialBird(requirement.ReadyToHarvest);
    if (requirement.OpenedSpeciesInfoPanel == GameConstants::TUT_BIRD) {
        requirement.OpenedSpeciesInfoPanel = GameConstants::TUT_BIRD_ID;
    }
}

} // namespace

// Attention icons for amenity furniture. An id outside these five has no icon here, and
// GetHappinessActivitiesForBirdID then falls back to the id itself.
DataManager::DataManager()
    : FURNITURE_ICONS{{"_F007", "_I_attention_bath"},
                      {"_F008", "_I_attention_feeder"},
                      {"_F009", "_I_attention_laundry"},
                      {"_F010", "_I_attention_gym"},
                      {"_F011", "_I_attention_library"}} {}

// Keeps the pointers as given, so both sources must outlive their use here. Either may be null:
// the loading methods check before they use one.
void DataManager::Initialise(ITextAssetSource* textAssetSource, IDataBlobSource* dataBlobSource) {
    _assetManager = textAssetSource;
    _uDataManager = dataBlobSource;
}

// ---- Loading -------------------------------------------------------------------------------------------

Engine::Routine DataManager::LoadDataBlobs() {
    // The result is not needed here: the font table is loaded even when the master data came out
    // empty.
    LoadMasterData();
    if (!_assetManager) {
        Engine::Log::Error("DataManager: no content catalogue to read FontData from");
        co_return;
    }
    // Must be set before the request. BuiltInDataSource answers inside the call, so setting the
    // flag afterwards would undo the false stored by OnFontDataLoaded and the loop below would
    // never end.
    _loadingFontData = true;
    // The callback holds a bare this, so the manager has to stay alive until the answer arrives.
    _assetManager->GetTextAssetAsync(kFontData,
                                     [this](std::optional<std::string> text) { OnFontDataLoaded(text); });
    // A source that has already answered costs no frame; otherwise the flag is checked once per
    // frame.
    while (_loadingFontData)
        co_await Engine::NextFrame{};
}

void DataManager::OnFontDataLoaded(const std::optional<std::string>& text) {
    // The load ends either way, so that nothing waits for a font table that will never come.
    _loadingFontData = false;
    // Stands when there is no text at all; a failed parse puts its own message here.
    std::string error = "the asset is missing";
    if (text) {
        if (auto rows = Engine::Json::FromJson<ItemsWrapper<FontData>>(*text, &error)) {
            // Reached only after a successful parse, so a failed load leaves the font rows held
            // before.
            FontDataDB.SetItems(std::move(rows->Items));
            return;
        }
    }
    Engine::Log::Error(std::string("Error loading ") + kFontData + ": " + error);
}

// Tries the data file, then the built-in resource, and finally settles for empty content. Returns
// true only when one of the two texts was parsed and installed.
bool DataManager::LoadMasterData() {
    if (!_uDataManager) {
        Engine::Log::Error("DataManager: no data-file service to read MasterData from");
        return false;
    }
    // The condition covers both ways to fail, a text that is absent and one that does not parse;
    // either leads to the fallback.
    if (auto text = _uDataManager->LoadDataBlobText(kMasterData); text && LoadMasterDataFromText(*text))
        return true;
    // A content file that cannot be read must not leave the game without data.
    Engine::Log::Warning("MasterData could not be read; falling back to the built-in resource");
    if (auto text = _uDataManager->LoadResourceText(kMasterData); text && LoadMasterDataFromText(*text))
        return true;
    Engine::Log::Error("MasterData: the built-in resource cannot be read either; the game has no content");
    // Clears whatever an earlier load left, so a failed load ends in a known empty state and not
    // in old content.
    SetMasterData({});
    return false;
}

// Parses into a separate object and installs it only on success, so a bad text leaves the current
// MasterData as it was.
bool DataManager::LoadMasterDataFromText(std::string_view text) {
    std::string error;
    auto data = Engine::Json::FromJson<Quillmere::MasterData>(text, &error);
    if (!data) {
        Engine::Log::Error("Error loading MasterData data blob: " + error);
        return false;
    }
    SetMasterData(std::move(*data));
    return true;
}

// The one route by which the loaders install content. The placeholder ids are replaced before
// CheckData runs, so its report describes the data as the game will see it.
void DataManager::SetMasterData(Quillmere::MasterData data) {
    MasterData = std::move(data);
    ProcessMasterData();
    // Assumes one row per level, numbered from 0 without gaps: 51 rows give 50. The cast comes
    // before the subtraction, so an empty list gives -1 instead of a wrapped unsigned value.
    MaxLevel = static_cast<std::int32_t>(MasterData.levelData.size()) - 1;
    Engine::Log::Info(MasterData.CheckData());
}

// Rewrites the placeholder in place, so later comparisons with real species ids need no special
// case. A second run over the same data changes nothing.
void DataManager::ProcessMasterData() {
    for (auto& step : MasterData.tutorialData) {
        ReplaceTutorialBird(step.Objectives);
        ReplaceTutorialBird(step.Prerequisites);
    }
    for (auto& guidance : MasterData.tutorialSoftGuidanceData) {
        for (auto& target : guidance.GuidanceTargets) {
            if (target.TargetID == GameConstants::TUT_BIRD) target.TargetID = GameConstants::TUT_BIRD_ID;
        }
    }
}

// The language doubles as the resource name, and only the built-in resources are searched. An
// empty result means no service, no such text or a text that does not parse.
std::optional<LocalisationDataList> DataManager::LoadLocalLocalizationData(std::string_view language) {
    if (!_uDataManager) return std::nullopt;
    auto text = _uDataManager->LoadResourceText(language);
    if (!text) return std::nullopt;
    LocalisationDataList list; // members missing from the text keep their defaults
    std::string error;
    // On failure the list may be partly filled, so it is dropped rather than returned.
    if (!Engine::Json::FromJsonOverwrite(*text, list, &error)) {
        Engine::Log::Error("Error loading " + std::string(language) + " data blob: " + error);
        return std::nullopt;
    }
    return list;
}

// ---- Lookups by key ------------------------------------------------------------------------------------

const BirdData* DataManager::GetBirdDataByID(std::string_view id) const {
    // A repeated species id goes unnoticed here, unlike in the lookups built on Single.
    return First(MasterData.birdData, id);
}
// A VIP id that occurs twice throws; furniture, seeds, crafting items and both kinds of item pool
// follow the same rule.
const Quillmere::VIPData* DataManager::GetVIPItemDataByID(std::string_view id) const {
    return Single(MasterData.VIPData, id);
}
const FurnitureData* DataManager::GetFurnitureDataByID(std::string_view id) const {
    return Single(MasterData.furnitureData, id);
}
const SeedData* DataManager::GetSeedDataByID(std::string_view id) const {
    return Single(MasterData.seedData, id);
}
const CraftingItemData* DataManager::GetCraftingItemDataByID(std::string_view id) const {
    return Single(MasterData.craftingData, id);
}
const AdvertisingData* DataManager::GetAdvertisingDataByID(std::string_view id) const {
    return First(MasterData.advertisingCampaignData, id);
}
const DeliveryData* DataManager::GetDeliveryDataByID(std::string_view id) const {
    return First(MasterData.deliveryData, id);
}
const MarketShopData* DataManager::GetCurrencyDataByID(std::string_view id) const {
    return First(MasterData.currencyData, id);
}
const ItemPoolData* DataManager::GetItemPoolDataByID(std::string_view id) const {
    return Single(MasterData.itemPoolData, id);
}
const RandomItemPoolData* DataManager::GetRandomItemPoolDataByID(std::string_view id) const {
    return Single(MasterData.randomItemPoolData, id);
}
const TutorialData* DataManager::GetTutorialDataByID(std::string_view id) const {
    return First(MasterData.tutorialData, id);
}
const TutorialSoftGuidanceTargetData*
DataManager::GetTutorialSoftGuidanceTargetByID(std::string_view id) const {
    return First(MasterData.tutorialSoftGuidanceData, id);
}
const DialogData* DataManager::GetDialogDataByID(std::string_view id) const {
    return First(MasterData.dialogData, id);
}
const QuipData* DataManager::GetQuipDataByID(std::string_view id) const {
    return First(MasterData.quipData, id);
}
const ReviewData* DataManager::GetReviewByID(std::string_view id) const {
    return First(MasterData.reviewData, id);
}
const AccessoryData* DataManager::GetAccessoryDataByID(std::string_view id) const {
    return First(MasterData.accessoryData, id);
}
const CashShopItemData* DataManager::GetCashShopDataByID(std::string_view id) const {
    return First(MasterData.cashShopItemData, id);
}

// Searches by store product id instead of record id. The first pack with that id wins, whether or
// not it is active.
const CashShopItemData* DataManager::GetCashShopDataBySKU(std::string_view sku) const {
    for (const auto& pack : MasterData.cashShopItemData) {
        if (pack.SKU == sku) return &pack;
    }
    return nullptr;
}

// Compares the stored level number, so the rows need not be in order. A level without a row gives
// null.
const LevelBracketData* DataManager::GetLevelData(std::int32_t level) const {
    for (const auto& row : MasterData.levelData) {
        if (row.Level == level) return &row;
    }
    return nullptr;
}

// An id has to be unique across all six marketable lists, not just within its own: a seed and a
// currency sharing an id would throw. Each call builds the combined list anew, so a caller looping
// over many ids pays for it each time.
const MarketShopData* DataManager::GetMarketShopDataForID(std::string_view id) const {
    const MarketShopData* found = nullptr;
    for (const MarketShopData* item : GetMarketableItems()) {
        if (item->id != id) continue;
        if (found) ThrowMoreThanOne();
        found = item;
    }
    return found;
}

// Returns the localisation id of the text, not the text itself. An empty optional means there is
// no row for the item, which differs from a row with an empty description.
std::optional<std::string> DataManager::GetItemDescription(std::string_view itemId) const {
    for (const auto& description : MasterData.itemDescData) {
        if (description.id == itemId) return description.itemDesc;
    }
    return std::nullopt;
}

// ---- Groupings -----------------------------------------------------------------------------------------

std::vector<const MarketShopData*> DataManager::GetMarketableItems() const {
    // The widest grouping and the only one with the currencies. The pointers keep list order
    // within each group.
    std::vector<const MarketShopData*> items;
    Append(items, MasterData.seedData);
    Append(items, MasterData.furnitureData);
    Append(items, MasterData.craftingData);
    Append(items, MasterData.advertisingCampaignData);
    Append(items, MasterData.currencyData);
    Append(items, MasterData.deliveryData);
    return items;
}

// Leaves out the currencies and puts crafting items first, so the order differs from
// GetMarketableItems. GetNameOfItem searches this list.
std::vector<const MarketShopData*> DataManager::GetTradeItems() const {
    std::vector<const MarketShopData*> items;
    Append(items, MasterData.craftingData);
    Append(items, MasterData.furnitureData);
    Append(items, MasterData.seedData);
    Append(items, MasterData.advertisingCampaignData);
    Append(items, MasterData.deliveryData);
    return items;
}

std::vector<const MarketShopData*> DataManager::GetShopItems() const {
    std::vector<const MarketShopData*> items;
    Append(items, MasterData.advertisingCampaignData);
    Append(items, MasterData.deliveryData);
    return items;
}

std::vector<const MarketShopData*> DataManager::GetItemsThatHaveRecipes() const {
    std::vector<const MarketShopData*> items;
    // Furniture goes in whole, without a look at craftedWith; only crafting items are filtered by
    // having a recipe.
    Append(items, MasterData.furnitureData);
    for (const auto& item : MasterData.craftingData) {
        if (!item.craftedWith.empty()) items.push_back(&item);
    }
    return items;
}

std::vector<const MarketShopData*> DataManager::GetItemsThatHaveRecipesAndSeeds() const {
    std::vector<const MarketShopData*> items;
    Append(items, MasterData.seedData);
    for (const MarketShopData* item : GetItemsThatHaveRecipes())
        items.push_back(item);
    return items;
}

// Accepts three types only. Advertising and delivery items appear in GetMarketableItems, yet their
// types end in the exception here.
std::vector<const MarketShopData*> DataManager::GetItemsOfType(ItemType type) const {
    std::vector<const MarketShopData*> items;
    switch (type) {
    case ItemType::Ingredient:
        Append(items, MasterData.craftingData);
        break;
    case ItemType::Furniture:
        Append(items, MasterData.furnitureData);
        break;
    case ItemType::Seed:
        Append(items, MasterData.seedData);
        break;
    default:
        throw std::invalid_argument(kNotMarketable);
    }
    return items;
}

std::vector<const CraftingItemData*> DataManager::GetNonFoodCraftingItems() const {
    std::vector<const CraftingItemData*> items;
    for (const auto& item : MasterData.craftingData) {
        // Each test scans the seed list, so the cost grows with crafting items times seeds.
        if (!isFoodByID(item.id)) items.push_back(&item);
    }
    return items;
}

// ---- Questions about one id ----------------------------------------------------------------------------

ItemType DataManager::GetItemTypeFromID(std::string_view id) const {
    // Works from the id alone, so a type is no proof that a record with that id exists.
    return ItemIdResolver::GetItemTypeFromID(id);
}

// Food is not marked on the item: it is whatever some seed lists first in perHarvest. An item that
// appears only as a second harvest entry is not food.
bool DataManager::isFoodByID(std::string_view id) const {
    for (const auto& seed : MasterData.seedData) {
        if (!seed.perHarvest.empty() && seed.perHarvest.front().id == id) return true;
    }
    return false;
}

bool DataManager::IsItemNest(std::string_view id) const {
    const FurnitureData* furniture = GetFurnitureDataByID(id);
    // An id without a furniture record is simply not a nest.
    return furniture && furniture->isNest;
}

// The type picks the list to search, and the record must then exist there. An ingredient without a
// recipe still counts, because craftedWith is not looked at.
bool DataManager::IsCraftableItem(std::string_view id) const {
    switch (GetItemTypeFromID(id)) {
    case ItemType::Ingredient:
        return GetCraftingItemDataByID(id) != nullptr;
    case ItemType::Furniture:
        return GetFurnitureDataByID(id) != nullptr;
    default:
        return false;
    }
}

// Null means the type is right but the record is missing; any type other than ingredient or
// furniture throws. IsCraftableItem makes the same checks without the exception.
const MarketShopData* DataManager::GetRecipeItemByID(std::string_view id) const {
    switch (GetItemTypeFromID(id)) {
    case ItemType::Ingredient:
        return GetCraftingItemDataByID(id);
    case ItemType::Furniture:
        return GetFurnitureDataByID(id);
    default:
        throw std::invalid_argument(kNotMarketable);
    }
}

InventoryGroupingType DataManager::GetInventoryGroupingTypeFromID(std::string_view id) const {
    switch (GetItemTypeFromID(id)) {
    case ItemType::Ingredient:
        // Ingredients split by the seed rule in isFoodByID, so changing a seed's first harvest
        // entry can move an item to another group.
        return isFoodByID(id) ? InventoryGroupingType::Food : InventoryGroupingType::Crafting;
    case ItemType::Furniture: {
        const FurnitureData* furniture = GetFurnitureDataByID(id);
        // Without the record there is no telling nest from amenity, so the id gets no group.
        if (!furniture) return InventoryGroupingType::Invalid;
        return furniture->isNest ? InventoryGroupingType::Nest : InventoryGroupingType::Amenity;
    }
    case ItemType::Seed:
        return InventoryGroupingType::Seed;
    // Four separate item types share one inventory group.
    case ItemType::AdvertisingCurrency:
    case ItemType::DeliveryCurrency:
    case ItemType::HurryCurrency:
    case ItemType::UnlockCurrency:
        return InventoryGroupingType::Currency;
    case ItemType::Accessory:
        return InventoryGroupingType::Accessory;
    default:
        return InventoryGroupingType::Invalid;
    }
}

// The result is a localisation id. An unknown id gives an empty optional.
std::optional<std::string> DataManager::GetNameOfItem(std::string_view id) const {
    switch (GetItemTypeFromID(id)) {
    case ItemType::Bird:
        if (const BirdData* bird = GetBirdDataByID(id)) return bird->name;
        return std::nullopt;
    case ItemType::VIP:
        if (const Quillmere::VIPData* vip = GetVIPItemDataByID(id)) return vip->name;
        return std::nullopt;
    // Ids of other types are looked for among the trade items, where the first match wins.
    // Currencies are not in that list, so their ids find no name here.
    default:
        for (const MarketShopData* item : GetTradeItems()) {
            if (item->id == id) return item->name;
        }
        return std::nullopt;
    }
}

// Fixed in code rather than in the content: two species have one accessory each, and any other id
// gets an empty list.
std::vector<std::string> DataManager::GetSpeciesAccessories(std::string_view speciesId) const {
    if (speciesId == "_B030") return {"_X018"};
    if (speciesId == "_B031") return {"_X026"};
    return {};
}

std::vector<const BirdData*> DataManager::GetBirdsThatHaveHappinessItem(std::string_view itemId) const {
    std::vector<const BirdData*> birds;
    for (const auto& bird : MasterData.birdData) {
        // A species is added once even when several of its steps want the item.
        if (HoldsId(bird.happinessItems, itemId)) birds.push_back(&bird);
    }
    return birds;
}

std::vector<const SeedData*> DataManager::GetSeedsThatProduceItem(std::string_view itemId) const {
    std::vector<const SeedData*> seeds;
    for (const auto& seed : MasterData.seedData) {
        // Either list is enough, and a seed with the item in both is added once.
        if (HoldsId(seed.onConsumed, itemId) || HoldsId(seed.perHarvest, itemId)) seeds.push_back(&seed);
    }
    return seeds;
}

// Gives one entry per step of the stay, in order, so index i of the result belongs to
// activities[i]. An unknown species gives an empty list.
std::vector<std::string> DataManager::GetHappinessActivitiesForBirdID(std::string_view speciesId) const {
    std::vector<std::string> icons;
    const BirdData* bird = GetBirdDataByID(speciesId);
    if (!bird) return icons;
    for (std::size_t i = 0; i < bird->activities.size(); ++i) {
        switch (bird->activities[i]) {
        case BirdActivity::CheckIn:
            icons.emplace_back("_I_attention_checkin");
            break;
        case BirdActivity::Sleep:
            icons.emplace_back("_I_attention_sleep");
            break;
        case BirdActivity::Wake:
            icons.emplace_back("_I_attention_wake");
            break;
        case BirdActivity::Feed:
            icons.emplace_back("_I_attention_eat");
            break;
        case BirdActivity::Amenity: {
            // The item sits at the same index as the step. A shorter happinessItems list yields an
            // empty string, which is still added so that the later entries stay aligned.
            const std::string item =
                i < bird->happinessItems.size() ? bird->happinessItems[i].id : std::string();
            auto icon = FURNITURE_ICONS.find(item);
            // "_F007" becomes "_I_attention_bath"; an id without an entry in the map is passed on
            // unchanged.
            icons.push_back(icon != FURNITURE_ICONS.end() ? icon->second : item);
            break;
        }
        case BirdActivity::CheckOut:
            icons.emplace_back("_I_attention_checkout");
            break;
        }
    }
    return icons;
}

// Walks the steps like GetHappinessActivitiesForBirdID but shows the things wanted: the preferred
// nest for sleep, and the item's own id for feeding and amenities, with no mapping through
// FURNITURE_ICONS.
std::vector<std::string> DataManager::GetActivityIconsForBirdID(std::string_view speciesId) const {
    std::vector<std::string> icons;
    const BirdData* bird = GetBirdDataByID(speciesId);
    if (!bird) return icons;
    for (std::size_t i = 0; i < bird->activities.size(); ++i) {
        // The bounds check lets the two lists differ in length; a step past the end of
        // happinessItems gets an empty id.
        const std::string item = i < bird->happinessItems.size() ? bird->happinessItems[i].id : std::string();
        switch (bird->activities[i]) {
        case BirdActivity::CheckIn:
            icons.emplace_back("_I_attention_checkin");
            break;
        case BirdActivity::Sleep:
            icons.push_back(bird->furniturePreference);
            break;
        case BirdActivity::Wake:
            icons.emplace_back("_I_attention_wake");
            break;
        case BirdActivity::Feed:
        case BirdActivity::Amenity:
            icons.push_back(item);
            break;
        case BirdActivity::CheckOut:
            icons.emplace_back("_I_attention_checkout");
            break;
        }
    }
    return icons;
}

// Takes the first match in list order and compares no levels, so the campaigns have to be listed
// from low to high level for the result to be the lowest.
const AdvertisingData* DataManager::GetLowestLevelAdvertisingDataForBirdID(std::string_view speciesId) const {
    for (const auto& campaign : MasterData.advertisingCampaignData) {
        // The tutorial campaign is passed over even when it attracts the species, so it cannot set
        // the unlock level.
        if (campaign.id == GameConstants::TUT_AD_ID) continue;
        if (HoldsId(campaign.birdsAttracted, speciesId)) return &campaign;
    }
    return nullptr;
}

float DataManager::GetBirdAdvertisingUnlockLevel(std::string_view speciesId) const {
    const AdvertisingData* campaign = GetLowestLevelAdvertisingDataForBirdID(speciesId);
    // A species that no campaign attracts also gives 0, the same as a campaign open from level 0.
    return campaign ? campaign->levelUnlocked : 0.0f;
}

// Makes three weighted draws from onConsumed and groups equal ids, so a successful result has one
// to three entries whose counts add up to 3. An unknown seed, or one with nothing to draw, gives
// an empty list.
std::vector<QuantityTuple> DataManager::GenerateOnConsumedItemsForSeedID(std::string_view seedId) const {
    std::vector<QuantityTuple> drawn;
    const SeedData* seed = GetSeedDataByID(seedId);
    if (!seed) return drawn;
    // Each id weighs its count (a count of 0 or less adds nothing), as if listed that many times.
    std::int64_t total = 0;
    // Summed in 64 bits, so large counts cannot overflow before the range check below.
    for (const auto& tuple : seed->onConsumed)
        total += std::max(tuple.quant, 0);
    // Range takes an int, so a larger total is refused rather than cut down by the cast.
    if (total <= 0 || total > std::numeric_limits<int>::max()) return drawn;
    // The weights stay the same between draws, so one id can come up all three times.
    for (int draw = 0; draw < 3; ++draw) {
        // The ticket is a position in the imagined long list. With counts A 2, B 0 and C 3 the
        // total is 5 and tickets run from 0 to 4: 0 and 1 are A, 2 to 4 are C.
        std::int64_t ticket = Engine::Random::Range(0, static_cast<int>(total));
        const QuantityTuple* pick = nullptr;
        for (const auto& tuple : seed->onConsumed) {
            // Skipped here just as in the total; subtracting a negative count would raise the
            // ticket and spoil the match with the sum.
            if (tuple.quant <= 0) continue;
            if (ticket < tuple.quant) {
                pick = &tuple;
                break;
            }
            // Moves the ticket past this entry. In the example ticket 3 fails against A's 2,
            // becomes 1, and is then below C's 3.
            ticket -= tuple.quant;
        }
        // The pick is set by now, because the ticket started below the sum of the counts walked.
        // Matching by id also merges separate onConsumed entries that share an id.
        auto it = std::find_if(drawn.begin(), drawn.end(),
                               [&](const QuantityTuple& t) { return t.id == pick->id; });
        if (it != drawn.end()) {
            ++it->quant;
        } else {
            drawn.emplace_back(pick->id, 1);
        }
    }
    return drawn;
}

} // namespace Quillmere
