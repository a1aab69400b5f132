#pragma once
// The one way into the player's saved record: the inventory with its currencies, experience and
// levels, purchase counters, the bird collection, unlocked tree slots and the stored tasks. The record
// is read through the world holder on every use, so a replaced world is the one changed.
//
// After any inventory change the list holds one merged tuple for the id, appended at the end; reads sum
// every tuple of an id, so a stored list with several tuples reads correctly. Additions of an empty or
// unknown id, and negative quantities, are refused with a warning and change nothing.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/PlayerInstance.h"
#include "core/data/QuantityTuple.h"
#include "core/ports/IItemReceiver.h"
#include "core/services/IStartable.h"
#include "economy/player/Currency.h"
#include "engine/base/Event.h"

namespace Quillmere {

class AnalyticsManager;
class CurrencyUI;
class DataManager;
struct LevelBracketData;
class PrioritizedStartManager;
class WorldManager;

class PlayerManager : public IItemReceiver, public IStartable {
public:
    using XPModifiedHandler = Engine::Event<std::int32_t>;

    // Injected: registers for the ordered start first of all (StartOrder::SoFirst).
    void Initialize(DataManager& dataManager, WorldManager& worldManager, CurrencyUI& currencyUI,
                    AnalyticsManager& analyticsManager, PrioritizedStartManager& prioritizedStartManager);

    // The held world's player record.
    PlayerInstance& GetPlayerInstance();

    // Inventory: the live list, and sums over it.
    std::vector<QuantityTuple>& Items() { return GetItems(); }
    std::vector<QuantityTuple>& GetItems();
    std::int32_t GetItemQuant(std::string_view id);
    QuantityTuple GetItem(std::string_view id);
    bool HasAny(std::string_view id);
    bool HasAny(std::span<const std::string> ids);
    bool HasSomeOfEach(std::span<const std::string> ids);
    std::int32_t GetAdvertisingCurrency();
    std::int32_t GetPackagesCurrency();
    std::int32_t GetHurryCurrency();
    std::int32_t GetUnlockCurrency();
    // Held furniture ids with a quantity above 0, in inventory order.
    std::vector<std::string> GetFurnitureItemsInInventory();
    // Held seed ids, whatever their quantity, sorted by id. Both skip ids of no known kind.
    std::vector<std::string> GetAllSeedIDsHeld();

    // Affordability: true for an empty tuple, a quantity below 1, or a holding of at least the quantity.
    // A shortage of "_SC", "_BC", "_HC" or "_NC" flashes that HUD counter red. Takes nothing.
    bool HasRequiredItem(const QuantityTuple& item);
    bool HasRequiredItem(std::string itemID, std::int32_t quantity);
    // Stops at the first shortage, so at most one counter flashes.
    bool HasRequiredItems(std::span<const QuantityTuple> items);

    // Changes. Each raises OnItemQuantityChanged, then OnCurrencyQuantityChanged for a currency id.
    void AddItem(const QuantityTuple& item) override; // a quantity of 0 still stores its tuple
    void AddItem(std::string id, std::int32_t quantity);
    void AddItems(std::span<const QuantityTuple> items);
    // False, changing nothing, for an empty tuple, a negative quantity (with a warning) or a holding
    // below the quantity ("We don't have enough {id} to remove"). Nothing stays of an id taken to 0.
    bool RemoveItem(const QuantityTuple& item);
    bool RemoveItem(std::string id, std::int32_t quantity);
    // Each in order; one that cannot be paid is skipped.
    void RemoveItems(std::span<const QuantityTuple> items);
    // Takes the whole holding of each tuple's id; the tuples' quantities are not used.
    void RemoveAvailableItems(std::span<const QuantityTuple> items);
    // The holding becomes the tuple (none for a quantity of 0 or less).
    void SetSpecificQuantityOfItem(const QuantityTuple& item);

