#pragma once
// The bases of the definition records: an id; a display name and unlock level; a recipe and a price.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/QuantityTuple.h"
#include "engine/io/JsonRecord.h"

namespace Quillmere {

struct BaseDataItem {
    std::string id;

    virtual ~BaseDataItem() = default;
    // The record's type name, for ToString.
    virtual const char* TypeName() const { return "BaseDataItem"; }
    // "TypeName(id)", e.g. "BirdData(_B001)".
    std::string ToString() const { return std::string(TypeName()) + "(" + id + ")"; }

    ROOSTEL_RECORD(BaseDataItem, id)
};

struct LevelLockedDataItem : BaseDataItem {
    std::string name;           // localisation id of the display name
    float levelUnlocked = 0.0f; // player level from which the item is available

    const char* TypeName() const override { return "LevelLockedDataItem"; }
    ROOSTEL_RECORD_DERIVED(LevelLockedDataItem, BaseDataItem, name, levelUnlocked)
};

struct MarketShopData : LevelLockedDataItem {
    std::vector<QuantityTuple> craftedWith; // ingredients consumed to craft one; empty for bought items
    std::int32_t value = 0;                 // price in the item's market

    const char* TypeName() const override { return "MarketShopData"; }
    ROOSTEL_RECORD_DERIVED(MarketShopData, LevelLockedDataItem, craftedWith, value)
};

} // namespace Quillmere
