/*
 * Declares plain records for content that is held in lists and looked up by key. Six of them
 * inherit id and ToString from BaseDataItem and override TypeName so that the text names the right
 * record; MiscData and ItemDescData stand alone. Each lists its fields in the record macro at its
 * end, and that list has to be kept in step with the members. Costs, rewards and contents are
 * QuantityTuple values, an id with a count.
 */
#pragma once
// The smaller definition records: descriptions, item pools, tree slots, levels, cash-shop packs,
// events and the global tuning values.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/BaseDataItem.h"
#include "core/data/DataEnums.h"

namespace Quillmere {

struct MiscData {
    float EventSpawnFrequency = 0.0f;
    float EventSpawnMulti = 0.0f;
    float EventSpawnBonusChance = 0.0f;
    float EventCleaningGameSpawnFrequency = 0.0f;
    std::int32_t MinigameBCPerLevel = 0;
    ROOSTEL_RECORD(MiscData, EventSpawnFrequency, EventSpawnMulti, EventSpawnBonusChance,
                   EventCleaningGameSpawnFrequency, MinigameBCPerLevel)
};

// Declares its own id instead of inheriting one, so it has no ToString.
// DataManager::GetItemDescription scans these rows for the item's id.
struct ItemDescData {
    std::string id;       // an item id
    std::string itemDesc; // localisation id of the description
    ROOSTEL_RECORD(ItemDescData, id, itemDesc)
};

struct ItemPoolData : BaseDataItem {
    std::vector<std::string> itemTypes;
    std::vector<std::string> items;
    std::vector<std::string> exclusions;

    const char* TypeName() const override { return "ItemPoolData"; }
    ROOSTEL_RECORD_DERIVED(ItemPoolData, BaseDataItem, itemTypes, items, exclusions)
};

struct RandomItemPoolData : BaseDataItem {
    std::vector<QuantityTuple> pools;

    const char* TypeName() const override { return "RandomItemPoolData"; }
    ROOSTEL_RECORD_DERIVED(RandomItemPoolData, BaseDataItem, pools)
};

struct TreeSlotData : BaseDataItem {
    std::int32_t UnlockLevel = 0;
    // Plant has the value 0, so a default-built slot is a plant slot.
    TreeSlotType SlotType = TreeSlotType::Plant;
    QuantityTuple UnlockCost;

    const char* TypeName() const override { return "TreeSlotData"; }
    ROOSTEL_RECORD_DERIVED(TreeSlotData, BaseDataItem, UnlockLevel, SlotType, UnlockCost)
};

// One player level; looked up by "Level".
struct LevelBracketData : BaseDataItem {
    // The key for GetLevelData, which compares this number and not the row's position in the list.
    // MaxLevel, by contrast, comes from the number of rows.
    std::int32_t Level = 0;
    std::int32_t XPRequired = 0;
    std::int32_t CumulativeXP = 0;
    std::vector<QuantityTuple> Rewards;

    const char* TypeName() const override { return "LevelBracketData"; }
    ROOSTEL_RECORD_DERIVED(LevelBracketData, BaseDataItem, Level, XPRequired, CumulativeXP, Rewards)
};

struct CashShopItemData : BaseDataItem {
    std::string Title;
    std::string Description;
    std::string ImagePath;
    std::string SKU; // store product id
    // GetCashShopDataBySKU compares SKU only, so a lookup with this id does not find the pack.
    std::string DiscountSKU;
    float Price = 0.0f;
    float DiscountPrice = 0.0f;
    std::int32_t PriceCurrency = 0;
    std::int32_t Order = 0; // display order
    float Duration = 0.0f;
    // Inside this struct the field hides the enum of the same name. The default 0 matches none of
    // the enum's values, which run from 1 to 5.
    std::int32_t PackType = 0; // a PackType value
    std::int32_t Tier = 0;
    bool Active = false;
    std::string AdjustToken; // attribution event token
    std::int32_t MinLevel = 0;
    std::int32_t MaxLevel = 0;
    std::vector<QuantityTuple> Contents;
    // A default-built pack holds -1, which differs from a quantity of 0.
    std::int32_t QuantityAvailable = -1;

    const char* TypeName() const override { return "CashShopItemData"; }
    ROOSTEL_RECORD_DERIVED(CashShopItemData, BaseDataItem, Title, Description, ImagePath, SKU, DiscountSKU,
                           Price, DiscountPrice, PriceCurrency, Order, Duration, PackType, Tier, Active,
                           AdjustToken, MinLevel, MaxLevel, Contents, QuantityAvailable)
};

// Listed by the event service; its fields are read by nothing. Its "id" is the inherited one.
struct EventData : BaseDataItem {
    std::int32_t startTime = 0;
    std::int32_t endTime = 0;
    std::vector<std::int32_t> thresholds;
    std::vector<QuantityTuple> rewards;
    bool enabled = false;

    const char* TypeName() const override { return "EventData"; }
    ROOSTEL_RECORD_DERIVED(EventData, BaseDataItem, startTime, endTime, thresholds, rewards, enabled)
};

} // namespace Quillmere
