#pragma once
// Guest species and the named VIP guests.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/BaseDataItem.h"
#include "core/data/DataEnums.h"

namespace Quillmere {

// A guest species ("_B"). "happinessItems" has one entry per entry of "activities", same index
// ("-" where the step needs no item).
struct BirdData : LevelLockedDataItem {
    std::int32_t cooldown = 0; // seconds between the steps of a stay
    std::int32_t xp = 0;
    std::int32_t xpOnLeave = 0;
    std::vector<QuantityTuple> rewards;
    std::vector<QuantityTuple> happinessItems;
    std::string furniturePreference; // furniture id of the preferred nest
    std::vector<BirdActivity> activities;
    std::string SciName;
    std::string Gender;
    float Scale = 0.0f;
    std::string MatName;
    std::string Region;
    std::string Family;
    std::int32_t Size = 0;
    std::string Model; // "KingfisherShortTail", "KingfisherLongTail", "PerchingBird" or "LoveBird"
    std::string Fact;
    std::string AudioFilename;
    QuantityTuple Rewards; // the collection reward, separate from "rewards"

    const char* TypeName() const override { return "BirdData"; }
    // 1 / (n + 1), n being the number of non-empty happiness items.
    float HappinessPerItem() const;
    BirdData Clone() const { return *this; }

    ROOSTEL_RECORD_DERIVED(BirdData, LevelLockedDataItem, cooldown, xp, xpOnLeave, rewards, happinessItems,
                           furniturePreference, activities, SciName, Gender, Scale, MatName, Region, Family,
                           Size, Model, Fact, AudioFilename, Rewards)
};

// A named VIP guest ("_V").
struct VIPData : LevelLockedDataItem {
    std::string birdID; // its species
    std::string description;
    std::vector<std::string> accessories; // accessory ids it wears
    std::vector<std::string> luggage;     // model ids of its luggage
    std::string location;
    std::string occupation;
    PersonalityType personality = PersonalityType::Normal;

    const char* TypeName() const override { return "VIPData"; }
    ROOSTEL_RECORD_DERIVED(VIPData, LevelLockedDataItem, birdID, description, accessories, luggage, location,
                           occupation, personality)
};

} // namespace Quillmere
