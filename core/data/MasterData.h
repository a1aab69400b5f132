/*
 * Root record that owns all definition lists by value, so a copy duplicates the whole content and
 * pointers into a list break when that list grows. A new list has to be added in three places: as
 * a member, in the macro line that ties members to the JSON record, and in CheckData, which
 * reports the sizes.
 */
#pragma once
// The game's content: the root object of the master data, one list per kind of definition record.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/BirdData.h"
#include "core/data/CatalogueData.h"
#include "core/data/GuestContentData.h"
#include "core/data/ShopItemData.h"
#include "core/data/TutorialData.h"

namespace Quillmere {

struct MasterData {
    std::int32_t jsonVersion = 0;
    MiscData miscData;
    std::vector<BirdData> birdData;
    std::vector<FurnitureData> furnitureData;
    std::vector<CraftingItemData> craftingData;
    std::vector<SeedData> seedData;
    std::vector<ItemDescData> itemDescData;
    std::vector<DeliveryData> deliveryData;
    std::vector<AdvertisingData> advertisingCampaignData;
    std::vector<ItemPoolData> itemPoolData;
    std::vector<RandomItemPoolData> randomItemPoolData;
    std::vector<TreeSlotData> treeSlotData;
    std::vector<LevelBracketData> levelData;
    std::vector<TutorialData> tutorialData;
    std::vector<DialogData> dialogData;
    // Qualified because the member shares its type's name; unqualified, the name would mean two
    // different things within the struct, which C++ does not allow.
    std::vector<Quillmere::VIPData> VIPData;
    std::vector<QuipData> quipData;
    std::vector<ReviewData> reviewData;
    std::vector<AccessoryData> accessoryData;
    std::vector<TutorialSoftGuidanceTargetData> tutorialSoftGuidanceData;
    std::vector<FAQData> faqData;
    std::vector<CashShopItemData> cashShopItemData;
    std::vector<MarketShopData> currencyData;
    std::vector<EventData> eventData;

    // "JSON VERSION: n", then "<list> has n entries" per list, joined by ",\n".
    std::string CheckData() const;

    // These names belong to the data format, so renaming a member here also changes the record
    // that existing content has to match.
    ROOSTEL_RECORD(MasterData, jsonVersion, miscData, birdData, furnitureData, craftingData, seedData,
                   itemDescData, deliveryData, advertisingCampaignData, itemPoolData, randomItemPoolData,
                   treeSlotData, levelData, tutorialData, dialogData, VIPData, quipData, reviewData,
                   accessoryData, tutorialSoftGuidanceData, faqData, cashShopItemData, currencyData,
                   eventData)
};

} // namespace Quillmere
