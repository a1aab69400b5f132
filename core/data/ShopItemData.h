#pragma once
// The marketable definition records: furniture, seeds, crafting ingredients, deliveries and campaigns.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/BaseDataItem.h"

namespace Quillmere {

// Nests and amenities ("_F").
struct FurnitureData : MarketShopData {
    bool isNest = false;          // a nest guests sleep in, else an amenity
    std::int32_t nestCharges = 0; // uses before the nest must be cleaned
    std::int32_t freePurchases = 0;
    std::int32_t chargesGainedFromAd = 0;

    const char* TypeName() const override { return "FurnitureData"; }
    ROOSTEL_RECORD_DERIVED(FurnitureData, MarketShopData, isNest, nestCharges, freePurchases,
                           chargesGainedFromAd)
};

// Plants ("_S"). The first "perHarvest" entry is the plant's food.
struct SeedData : MarketShopData {
    float timeHarvests = 0.0f; // seconds per harvest
    std::vector<QuantityTuple> perHarvest;
    std::vector<QuantityTuple> onConsumed; // ingredients a consumed plant gives, weighted by count

    const char* TypeName() const override { return "SeedData"; }
    ROOSTEL_RECORD_DERIVED(SeedData, MarketShopData, timeHarvests, perHarvest, onConsumed)
};

// Crafting ingredients and foods ("_C").
struct CraftingItemData : MarketShopData {
    const char* TypeName() const override { return "CraftingItemData"; }
    ROOSTEL_RECORD_DERIVED(CraftingItemData, MarketShopData)
};

// Delivery packages ("_G"): item-pool ids with the value budget drawn from each.
struct DeliveryData : MarketShopData {
    std::string subheading;
    std::vector<QuantityTuple> items;
    float cooldown = 0.0f; // seconds before it can be bought again

    const char* TypeName() const override { return "DeliveryData"; }
    ROOSTEL_RECORD_DERIVED(DeliveryData, MarketShopData, subheading, items, cooldown)
};

// Advertising campaigns ("_A"); "_A099" is the tutorial's.
struct AdvertisingData : MarketShopData {
    std::vector<QuantityTuple> birdsAttracted; // species or VIP ids with weights
    std::int32_t minNumBirds = 0;
    std::int32_t duration = 0;             // seconds
    std::int32_t maxUses = 0;              // below 0: unlimited
    QuantityTuple prerequisiteAdPurchases; // campaign id and purchases needed; empty when none

    const char* TypeName() const override { return "AdvertisingData"; }
    ROOSTEL_RECORD_DERIVED(AdvertisingData, MarketShopData, birdsAttracted, minNumBirds, duration, maxUses,
                           prerequisiteAdPurchases)
};

} // namespace Quillmere
