/*
 * Crafting and pricing are two separate paths over the player's inventory. CraftItem asks
 * CanAffordToCraft, takes the ingredients, reports the craft and adds the item; the counter it
 * raises last is what HasFreePurchasesRemaining reads next time. Pricing goes from GetDeficit to
 * GetCostOfDeficit and removes nothing, so charging the result is left to the caller.
 */
#include "economy/crafting/CraftingManager.h"

#include <algorithm>
#include <cmath>

#include "core/data/DataManager.h"
#include "core/services/AnalyticsManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"

namespace Quillmere {

namespace {
constexpr const char* kSupplementCurrency = "_BC";
constexpr double kSupplementFactor = 2.0;
} // namespace

void CraftingManager::Initialize(DataManager& dataManager, PlayerManager& playerManager,
                                 AnalyticsManager& analyticsManager) {
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _analyticsManager = &analyticsManager;
}

// With freePurchases 2, counts 0 and 1 are free and count 2 is not.
bool CraftingManager::HasFreePurchasesRemaining(std::string_view furnitureID) {
    const FurnitureData* furniture = _dataManager->GetFurnitureDataByID(furnitureID);
    return furniture && _playerManager->GetFurniturePurchases(furnitureID) < furniture->freePurchases;
}

bool CraftingManager::CanAffordToCraft(std::string_view furnitureID) {
    // An id with no recipe record has nothing to craft from; answering true would let a craft hand
    // out the item for nothing.
    if (!_dataManager->IsCraftableItem(furnitureID)) return false;
    const MarketShopData* recipe = _dataManager->GetRecipeItemByID(furnitureID);
    // Answered before the ingredients are looked at, so a free craft is not held back by a
    // shortage.
    if (HasFreePurchasesRemaining(furnitureID)) return true;
    return std::all_of(recipe->craftedWith.begin(), recipe->craftedWith.end(),
                       [this](const QuantityTuple& component) { return HasCraftingComponent(component); });
}

void CraftingManager::CraftItem(const std::string& furnitureID) {
    if (!_dataManager->IsCraftableItem(furnitureID)) {
        Engine::Log::Warning("CraftItem refused: " + furnitureID + " is not craftable");
        return;
    }
    if (!CanAffordToCraft(furnitureID)) return;
    for (const QuantityTuple& component : _dataManager->GetRecipeItemByID(furnitureID)->craftedWith) {
        if (component.IsEmpty()) continue;
        // A free craft may be short: with 5 needed and 3 held it takes 3, and with none held the
        // removal is skipped.
        const std::int32_t take = std::min(component.quant, _playerManager->GetItemQuant(component.id));
        if (take > 0) _playerManager->RemoveItem(component.id, take);
    }
    // Sent after the ingredients are taken, so the balance reported is the one left after the
    // craft.
    _analyticsManager->SendCraftItemEvent(furnitureID, _playerManager->GetPackagesCurrency());
    _playerManager->AddItem(furnitureID, 1);
    // Paid crafts are counted as well as free ones.
    _playerManager->IncrementFurniturePurchaseCounter(furnitureID);
}

// With 5 needed and 3 held the entry comes back as 2; entries held in full are left out.
std::vector<QuantityTuple> CraftingManager::GetDeficit(const std::vector<QuantityTuple>& required) {
    std::vector<QuantityTuple> deficit;
    for (const QuantityTuple& item : required) {
        const std::int32_t held = _playerManager->GetItemQuant(item.id);
        if (held < item.quant) deficit.emplace_back(item.id, item.quant - held);
    }
    return deficit;
}

// Two missing units worth 7 and one worth 10 sum to 24 and cost 48. Rounding is done once, on the
// doubled total: 2.5 becomes 2 and 3.5 becomes 4. An empty deficit costs 0.
QuantityTuple CraftingManager::GetCostOfDeficit(const std::vector<QuantityTuple>& deficit) {
    double sum = 0.0;
    for (const QuantityTuple& item : deficit) {
        const MarketShopData* record = _dataManager->GetRecipeItemByID(item.id);
        if (!record) {
            Engine::Log::Warning("Craft supplement: " + item.id + " has no record, priced at 0");
            continue;
        }
        sum += static_cast<double>(record->value) * item.quant;
    }
    // Halves go to the even neighbour, as every rounding of the game.
    return {kSupplementCurrency, static_cast<std::int32_t>(std::nearbyint(kSupplementFactor * sum))};
}

QuantityTuple CraftingManager::GetCraftSupplementCost(const std::vector<QuantityTuple>& required) {
    return GetCostOfDeficit(GetDeficit(required));
}

// An empty recipe entry counts as held, matching CraftItem, which skips it.
bool CraftingManager::HasCraftingComponent(const QuantityTuple& component) {
    return component.IsEmpty() || _playerManager->HasRequiredItem(component);
}

} // namespace Quillmere
