/*
 * Reads and changes the player's record, which is fetched from the world manager for each use and
 * not kept here. The inventory methods change a holding through ReplaceHolding and then call
 * RaiseChanged, so listeners see the new quantity. Experience goes through AddExperience, which
 * takes its limits from the level table and raises the level. Visits, stars and discoveries of a
 * VIP id are booked on its species as well. Initialize must come first, and the ordered start then
 * repairs the records before later starters use them.
 */
#include "economy/player/PlayerManager.h"

#include <algorithm>
#include <limits>

#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/data/ItemIdResolver.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/TimeManager.h"
#include "engine/base/Log.h"
#include "ui/hud/CurrencyUI.h"
#include "world/managers/WorldManager.h"
#include "world/managers/WorldRecordRepair.h"

namespace Quillmere {

void PlayerManager::Initialize(DataManager& dataManager, WorldManager& worldManager, CurrencyUI& currencyUI,
                               AnalyticsManager& analyticsManager,
                               PrioritizedStartManager& prioritizedStartManager) {
    // Borrowed pointers: the managers and the currency display must outlive this object.
    _dataManager = &dataManager;
    _worldManager = &worldManager;
    _currencyUI = &currencyUI;
    _analyticsManager = &analyticsManager;
    prioritizedStartManager.RegisterForInitWithPriority(*this, StartOrder::SoFirst);
}

PlayerInstance& PlayerManager::GetPlayerInstance() {
    return _worldManager->GetPlayerInstance();
}

// ---- Inventory ------------------------------------------------------------------------------------------

std::vector<QuantityTuple>& PlayerManager::GetItems() {
    // This is the live list, not a copy. Adding, removing or setting an item erases and appends
    // entries, so do not call those methods while looping over it or holding a reference into it.
    return GetPlayerInstance().CurrentItems;
}

std::int32_t PlayerManager::GetItemQuant(std::string_view id) {
    // Adds up every entry with the id, so a list that holds an item twice still gives the full
    // quantity, and an absent item gives 0.
    return Sum(GetItems(), id);
}

QuantityTuple PlayerManager::GetItem(std::string_view id) {
    return {std::string(id), GetItemQuant(id)};
}

bool PlayerManager::HasAny(std::string_view id) {
    return GetItemQuant(id) > 0;
}

bool PlayerManager::HasAny(std::span<const std::string> ids) {
    // An empty list gives false here but true in HasSomeOfEach, as is usual for any_of and all_of.
    return std::any_of(ids.begin(), ids.end(), [this](const std::string& id) { return HasAny(id); });
}

bool PlayerManager::HasSomeOfEach(std::span<const std::string> ids) {
    return std::all_of(ids.begin(), ids.end(), [this](const std::string& id) { return HasAny(id); });
}

std::int32_t PlayerManager::GetAdvertisingCurrency() {
    return GetItemQuant(GameConstants::ADVERTISING_CURRENCY);
}
std::int32_t PlayerManager::GetPackagesCurrency() {
    return GetItemQuant(GameConstants::DELIVERY_CURRENCY);
}
std::int32_t PlayerManager::GetHurryCurrency() {
    return GetItemQuant(GameConstants::HURRY_CURRENCY);
}
std::int32_t PlayerManager::GetUnlockCurrency() {
    return GetItemQuant(GameConstants::UNLOCK_CURRENCY);
}

std::vector<std::string> PlayerManager::GetFurnitureItemsInInventory() {
    std::vector<std::string> ids;
    for (const QuantityTuple& item : GetItems()) {
        // AddItem keeps an entry even at quantity 0, hence the check. The non-throwing lookup lets
        // an id of unknown kind be passed over instead of ending the loop with an exception.
        if (item.quant > 0 && ItemIdResolver::TryGetItemTypeFromID(item.id) == ItemType::Furniture)
            ids.push_back(item.id);
    }
    return ids;
}

std::vector<std::string> PlayerManager::GetAllSeedIDsHeld() {
    std::vector<std::string> ids;
    for (const QuantityTuple& item : GetItems()) {
        if (ItemIdResolver::TryGetItemTypeFromID(item.id) == ItemType::Seed) ids.push_back(item.id);
    }
    // Sorted by id because the inventory order shifts: each change moves the item's entry to the
    // end of the list.
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool PlayerManager::HasRequiredItem(const QuantityTuple& item) {
    // An empty item or a quantity below 1 asks for nothing, so it counts as held and no counter
    // flashes.
    if (item.IsEmpty() || item.quant < 1 || GetItemQuant(item.id) >= item.quant) return true;
    // The check has a visible side effect: falling short of a currency flashes its counter. Use
    // GetItemQuant for a silent test.
    if (IsCurrency(item.id)) _currencyUI->FlashCurrencyRed(GetCurrencyTypeByID(item.id));
    return false;
}

bool PlayerManager::HasRequiredItem(std::string itemID, std::int32_t quantity) {
    return HasRequiredItem(QuantityTuple(std::move(itemID), quantity));
}

bool PlayerManager::HasRequiredItems(std::span<const QuantityTuple> items) {
    // Stops at the first entry that is short, so at most one counter flashes per call.
    return std::all_of(items.begin(), items.end(),
                       [this](const QuantityTuple& item) { return HasRequiredItem(item); });
}

void PlayerManager::AddItem(const QuantityTuple& item) {
    // Refused items are logged and leave the inventory untouched, with no event. A quantity of 0
    // is accepted and leaves an entry for the item.
    const char* refusal = nullptr;
    if (item.IsEmpty()) {
        refusal = "no item";
    } else if (ItemIdResolver::TryGetItemTypeFromID(item.id) == ItemType::Invalid) {
        refusal = "not a valid item identifier";
    } else if (item.quant < 0) {
        refusal = "a negative quantity";
    }
    if (refusal) {
        Engine::Log::Warning("AddItem refused \"" + item.id + "\" x" + std::to_string(item.quant) + ": " +
                             refusal);
        return;
    }
    // Added in 64 bits and then capped, so a holding near the 32-bit limit stays at the limit
    // instead of wrapping to a negative number.
    const std::int64_t sum = std::int64_t{GetItemQuant(item.id)} + item.quant;
    ReplaceHolding(
        item.id,
        static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max())),
        true);
    RaiseChanged(item.id);
}

