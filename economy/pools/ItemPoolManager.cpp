/*
 * Turns item pool ids into lists of items and spends a value budget on random draws from them.
 * Expansion resolves a pool's kinds, listed ids and nested pools into entries with a value and an
 * unlock level, and the weighted pools built from these repeat cheap entries more often. The
 * weighted pools are shared state kept between calls: a draw removes the entry it picked, so later
 * draws and the affordability checks see what is left until the pool is rebuilt. Draws from a
 * random pool pass one remaining value through its entries in order, each spending from what the
 * previous one left.
 */
#include "economy/pools/ItemPoolManager.h"

#include <algorithm>
#include <cmath>

#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/data/ItemIdResolver.h"
#include "economy/items/ResourceManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace Quillmere {
namespace {

// Merges units into the tuple already held for the id, so one draw lists each id once, in the
// order first drawn.
void AddUnits(std::vector<QuantityTuple>& result, const std::string& id, std::int32_t units) {
    auto found =
        std::find_if(result.begin(), result.end(), [&id](const QuantityTuple& t) { return t.id == id; });
    if (found != result.end()) {
        found->quant += units;
    } else {
        result.emplace_back(id, units);
    }
}

// The player's level carries its progress as a fraction, so unlock levels can fall between whole
// levels: level 4 with a quarter of its experience is 4.25, which unlocks 4.2 but not 4.5.
bool Unlocked(float levelUnlocked, float level) {
    return levelUnlocked <= level;
}

} // namespace

void ItemPoolManager::Initialize(DataManager& dataManager, PlayerManager& playerManager) {
    _dataManager = &dataManager;
    _playerManager = &playerManager;
}

// ---- Expansion ------------------------------------------------------------------------------------------

ItemPoolManager::Entry ItemPoolManager::MakeEntry(std::string id, const MarketShopData* record) const {
    // With no market record the entry keeps the default value and unlock level that Entry
    // declares.
    Entry entry{std::move(id)};
    if (record) {
        entry.value = static_cast<float>(record->value);
        entry.levelUnlocked = record->levelUnlocked;
    }
    return entry;
}

float ItemPoolManager::ValueOf(std::string_view id) const {
    const MarketShopData* record = _dataManager->GetMarketShopDataForID(id);
    return record ? static_cast<float>(record->value) : 1.0f;
}

// The chain holds the pools now being expanded, outermost first. Meeting one of them again would
// recurse without end, so it is reported with its path and treated as absent, as an unknown id is.
const ItemPoolData* ItemPoolManager::FindPool(std::string_view poolID, const Chain& chain) const {
    if (std::find(chain.begin(), chain.end(), poolID) != chain.end()) {
        std::string path;
        for (const std::string& id : chain)
            path += id + " -> ";
        Engine::Log::Warning("Item pool cycle " + path + std::string(poolID) +
                             ": the nested pool yields nothing");
        return nullptr;
    }
    const ItemPoolData* pool = _dataManager->GetItemPoolDataByID(poolID);
    if (!pool) Engine::Log::Warning("Unknown item pool " + std::string(poolID) + ": it yields nothing");
    return pool;
}

void ItemPoolManager::AppendKind(std::string_view typeID, std::vector<Entry>& entries) const {
    // Delivery currency is added as its one constant id rather than through the records of its
    // type.
    if (ResourceManager::GetItemTypeFromID(typeID) == ItemType::DeliveryCurrency) {
        entries.push_back(MakeEntry(GameConstants::DELIVERY_CURRENCY,
                                    _dataManager->GetMarketShopDataForID(GameConstants::DELIVERY_CURRENCY)));
        return;
    }
    for (const MarketShopData* record :
         _dataManager->GetItemsOfType(ResourceManager::GetItemTypeFromID(typeID)))
        entries.push_back(MakeEntry(record->id, record));
}

std::vector<ItemPoolManager::Entry> ItemPoolManager::Expand(std::string_view poolID, Chain& chain) const {
    const ItemPoolData* pool = FindPool(poolID, chain);
    if (!pool) return {};
    // Pushed only after the lookup succeeded and popped before returning, so the chain is the
    // current path and not every pool visited. Two siblings may therefore nest the same pool, and
    // its items then appear twice.
    chain.emplace_back(poolID);
    std::vector<Entry> entries;
    for (const std::string& kind : pool->itemTypes)
        AppendKind(kind, entries);
    for (const std::string& id : pool->items) {
        if (ItemIdResolver::TryGetItemTypeFromID(id) == ItemType::ItemPool) {
            std::vector<Entry> nested = Expand(id, chain);
            entries.insert(entries.end(), std::make_move_iterator(nested.begin()),
                           std::make_move_iterator(nested.end()));
        } else {
            entries.push_back(MakeEntry(id, _dataManager->GetMarketShopDataForID(id)));
        }
    }
    // Runs after the nested pools were added, so an exclusion also removes items they brought in.
    // It matches entry ids exactly, so listing a nested pool's id here does not remove that pool's
    // items.
    for (const std::string& excluded : pool->exclusions)
        std::erase_if(entries, [&excluded](const Entry& entry) { return entry.id == excluded; });
    chain.pop_back();
    return entries;
}

