/*
 * Record layouts for bird progression, photos, sets, shop goods and purchases, with a few small
 * helpers. Decor and food extend the shop record, which extends the base item, and each derived
 * record names its direct parent in its macro line, forming a chain up to the base item.
 * GameSetData works in both directions between a rarity and a bird id by using the position in its
 * bird list.
 */
#pragma once
// Record types that the data still declares but that no code fills or reads, kept for their layout.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/BaseDataItem.h"

namespace Quillmere {

enum class BirdProgressionStep : std::int32_t { Undefined = 0, Likes = 1, SciName = 2, Fact = 3 };
// The values double as positions in GameSetData::BirdIDs, so renumbering or reordering them
// changes which bird each rarity picks.
enum class RarityStatus : std::int32_t { Common = 0, Rare = 1, Epic = 2 };

struct BirdLevelData : BaseDataItem {
    std::vector<BirdProgressionStep> LevelProgression;

    const char* TypeName() const override { return "BirdLevelData"; }
    ROOSTEL_RECORD_DERIVED(BirdLevelData, BaseDataItem, LevelProgression)
};

struct BirdPhotoData {
    std::string Name;
    std::string PhotoID;

    // Declared explicitly because the two-argument constructor below would otherwise suppress it,
    // and the record could no longer be created empty and filled afterwards.
    BirdPhotoData() = default;
    BirdPhotoData(std::string name, std::string photoId)
        : Name(std::move(name)), PhotoID(std::move(photoId)) {}
    ROOSTEL_RECORD(BirdPhotoData, Name, PhotoID)
};

struct GameSetData : BaseDataItem {
    std::string FoodID;
    std::string DecorTrunkID;
    std::string DecorCanopyID;
    std::vector<std::string> BirdIDs;

    const char* TypeName() const override { return "GameSetData"; }
    // The rarity must be an index of "BirdIDs".
    const std::string& GetBirdByRarity(RarityStatus rarity) const {
        // A list that is too short throws std::out_of_range: Epic is 2, so it needs at least three
        // birds.
        return BirdIDs.at(static_cast<std::size_t>(rarity));
    }
    // The id's index in "BirdIDs", or -1.
    int GetRarityByBirdID(const std::string& birdId) const {
        for (std::size_t i = 0; i < BirdIDs.size(); ++i) {
            if (BirdIDs[i] == birdId) return static_cast<int>(i);
        }
        // Not a RarityStatus value, so check for it before casting: passed to GetBirdByRarity, -1
        // would become a huge unsigned index and throw. With birds A, B and C, C gives 2 and D
        // gives -1. A duplicate id answers its first position.
        return -1;
    }
    ROOSTEL_RECORD_DERIVED(GameSetData, BaseDataItem, FoodID, DecorTrunkID, DecorCanopyID, BirdIDs)
};

struct ShopData : BaseDataItem {
    std::int32_t SCPrice = 0;
    std::int32_t HCPrice = 0;
    std::int32_t Duration = 0;
    std::string Itemtype;
    std::int32_t Quantity = 0;
    std::int32_t LevelUnlocked = 0;
    // Left out of the macro line below, so a newly created record starts locked whatever its data
    // says, until LockItem(false) is called.
    bool ItemLocked = true; // not saved

    const char* TypeName() const override { return "ShopData"; }
    void LockItem(bool locked) { ItemLocked = locked; }
    ROOSTEL_RECORD_DERIVED(ShopData, BaseDataItem, SCPrice, HCPrice, Duration, Itemtype, Quantity,
                           LevelUnlocked)
};

// The record type of the decor and station animators.
struct DecorData : ShopData {
    float Scale = 0.0f;
    std::vector<float> Rotation; // degrees about x, y, z
    std::string MatName;
    std::string DecorType;
    std::string SpriteName;
    std::string Model;
    std::string SetID;

    const char* TypeName() const override { return "DecorData"; }
    ROOSTEL_RECORD_DERIVED(DecorData, ShopData, Scale, Rotation, MatName, DecorType, SpriteName, Model, SetID)
};

// The record type of the food animators.
struct FoodData : ShopData {
    float Scale = 0.0f;
    std::string MatName;
    std::string SpriteName;
    std::string Model;
    std::string SetID;

    const char* TypeName() const override { return "FoodData"; }
    ROOSTEL_RECORD_DERIVED(FoodData, ShopData, Scale, MatName, SpriteName, Model, SetID)
};

struct PurchaseData : BaseDataItem {
    std::string Title;
    std::string Description;
    float Price = 0.0f;
    std::int32_t SCAmount = 0;
    std::int32_t HCAmount = 0;
    std::int32_t ShowDetailScreen = 0;
    std::vector<std::string> ItemIDs;
    std::vector<std::int32_t> ItemQuantities;

    const char* TypeName() const override { return "PurchaseData"; }
    ROOSTEL_RECORD_DERIVED(PurchaseData, BaseDataItem, Title, Description, Price, SCAmount, HCAmount,
                           ShowDetailScreen, ItemIDs, ItemQuantities)
};

} // namespace Quillmere