void PlayerManager::AddItem(std::string id, std::int32_t quantity) {
    AddItem(QuantityTuple(std::move(id), quantity));
}

void PlayerManager::AddItems(std::span<const QuantityTuple> items) {
    // Each accepted item raises its own change events, and a refused one does not stop the rest.
    for (const QuantityTuple& item : items)
        AddItem(item);
}

bool PlayerManager::RemoveItem(const QuantityTuple& item) {
    if (item.IsEmpty()) return false;
    if (item.quant < 0) {
        Engine::Log::Warning("RemoveItem refused \"" + item.id + "\" x" + std::to_string(item.quant) +
                             ": a negative quantity");
        return false;
    }
    // All or nothing: with 5 held, asking for 6 changes nothing and returns false, while asking
    // for 5 leaves a rest of 0 and drops the entry. Removing 0 succeeds and still raises the
    // events.
    const std::int32_t held = GetItemQuant(item.id);
    if (held < item.quant) {
        Engine::Log::Info("We don't have enough " + item.id + " to remove");
        return false;
    }
    const std::int32_t rest = held - item.quant;
    ReplaceHolding(item.id, rest, rest >= 1);
    RaiseChanged(item.id);
    return true;
}

bool PlayerManager::RemoveItem(std::string id, std::int32_t quantity) {
    return RemoveItem(QuantityTuple(std::move(id), quantity));
}

void PlayerManager::RemoveItems(std::span<const QuantityTuple> items) {
    // The results are not looked at: an entry the player cannot cover is skipped and the others
    // are still taken. Callers that need all or nothing must check HasRequiredItems first.
    for (const QuantityTuple& item : items)
        RemoveItem(item);
}

void PlayerManager::RemoveAvailableItems(std::span<const QuantityTuple> items) {
    // The quantities in the list are not read; each id loses its whole holding.
    for (const QuantityTuple& item : items)
        RemoveItem(item.id, GetItemQuant(item.id));
}

void PlayerManager::SetSpecificQuantityOfItem(const QuantityTuple& item) {
    // Sets the holding outright, without the id check of AddItem; 0 or less removes it.
    ReplaceHolding(item.id, item.quant, item.quant > 0);
    RaiseChanged(item.id);
}

void PlayerManager::ReplaceHolding(const std::string& id, std::int32_t quantity, bool keep) {
    std::vector<QuantityTuple>& items = GetItems();
    // Erasing every match before appending folds duplicate entries into one. The caller must have
    // worked out the total beforehand, since the old quantities are lost here.
    std::erase_if(items, [&id](const QuantityTuple& held) { return held.id == id; });
    if (keep) items.emplace_back(id, quantity);
}