std::vector<std::string> ItemPoolManager::GetItems(std::string_view poolID) {
    Chain chain;
    std::vector<std::string> ids;
    for (Entry& entry : Expand(poolID, chain))
        ids.push_back(std::move(entry.id));
    return ids;
}

std::vector<std::string> ItemPoolManager::GetAllItemsOfType(std::string_view typeID) {
    std::vector<Entry> entries;
    AppendKind(typeID, entries);
    std::vector<std::string> ids;
    for (Entry& entry : entries)
        ids.push_back(std::move(entry.id));
    return ids;
}

// The set drops duplicates and sorts by id. An id that is no pool yields itself, while an unknown
// random pool yields an empty set.
std::set<std::string> ItemPoolManager::FlattenPool(std::string_view poolID) {
    switch (ItemIdResolver::TryGetItemTypeFromID(poolID)) {
    case ItemType::ItemPool: {
        std::vector<std::string> ids = GetItems(poolID);
        return {ids.begin(), ids.end()};
    }
    case ItemType::RandomItemPool: {
        std::set<std::string> ids;
        if (const RandomItemPoolData* pool = _dataManager->GetRandomItemPoolDataByID(poolID)) {
            for (const QuantityTuple& entry : pool->pools) {
                // A random pool's entries are item pools or plain items, never random pools.
                if (ItemIdResolver::TryGetItemTypeFromID(entry.id) == ItemType::ItemPool) {
                    ids.merge(FlattenPool(entry.id));
                } else {
                    ids.insert(entry.id);
                }
            }
        }
        return ids;
    }
    default:
        return {std::string(poolID)};
    }
}

// ---- Weighted pools -------------------------------------------------------------------------------------

void ItemPoolManager::RegenerateBigPool(std::string_view poolID) {
    Chain chain;
    const std::vector<Entry> items = Expand(poolID, chain);
    float top = 0.0f;
    for (const Entry& item : items)
        top = std::max(top, item.value);
    std::vector<Entry> weighted;
    for (const Entry& item : items) {
        // The cheaper the item, the more copies it gets, relative to the dearest one: values 100,
        // 30 and 10 give 1, 4 and 10 copies. An id that the expansion lists twice gets its copies
        // twice.
        const auto weight = static_cast<std::size_t>(std::ceil(top / item.value));
        weighted.insert(weighted.end(), weight, item);
    }
    Engine::Log::Info("REGENERATING POOL");
    auto found = _bigItemPools.find(poolID);
    if (found != _bigItemPools.end()) {
        found->second = std::move(weighted);
    } else {
        _bigItemPools.emplace(std::string(poolID), std::move(weighted));
    }
}

std::vector<ItemPoolManager::Entry>& ItemPoolManager::WeightedPool(std::string_view poolID) {
    auto found = _bigItemPools.find(poolID);
    if (found == _bigItemPools.end()) {
        RegenerateBigPool(poolID);
        // The rebuild stores a list even when the expansion is empty, so this second lookup finds
        // one.
        found = _bigItemPools.find(poolID);
    }
    return found->second;
}

// The strict form backs IsThisPoolStillLegit and the draw's refill test, the other
// CanIaffordAnythingInHere. With an unlocked entry worth 10 and a budget of 10, the first says no
// and the second yes.
bool ItemPoolManager::AnyEligible(const std::vector<Entry>& pool, float level, float budget,
                                  bool strictlyBelow) {
    return std::any_of(pool.begin(), pool.end(), [&](const Entry& entry) {
        return (strictlyBelow ? entry.value < budget : entry.value <= budget) &&
               Unlocked(entry.levelUnlocked, level);
    });
}

bool ItemPoolManager::IsThisPoolStillLegit(std::string_view poolID, float startingValue) {
    return AnyEligible(WeightedPool(poolID), _playerManager->GetPlayerLevel(), startingValue, true);
}

bool ItemPoolManager::CanIaffordAnythingInHere(std::string_view poolID, float currentValue) {
    return AnyEligible(WeightedPool(poolID), _playerManager->GetPlayerLevel(), currentValue, false);
}

// Reads without building, so the result is empty until the pool was first used; afterwards it
// repeats ids by weight, less those already drawn.
std::vector<std::string> ItemPoolManager::GetBigItemPool(std::string_view poolID) const {
    std::vector<std::string> ids;
    if (auto found = _bigItemPools.find(poolID); found != _bigItemPools.end()) {
        for (const Entry& entry : found->second)
            ids.push_back(entry.id);
    }
    return ids;
}

// ---- Draws ----------------------------------------------------------------------------------------------