    // Experience. One level at most per addition: the surplus is carried into the new level, capped
    // one below its requirement. At the top level the bar stops one below the requirement. Negative
    // amounts are refused with a warning; a requirement below 1 counts as 1.
    void AddExperience(std::int32_t experience);
    // The level row's Level plus Experience / XPRequired (the top row when the level has none).
    float GetPlayerLevel();
    float CurrentLevel() { return GetPlayerLevel(); }
    std::int32_t GetPlayerXP() { return GetPlayerInstance().Experience; }
    std::int32_t GetCurrentLevelXP() { return GetPlayerXP(); }
    // The current level's requirement; a level above the table is first lowered to its top.
    std::int32_t GetExperienceRequiredThisLevel();
    // Any level's requirement, at least 1 (the top row's above the table); changes nothing.
    std::int32_t GetExperienceRequiredForLevel(std::int32_t level) const;
    // Seconds of this run: the game clock since the player record was made, never below 0.
    std::int64_t GetPlaytimeSeconds();

    // Purchase counters: per id, how many times bought or crafted.
    void IncrementSKUPurchaseCounter(std::string_view sku);
    void IncrementFurniturePurchaseCounter(std::string_view furnitureID);
    void IncrementAdvertPurchaseCounter(std::string_view advertID);
    std::int32_t GetSKUPurchases(std::string_view sku);
    std::int32_t GetFurniturePurchases(std::string_view furnitureID);
    std::int32_t GetAdvertPurchases(std::string_view advertID);

    // The bird collection. A VIP id counts for its species first, then for itself. A species whose
    // stars cross 50 has its reward queued once, never again after the claim.
    void IncrementVisitCountForID(std::string_view id);
    std::int32_t GetVisitCountByID(std::string_view id);
    void IncrementStarCountForID(std::string_view id, std::int32_t stars);
    std::int32_t GetStarCountByID(std::string_view id);
    std::vector<std::string>& GetListRewardsToClaim();
    void SetListRewardsToClaim(std::vector<std::string> rewardsToClaim);
    void SetBirdDiscovered(std::string_view id);
    bool IsBirdDiscovered(std::string_view birdID);

    // Tree slots, tasks and the other saved values.
    void SetTreeSlotUnlocked(std::string_view id);
    std::vector<std::string>& GetUnlockedTreeSlots();
    void SetCurrentTasks(std::span<const std::unique_ptr<TaskData>> tasks);
    // Fresh task objects on every call: a change reaches the record only through SetCurrentTasks.
    std::vector<std::unique_ptr<TaskData>> GetCurrentTasks();
    std::vector<float>& GuestSatisfactions();
    std::int64_t GetLastShopFyberAdTimestamp();
    void SetLastShopFyberAdTimestamp(std::int64_t time);

    // The start step: repairs what the loaded world cannot hold (WorldRecordRepair), then folds the
    // legacy "_SC" into "_BC", so the list ends in a "_BC" tuple.
    Engine::Routine DoPrioritizedStart() override;

    // Events, raised after the record changed.
    Engine::Event<> OnItemQuantityChanged;
    Engine::Event<> OnCurrencyQuantityChanged;
    XPModifiedHandler OnXPModified; // the amount added, when no level was completed
    Engine::Event<> OnLevelChanged;

private:
    // The tuples of the id replaced by one of `quantity`, appended; none when `keep` is false.
    void ReplaceHolding(const std::string& id, std::int32_t quantity, bool keep);
    void RaiseChanged(std::string_view id);
    static Currency GetCurrencyTypeByID(std::string_view id);
    static bool IsCurrency(std::string_view id); // the four the HUD flashes
    const LevelBracketData* LevelRow(std::int32_t level) const;
    static std::int32_t Requirement(const LevelBracketData* row);
    static void Increment(std::vector<QuantityTuple>& counters, std::string_view id);
    static std::int32_t Sum(const std::vector<QuantityTuple>& counters, std::string_view id);
    Quillmere::BirdCollectionData* FindCollection(std::string_view id);
    // The VIP's species id, or "" for an ordinary id.
    std::string SpeciesOfVIP(std::string_view id) const;

    DataManager* _dataManager = nullptr;
    WorldManager* _worldManager = nullptr;
    CurrencyUI* _currencyUI = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
};

} // namespace Quillmere