void PlayerManager::RaiseChanged(std::string_view id) {
    // Called after the list has changed, so handlers read the new quantities. A currency raises
    // both events, the general one first.
    OnItemQuantityChanged.Raise();
    if (GameConstants::IsCurrency(id)) OnCurrencyQuantityChanged.Raise();
}

Currency PlayerManager::GetCurrencyTypeByID(std::string_view id) {
    if (id == GameConstants::ADVERTISING_CURRENCY) return Currency::Advertising;
    if (id == GameConstants::DELIVERY_CURRENCY) return Currency::Delivery;
    if (id == GameConstants::HURRY_CURRENCY) return Currency::Hurry;
    if (id == GameConstants::UNLOCK_CURRENCY) return Currency::Unlock;
    // Currency::IAP is never returned, and an id that matches none of the four is Invalid, which
    // IsCurrency relies on.
    return Currency::Invalid;
}

bool PlayerManager::IsCurrency(std::string_view id) {
    return GetCurrencyTypeByID(id) != Currency::Invalid;
}

Engine::Routine PlayerManager::DoPrioritizedStart() {
    // First of the ordered start: every registry after it restores from the repaired records.
    const bool hasTable = _dataManager->GetLevelData(_dataManager->MaxLevel) != nullptr;
    // The level limit is passed on only when the table has a row for it; without one the repair is
    // told that there is no limit.
    WorldRecordRepair::Repair(_worldManager->GetWorldInstance(),
                              hasTable ? std::optional(_dataManager->MaxLevel) : std::nullopt);
    // Turns the advertising currency into delivery currency one for one: 30 of the first and 12 of
    // the second become 0 and 42. The amount is read once, so the same number is added and
    // removed; on the next start there is nothing left to convert unless more was earned.
    const std::int32_t held = GetItemQuant(GameConstants::ADVERTISING_CURRENCY);
    AddItem(GameConstants::DELIVERY_CURRENCY, held);
    RemoveItem(GameConstants::ADVERTISING_CURRENCY, held);
    return {};
}

// ---- Experience -----------------------------------------------------------------------------------------

const LevelBracketData* PlayerManager::LevelRow(std::int32_t level) const {
    // A level without a row borrows the row of the top level. The result is null only when that
    // row is missing too.
    const LevelBracketData* row = _dataManager->GetLevelData(level);
    return row ? row : _dataManager->GetLevelData(_dataManager->MaxLevel);
}

std::int32_t PlayerManager::Requirement(const LevelBracketData* row) {
    // At least 1, even without a row, because GetPlayerLevel divides by it and AddExperience
    // stores up to one below it.
    return row ? std::max(row->XPRequired, 1) : 1;
}

std::int32_t PlayerManager::GetExperienceRequiredThisLevel() {
    PlayerInstance& player = GetPlayerInstance();
    // This getter writes: a saved level above the table is pulled down to its top.
    // GetExperienceRequiredForLevel and GetPlayerLevel leave the record alone.
    if (player.Level > _dataManager->MaxLevel) player.Level = _dataManager->MaxLevel;
    return Requirement(LevelRow(player.Level));
}

std::int32_t PlayerManager::GetExperienceRequiredForLevel(std::int32_t level) const {
    return Requirement(LevelRow(level));
}

float PlayerManager::GetPlayerLevel() {
    const PlayerInstance& player = GetPlayerInstance();
    const LevelBracketData* row = LevelRow(player.Level);
    if (!row) return static_cast<float>(player.Level);
    // The whole part is the row's level and the fraction is the progress through it: level 4 with
    // 30 of 120 experience gives 4.25. A saved level past the table therefore reads as the top
    // level.
    float level = static_cast<float>(row->Level);
    if (player.Experience != 0)
        level += static_cast<float>(player.Experience) / static_cast<float>(Requirement(row));
    return level;
}

std::int64_t PlayerManager::GetPlaytimeSeconds() {
    // A start time ahead of the clock gives 0, not a negative time.
    return std::max<std::int64_t>(
        TimeManager::GetCurrentTimeStamp() - GetPlayerInstance().GameStartTimeStamp(), 0);
}

