#pragma once
// Turns the content's item pools into random rewards worth a budget of value units. A pool is drawn
// from its weighted form, in which each item occurs ceil(dearest value / its value) times, so cheap
// items come up more often; each pick is gated by the player's fractional level, removes one entry
// (the weighted pools deplete across draws until rebuilt), and what cannot be spent is paid in "_BC".
//
// Unknown pool ids and nesting cycles yield nothing for the entry that names them, with a warning.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/BaseDataItem.h"
#include "core/data/QuantityTuple.h"

namespace Quillmere {

class DataManager;
struct ItemPoolData;
class PlayerManager;

class ItemPoolManager {
public:
    void Initialize(DataManager& dataManager, PlayerManager& playerManager);

    // A budgeted draw from an item pool. `value` holds the budget and afterwards what is left of it:
    // the budget less the drawn units and the "_BC" leftover paid. A positive `quantity` caps the
    // number of units (reaching the cap pays no leftover); a negative one sets no cap; 0 draws nothing.
    std::vector<QuantityTuple> GetRandomItemsDawg(std::string_view poolID, float& value,
                                                  std::int32_t quantity);
    // A random pool: its item-pool entries draw in turn from the shared remaining budget (their
    // quantity is the cap), a plain entry takes as many units as the remaining budget buys.
    std::vector<QuantityTuple> GetRandomItems(std::string_view randomPoolID, float value);

    // The pool's ids: its kinds, then its items with nested pools expanded, less its exclusions.
    std::vector<std::string> GetItems(std::string_view poolID);
    // "_BC" for itself; "_C", "_F" or "_S" for every record of the kind, in content order. Other kinds
    // throw the data manager's std::invalid_argument.
    std::vector<std::string> GetAllItemsOfType(std::string_view typeID);
    // The tasks' reward candidates unlocked at the player's fractional level: non-food crafting items,
    // furniture, currencies (unless excluded) and seeds, in that order.
    std::vector<const MarketShopData*> GetGenericRewardPool(bool excludeCurrencies);
    // Every id a pool can yield.
    std::set<std::string> FlattenPool(std::string_view poolID);

    // The weighted pool's steps.
    void RegenerateBigPool(std::string_view poolID); // logs "REGENERATING POOL"
    // Some entry unlocked and worth less than the budget / at most the rest.
    bool IsThisPoolStillLegit(std::string_view poolID, float startingValue);
    bool CanIaffordAnythingInHere(std::string_view poolID, float currentValue);
    // The weighted pool as it stands; empty before its first draw.
    std::vector<std::string> GetBigItemPool(std::string_view poolID) const;

private:
    struct Entry {
        std::string id;
        float value = 1.0f;         // 1 without a market record
        float levelUnlocked = 0.0f; // open from the start without a market record
    };
    using Chain = std::vector<std::string>; // the pools being expanded, outermost first

    const ItemPoolData* FindPool(std::string_view poolID, const Chain& chain) const;
    std::vector<Entry> Expand(std::string_view poolID, Chain& chain) const;
    void AppendKind(std::string_view typeID, std::vector<Entry>& entries) const;
    Entry MakeEntry(std::string id, const MarketShopData* record) const;
    std::vector<Entry>& WeightedPool(std::string_view poolID);
    static bool AnyEligible(const std::vector<Entry>& pool, float level, float budget, bool strictlyBelow);
    float ValueOf(std::string_view id) const;

    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    std::map<std::string, std::vector<Entry>, std::less<>> _bigItemPools;
};

} // namespace Quillmere
