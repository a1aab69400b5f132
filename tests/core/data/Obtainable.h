#pragma once
// The content's reckoning of what a player can have at a level, shared by the content lints.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/data/GameConstants.h"
#include "core/data/MasterData.h"

namespace Quillmere {

// What a player can get hold of at a level, from the content alone: the starting items, the level
// rewards so far, what the deliveries open by then can draw within their budgets, what the plants
// among these yield, and what can be crafted from all of it.
class Obtainable {
public:
    Obtainable(const MasterData& m, float level) : _m(m), _level(level) {
        for (const QuantityTuple& item : GameConstants::STARTINGITEMS)
            Add(item.id);
        for (const auto& bracket : m.levelData) {
            if (static_cast<float>(bracket.Level) > level) continue;
            for (const QuantityTuple& item : bracket.Rewards)
                Add(item.id);
        }
        for (const auto& delivery : m.deliveryData) {
            if (delivery.levelUnlocked > level) continue;
            for (const QuantityTuple& budget : delivery.items) {
                for (const std::string& id : Affordable(budget.id, budget.quant))
                    Add(id);
            }
        }
        for (bool grew = true; grew;) {
            grew = false;
            auto craft = [&](const MarketShopData& item) {
                if (item.craftedWith.empty() || item.levelUnlocked > level || Has(item.id)) return;
                if (std::all_of(item.craftedWith.begin(), item.craftedWith.end(),
                                [&](const QuantityTuple& part) { return Has(part.id); })) {
                    Add(item.id);
                    grew = true;
                }
            };
            for (const auto& item : m.craftingData)
                craft(item);
            for (const auto& item : m.furnitureData)
                craft(item);
        }
    }
    bool Has(const std::string& id) const { return _ids.contains(id); }
    // The ids of a pool (or a single id) that are open at the level and cost no more than the budget.
    std::vector<std::string> Affordable(const std::string& id, int budget) const {
        std::vector<std::string> found;
        std::set<std::string> seen;
        Expand(id, budget, found, seen);
        return found;
    }

private:
    void Add(const std::string& id) {
        if (!_ids.insert(id).second) return;
        for (const auto& seed : _m.seedData) { // a seed in hand is a plant's harvests
            if (seed.id != id) continue;
            for (const auto* yields : {&seed.perHarvest, &seed.onConsumed})
                for (const QuantityTuple& item : *yields)
                    Add(item.id);
        }
    }
    void Expand(const std::string& id, int budget, std::vector<std::string>& found,
                std::set<std::string>& seen) const {
        if (!seen.insert(id).second) return;
        const auto pool = std::find_if(_m.itemPoolData.begin(), _m.itemPoolData.end(),
                                       [&](const ItemPoolData& p) { return p.id == id; });
        if (pool == _m.itemPoolData.end()) {
            const MarketShopData* item = Record(id);
            const bool open = !item || item->levelUnlocked <= _level;
            if (open && (!item || item->value <= budget)) found.push_back(id);
            return;
        }
        std::vector<std::string> members = pool->items;
        for (const std::string& kind : pool->itemTypes) {
            for (const MarketShopData* record : Records())
                if (record->id.rfind(kind, 0) == 0) members.push_back(record->id);
            if (kind == "_BC") members.push_back("_BC");
        }
        for (const std::string& member : members) {
            if (std::find(pool->exclusions.begin(), pool->exclusions.end(), member) == pool->exclusions.end())
                Expand(member, budget, found, seen);
        }
    }
    std::vector<const MarketShopData*> Records() const {
        std::vector<const MarketShopData*> all;
        for (const auto& r : _m.craftingData)
            all.push_back(&r);
        for (const auto& r : _m.furnitureData)
            all.push_back(&r);
        for (const auto& r : _m.seedData)
            all.push_back(&r);
        for (const auto& r : _m.currencyData)
            all.push_back(&r);
        return all;
    }
    const MarketShopData* Record(const std::string& id) const {
        for (const MarketShopData* record : Records())
            if (record->id == id) return record;
        return nullptr;
    }

    const MasterData& _m;
    float _level;
    std::set<std::string> _ids;
};

// The first level each species can arrive at: through the campaigns open by then (the reservations
// refresh from them too), a VIP as its species.
inline std::map<std::string, float> FirstArrivals(const MasterData& m) {
    std::map<std::string, float> arrives;
    for (const auto& campaign : m.advertisingCampaignData) {
        for (const QuantityTuple& attracted : campaign.birdsAttracted) {
            std::string species = attracted.id;
            for (const auto& vip : m.VIPData)
                if (vip.id == attracted.id) species = vip.birdID;
            auto [at, fresh] = arrives.emplace(species, campaign.levelUnlocked);
            if (!fresh) at->second = std::min(at->second, campaign.levelUnlocked);
        }
    }
    return arrives;
}

// The items the species' steps ask for that cannot be had at the level.
inline std::vector<std::string> UnservableSteps(const MasterData& m, const std::string& species,
                                                float level) {
    std::vector<std::string> missing;
    const Obtainable obtainable(m, level);
    for (const auto& bird : m.birdData) {
        if (bird.id != species) continue;
        for (const QuantityTuple& step : bird.happinessItems) {
            if (!step.IsEmpty() && step.id != "-" && !obtainable.Has(step.id)) missing.push_back(step.id);
        }
    }
    return missing;
}

} // namespace Quillmere