std::vector<QuantityTuple> ItemPoolManager::GetRandomItemsDawg(std::string_view poolID, float& value,
                                                               std::int32_t quantity) {
    // A quantity of 0 returns before the value is touched; a negative one sets no limit on the
    // picks.
    if (quantity == 0) return {};
    const ItemPoolData* pool = FindPool(poolID, {});
    if (!pool) return {};
    // Only this pool's own exclusions decide whether the rest is paid out in delivery currency;
    // those of nested pools do not count.
    const bool payLeftover = std::find(pool->exclusions.begin(), pool->exclusions.end(),
                                       GameConstants::DELIVERY_CURRENCY) == pool->exclusions.end();
    const float budget = value;
    const float level = _playerManager->GetPlayerLevel();
    std::vector<Entry>* weighted = &WeightedPool(poolID);
    std::vector<QuantityTuple> result;
    float spent = 0.0f;
    float leftover = 0.0f;
    for (std::int32_t picks = 0; spent < budget && (quantity < 0 || picks < quantity); ++picks) {
        // Tests against the whole budget, not the rest: the pool is refilled when it has run out
        // of suitable entries, not merely because little is left to spend.
        if (!AnyEligible(*weighted, level, budget, true)) {
            RegenerateBigPool(poolID);
            weighted = &WeightedPool(poolID);
        }
        const float rest = budget - spent;
        // A uniform pick among the entries that are unlocked and affordable: the distribution of
        // picking from the whole pool until one of them comes up.
        auto eligible = [&](const Entry& entry) {
            return entry.value <= rest && Unlocked(entry.levelUnlocked, level);
        };
        const auto count = std::count_if(weighted->begin(), weighted->end(), eligible);
        if (count == 0) {
            // Whole units only: a budget of 25.5 with 20 spent pays 5 and hands 0.5 back through
            // value. When the pick limit ends the loop instead, nothing is paid and the full rest
            // goes back.
            if (payLeftover) {
                leftover = std::floor(rest);
                AddUnits(result, GameConstants::DELIVERY_CURRENCY, static_cast<std::int32_t>(leftover));
            }
            break;
        }
        auto pick = static_cast<std::ptrdiff_t>(Engine::Random::Range(0, static_cast<int>(count)));
        // The index counts eligible entries only, since the countdown is reached only after the
        // eligibility test passes. With pick 2 over eligible, locked, eligible, eligible, the
        // fourth entry is chosen.
        auto chosen = std::find_if(weighted->begin(), weighted->end(),
                                   [&](const Entry& entry) { return eligible(entry) && pick-- == 0; });
        AddUnits(result, chosen->id, 1);
        spent += chosen->value;
        // Comes last because erasing invalidates the iterator that the two lines above read.
        weighted->erase(chosen);
    }
    value = budget - spent - leftover;
    return result;
}

std::vector<QuantityTuple> ItemPoolManager::GetRandomItems(std::string_view randomPoolID, float value) {
    const RandomItemPoolData* pool = _dataManager->GetRandomItemPoolDataByID(randomPoolID);
    if (!pool) {
        Engine::Log::Warning("Unknown random item pool " + std::string(randomPoolID) + ": it yields nothing");
        return {};
    }
    std::vector<QuantityTuple> result;
    float remaining = value;
    for (const QuantityTuple& entry : pool->pools) {
        if (ItemIdResolver::TryGetItemTypeFromID(entry.id) == ItemType::ItemPool) {
            // The entry's quantity is the pick limit here, and the draw lowers the remaining value
            // by reference. Results are appended unmerged, so an id drawn from two entries appears
            // in two tuples.
            std::vector<QuantityTuple> drawn = GetRandomItemsDawg(entry.id, remaining, entry.quant);
            result.insert(result.end(), drawn.begin(), drawn.end());
            continue;
        }
        const float unit = ValueOf(entry.id);
        // A plain item takes as many whole units as fit, and its own quantity is not used: 25
        // remaining at 10 a unit gives 2 units and leaves 5 for the next entry.
        const float units = std::floor(remaining / unit);
        if (units >= 1.0f) {
            result.emplace_back(entry.id, static_cast<std::int32_t>(units));
            remaining -= unit * units;
        }
    }
    return result;
}

std::vector<const MarketShopData*> ItemPoolManager::GetGenericRewardPool(bool excludeCurrencies) {
    const float level = _playerManager->GetPlayerLevel();
    std::vector<const MarketShopData*> pool;
    // Stores the address of the record itself, so the returned list owns nothing.
    auto keep = [&](const MarketShopData& record) {
        if (!Unlocked(record.levelUnlocked, level)) return;
        if (excludeCurrencies && GameConstants::IsCurrency(record.id)) return;
        pool.push_back(&record);
    };
    for (const CraftingItemData* item : _dataManager->GetNonFoodCraftingItems())
        keep(*item);
    for (const auto& item : _dataManager->GetFurniture())
        keep(item);
    for (const auto& item : _dataManager->GetCurrencyData())
        keep(item);
    for (const auto& item : _dataManager->GetSeedData())
        keep(item);
    return pool;
}

} // namespace Quillmere