void PlayerManager::AddExperience(std::int32_t experience) {
    if (experience < 0) {
        Engine::Log::Warning("AddExperience refused a negative amount: " + std::to_string(experience));
        return;
    }
    // Fetched before the level is compared below, because this call also brings a level beyond the
    // table back to its top.
    const std::int32_t required = GetExperienceRequiredThisLevel();
    PlayerInstance& player = GetPlayerInstance();
    const std::int64_t total = std::int64_t{player.Experience} + experience;
    if (total < required) {
        player.Experience = static_cast<std::int32_t>(total);
        OnXPModified.Raise(experience);
        return;
    }
    if (player.Level >= _dataManager->MaxLevel) {
        // The top of the table: the bar fills to one below the requirement and stays there.
        const std::int32_t added = required - 1 - player.Experience;
        player.Experience = required - 1;
        if (added > 0) OnXPModified.Raise(added);
        return;
    }
    player.Level += 1;
    const std::int32_t next = GetExperienceRequiredThisLevel();
    // The surplus carries over, but one call raises one level at most. With 80 of 100 held, a gain
    // of 50 leaves 30 in the next level; if that level needs 20, 19 are kept and the rest is lost.
    player.Experience = static_cast<std::int32_t>(std::min<std::int64_t>(total - required, next - 1));
    _analyticsManager->SendNewLevelEvent(player.Level, GetPlaytimeSeconds());
    // A level-up raises this event and not OnXPModified, so an experience display has to follow
    // both. The record is complete by now.
    OnLevelChanged.Raise();
}

// ---- Counters -------------------------------------------------------------------------------------------

void PlayerManager::Increment(std::vector<QuantityTuple>& counters, std::string_view id) {
    // Counters are created on first use, starting at 1, so a missing entry and a count of 0 mean
    // the same to Sum.
    auto found = std::find_if(counters.begin(), counters.end(),
                              [id](const QuantityTuple& counter) { return counter.id == id; });
    if (found != counters.end()) {
        *found = QuantityTuple(found->id, found->quant + 1);
    } else {
        counters.emplace_back(std::string(id), 1);
    }
}

