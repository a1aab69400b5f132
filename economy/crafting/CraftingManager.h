#pragma once
// Crafting: turns a recipe's ingredients from the inventory into one new item (mostly furniture), with
// the first few crafts of a furniture item free, and prices missing ingredients in "_BC" (twice their
// market value a unit). The allowance lives in the player's furniture purchase counter.

#include <string>
#include <string_view>
#include <vector>

#include "core/data/QuantityTuple.h"

namespace Quillmere {

class AnalyticsManager;
class DataManager;
class PlayerManager;

class CraftingManager {
public:
    // Injected.
    void Initialize(DataManager& dataManager, PlayerManager& playerManager,
                    AnalyticsManager& analyticsManager);

    // Free crafts: only furniture has them; any other id has none.
    bool HasFreePurchasesRemaining(std::string_view furnitureID);
    // False for an id that is not craftable. Otherwise true with free crafts left or every recipe entry
    // held; the test stops at the first shortage, so at most one currency counter flashes.
    bool CanAffordToCraft(std::string_view furnitureID);
    // Takes what is held of each recipe entry, up to the amount needed (a free craft takes only what is
    // held), then adds one of the item and counts the craft. A craft that is not affordable does
    // nothing; an id that is not craftable is refused with a warning.
    void CraftItem(const std::string& furnitureID);

    // Prices. The deficit lists each entry held less than needed, with the missing quantity; its cost
    // is "_BC" at twice the value of each missing unit. An id of another kind than an ingredient or a
    // furniture item throws std::invalid_argument ("Not a marketable item type").
    std::vector<QuantityTuple> GetDeficit(const std::vector<QuantityTuple>& required);
    QuantityTuple GetCostOfDeficit(const std::vector<QuantityTuple>& deficit);
    QuantityTuple GetCraftSupplementCost(const std::vector<QuantityTuple>& required);

private:
    bool HasCraftingComponent(const QuantityTuple& component);

    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
};

} // namespace Quillmere