std::int32_t PlayerManager::Sum(const std::vector<QuantityTuple>& counters, std::string_view id) {
    // Summed in 64 bits and clamped at both ends, so duplicate entries with large counts cannot
    // wrap around.
    std::int64_t sum = 0;
    for (const QuantityTuple& counter : counters) {
        if (counter.id == id) sum += counter.quant;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void PlayerManager::IncrementSKUPurchaseCounter(std::string_view sku) {
    Increment(GetPlayerInstance().SKUPurchases, sku);
}
void PlayerManager::IncrementFurniturePurchaseCounter(std::string_view furnitureID) {
    Increment(GetPlayerInstance().FurniturePurchases, furnitureID);
}
void PlayerManager::IncrementAdvertPurchaseCounter(std::string_view advertID) {
    Increment(GetPlayerInstance().AdvertPurchases, advertID);
}
std::int32_t PlayerManager::GetSKUPurchases(std::string_view sku) {
    return Sum(GetPlayerInstance().SKUPurchases, sku);
}
std::int32_t PlayerManager::GetFurniturePurchases(std::string_view furnitureID) {
    return Sum(GetPlayerInstance().FurniturePurchases, furnitureID);
}
std::int32_t PlayerManager::GetAdvertPurchases(std::string_view advertID) {
    return Sum(GetPlayerInstance().AdvertPurchases, advertID);
}

// ---- Collection -----------------------------------------------------------------------------------------

std::string PlayerManager::SpeciesOfVIP(std::string_view id) const {
    // Empty for an id that is not a VIP or has no data. The callers take that as having no species
    // to update, which also ends their recursion.
    if (!_dataManager->IsBirdIDVIPID(id)) return {};
    const VIPData* vip = _dataManager->GetVIPItemDataByID(id);
    return vip ? vip->birdID : std::string();
}

Quillmere::BirdCollectionData* PlayerManager::FindCollection(std::string_view id) {
    auto& entries = GetPlayerInstance().BirdCollectionData;
    // The pointer leads into the live list and is valid until an entry is added, so look it up
    // again after anything that may add one.
    auto found = std::find_if(entries.begin(), entries.end(),
                              [id](const Quillmere::BirdCollectionData& entry) { return entry.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

void PlayerManager::IncrementVisitCountForID(std::string_view id) {
    // The species comes first, because its call may append to the collection list and invalidate
    // an entry pointer found earlier. One visit by a VIP thus counts for both ids.
    if (const std::string species = SpeciesOfVIP(id); !species.empty()) IncrementVisitCountForID(species);
    if (Quillmere::BirdCollectionData* entry = FindCollection(id)) {
        entry->VisitCount += 1;
        return;
    }
    Quillmere::BirdCollectionData entry;
    entry.id = std::string(id);
    entry.VisitCount = 1;
    GetPlayerInstance().BirdCollectionData.push_back(std::move(entry));
}

std::int32_t PlayerManager::GetVisitCountByID(std::string_view id) {
    const Quillmere::BirdCollectionData* entry = FindCollection(id);
    return entry ? entry->VisitCount : 0;
}

void PlayerManager::IncrementStarCountForID(std::string_view id, std::int32_t stars) {
    // As with visits, the species is updated before the lookup, since that call can move the
    // entries. It gets the same number of stars.
    if (const std::string species = SpeciesOfVIP(id); !species.empty())
        IncrementStarCountForID(species, stars);
    Quillmere::BirdCollectionData* entry = FindCollection(id);
    if (!entry) {
        Quillmere::BirdCollectionData created;
        created.id = std::string(id);
        created.VisitCount = 1;
        created.StarCount = stars;
        GetPlayerInstance().BirdCollectionData.push_back(std::move(created));
        return;
    }
    const std::int32_t old = entry->StarCount;
    entry->StarCount = old + stars;
    std::vector<std::string>& rewards = GetPlayerInstance().RewardsToClaim;
    // Only the addition that crosses the threshold queues a reward: if it were 10, going from 8 to
    // 11 would add the id and going from 11 to 14 would not. The search keeps an id that is still
    // waiting from being queued twice.
    if (old < GameConstants::NUM_STARS_TILL_REWARD &&
        entry->StarCount >= GameConstants::NUM_STARS_TILL_REWARD &&
        std::find(rewards.begin(), rewards.end(), id) == rewards.end()) {
        rewards.emplace_back(id);
    }
}

std::int32_t PlayerManager::GetStarCountByID(std::string_view id) {
    const Quillmere::BirdCollectionData* entry = FindCollection(id);
    return entry ? entry->StarCount : 0;
}

std::vector<std::string>& PlayerManager::GetListRewardsToClaim() {
    return GetPlayerInstance().RewardsToClaim;
}

void PlayerManager::SetListRewardsToClaim(std::vector<std::string> rewardsToClaim) {
    GetPlayerInstance().RewardsToClaim = std::move(rewardsToClaim);
}

void PlayerManager::SetBirdDiscovered(std::string_view id) {
    // The species is entered ahead of the VIP id, and each id is listed once however often it is
    // discovered.
    if (const std::string species = SpeciesOfVIP(id); !species.empty()) SetBirdDiscovered(species);
    if (!IsBirdDiscovered(id)) GetPlayerInstance().DiscoveredBirds.emplace_back(id);
}

bool PlayerManager::IsBirdDiscovered(std::string_view birdID) {
    const auto& discovered = GetPlayerInstance().DiscoveredBirds;
    return std::find(discovered.begin(), discovered.end(), birdID) != discovered.end();
}

// ---- Tree slots, tasks, saved values --------------------------------------------------------------------

void PlayerManager::SetTreeSlotUnlocked(std::string_view id) {
    // Unlocking a slot again changes nothing; the list keeps the order of unlocking.
    auto& slots = GetPlayerInstance().UnlockedTreeSlots;
    if (std::find(slots.begin(), slots.end(), id) == slots.end()) slots.emplace_back(id);
}

std::vector<std::string>& PlayerManager::GetUnlockedTreeSlots() {
    return GetPlayerInstance().UnlockedTreeSlots;
}

void PlayerManager::SetCurrentTasks(std::span<const std::unique_ptr<TaskData>> tasks) {
    // The tasks are converted to their stored form in a separate list, which then replaces the old
    // one whole. The pointers must not be null, and the caller keeps its task objects.
    std::vector<SuperTask> stored;
    stored.reserve(tasks.size());
    for (const auto& task : tasks)
        stored.push_back(task->ConvertToSupertask());
    GetPlayerInstance().CurrentTasks = std::move(stored);
}

std::vector<std::unique_ptr<TaskData>> PlayerManager::GetCurrentTasks() {
    // Builds new task objects on each call and hands their ownership to the caller. To store a
    // changed set, pass it to SetCurrentTasks.
    std::vector<std::unique_ptr<TaskData>> tasks;
    for (const SuperTask& stored : GetPlayerInstance().CurrentTasks)
        tasks.push_back(stored.ConvertToTaskData());
    return tasks;
}

std::vector<float>& PlayerManager::GuestSatisfactions() {
    // A reference to the record's own list, so what the caller writes is kept in the player's
    // record without a setter.
    return GetPlayerInstance().GuestSatisfactions;
}

std::int64_t PlayerManager::GetLastShopFyberAdTimestamp() {
    return GetPlayerInstance().LastShopFyberAdTimestamp;
}

void PlayerManager::SetLastShopFyberAdTimestamp(std::int64_t time) {
    GetPlayerInstance().LastShopFyberAdTimestamp = time;
}

} // namespace Quillmere
