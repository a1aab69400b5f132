/*
 * Runs two independent timers from DoTick: one puts an affordable item into a free debris slot,
 * the other marks an idle amenity dirty. DoPrioritizedStart must come first, since it reads the
 * periods and collects the slots that the debris timer draws from. The dirty count goes up when an
 * amenity is marked and comes down when FurnitureEntityManager relays a cleaning or the removal of
 * a dirty piece. Both spawns check what is already pending before they pick anything, so an
 * expired timer often changes nothing.
 */
#include "world/managers/EventSpawnManager.h"

#include <algorithm>
#include <string>

#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "shared/extensions/ListExtensions.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "world/entities/AmenityEntity.h"
#include "world/entities/DebrisSlotEntity.h"
#include "world/entities/GameTreeEntity.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/GameTreeManager.h"

namespace Quillmere {

void EventSpawnManager::Initialise(PlayerManager& playerManager, DataManager& dataManager,
                                   PrioritizedStartManager& startManager, GameTreeManager& gameTreeManager,
                                   FurnitureEntityManager& furnitureManager,
                                   AttentionMarkerManager& attentionMarkerManager) {
    _playerManager = &playerManager;
    _dataManager = &dataManager;
    _gameTreeManager = &gameTreeManager;
    _furnitureManager = &furnitureManager;
    _attentionMarkerManager = &attentionMarkerManager;
    startManager.RegisterForInitWithPriority(*this, StartOrder::SoLast);
}

Engine::Routine EventSpawnManager::DoPrioritizedStart() {
    const MiscData& misc = _dataManager->GetMiscData();
    timeBetweenSpawns = misc.EventSpawnFrequency;
    valueMulti = misc.EventSpawnMulti;
    bonusChance = misc.EventSpawnBonusChance;
    cleaningMiniGameSpawn = misc.EventCleaningGameSpawnFrequency;
    _cleaned = _furnitureManager->OnAmenityCleaned.SubscribeScoped(
        [this](AmenityEntity& amenity) { HandleOnAmenityCleaned(amenity); });
    // Removal has to be watched as well: a dirty amenity that is taken away raises no cleaning,
    // and the count would stay above zero.
    _removing = _furnitureManager->OnFurnitureRemoving.SubscribeScoped(
        [this](FurnitureEntity& piece) { HandleOnFurnitureRemoving(piece); });
    // Cleared first so that a repeated start does not list the same slots twice.
    _debris.clear();
    GameTreeEntity* tree = _gameTreeManager->Tree();
    // Without a tree or its slot group this stays null, the loop is skipped, and every debris
    // spawn later ends at the empty list of free slots.
    Engine::SceneObject* slots =
        tree ? tree->GetSceneObject().FindChild(GameTreeEntity::DebrisSlotsPath) : nullptr;
    for (std::size_t i = 0; slots && i < slots->GetChildCount(); ++i) {
        if (auto* slot = slots->GetChild(i)->GetComponent<DebrisSlotEntity>()) {
            _debris.emplace_back(slot);
            slot->DisableEntity(true);
        }
    }
    Engine::Log::Info("EventSpawnManager initialised");
    // Ticking comes last because the debris period is 0 until it is read above, and with a period
    // of 0 each tick would spawn.
    return TickableManager::DoPrioritizedStart();
}

std::vector<DebrisSlotEntity*> EventSpawnManager::GetDebrisSlots() const {
    std::vector<DebrisSlotEntity*> slots;
    for (const auto& slot : _debris) {
        if (slot) slots.push_back(slot.Get());
    }
    return slots;
}

void EventSpawnManager::DoTick() {
    const float dt = Engine::Time::deltaTime();
    timePassed += dt;
    // The timer restarts from 0 and drops the overshoot: with a period of 10, a tick from 9.9 to
    // 10.2 fires once and the next period starts at 0, not 0.2. It restarts even if nothing could
    // be spawned, so the next try is a whole period away.
    if (timePassed >= timeBetweenSpawns) {
        timePassed = 0.0f;
        EnableRandomDebris();
    }
    if (GameConstants::ENABLE_CLEANING_MINIGAME) {
        cleaningTimePassed += dt;
        if (cleaningTimePassed > cleaningMiniGameSpawn) {
            cleaningTimePassed = 0.0f;
            EnableCleaningMinigame();
        }
    }
}

void EventSpawnManager::EnableRandomDebris() {
    bool debrisInWorld = false;
    std::vector<DebrisSlotEntity*> freeSlots;
    for (DebrisSlotEntity* slot : GetDebrisSlots()) {
        // A pickup still growing in is in the world already, so the slot is not free.
        if (slot->HoldsDebris())
            debrisInWorld = true;
        else
            freeSlots.push_back(slot);
    }
    if (debrisInWorld && ONE_AT_A_TIME) {
        Engine::Log::Info("Debris already in world, and limited to 1");
        return;
    }
    if (freeSlots.empty()) {
        Engine::Log::Info("No valid debris slots left");
        return;
    }
    DebrisSlotEntity* slot = Tarnwick::Extensions::ListExtensions::RandomItem(freeSlots);

    const float level = _playerManager->GetPlayerLevel();
    // With a multiplier of 25, level 4 gives a budget of 100, or 200 with the bonus, so an item
    // worth 150 can appear only on a bonus roll. A bonus chance of 0 never doubles, as no draw
    // lies below 0.
    float budget = level * valueMulti;
    if (Engine::Random::Range(0.0f, 1.0f) < bonusChance) budget *= bonusValueMulti;
    std::vector<std::string> candidates;
    // Both limits are inclusive: an item unlocked at the player's level and worth exactly the
    // budget qualifies.
    auto consider = [&](const MarketShopData& item) {
        if (level >= item.levelUnlocked && budget >= static_cast<float>(item.value))
            candidates.push_back(item.id);
    };
    for (const CraftingItemData* item : _dataManager->GetNonFoodCraftingItems())
        consider(*item);
    for (const SeedData& seed : _dataManager->GetSeedData())
        consider(seed);
    if (candidates.empty()) {
        Engine::Log::Info("No valid items to turn into debris");
        return;
    }
    const std::string id = Tarnwick::Extensions::ListExtensions::RandomItem(candidates);
    slot->EnableEntity(QuantityTuple(id, 1), false);
    Engine::Log::Info("Debris spawned: " + id);
}

void EventSpawnManager::EnableCleaningMinigame() {
    const std::vector<FurnitureEntity*>& furniture = _furnitureManager->GetFurniture();
    // Every amenity counts here, a visited one too: a dirty amenity with a guest still holds the turn.
    if (ONE_AT_A_TIME && std::any_of(furniture.begin(), furniture.end(), [](const FurnitureEntity* piece) {
            return !piece->IsNest() && piece->NeedsCleaning;
        }))
        return;
    std::vector<FurnitureEntity*> candidates;
    for (FurnitureEntity* piece : furniture) {
        // The check above has already ruled out dirty amenities, so a piece picked here is counted
        // once.
        if (!piece->IsNest() && piece->IsEmpty()) candidates.push_back(piece);
    }
    if (candidates.empty()) return;
    FurnitureEntity* amenity = Tarnwick::Extensions::ListExtensions::RandomItem(candidates);
    amenity->NeedsCleaning = true;
    _attentionMarkerManager->CreateAttentionMarker(amenity->GetSceneObject(), AttentionMarkerType::CleanNest);
    // Counted before the event so that a listener asking MinigameReady() gets true.
    ++_minigameCount;
    OnCleaningMinigameReady.Raise();
}

void EventSpawnManager::HandleOnAmenityCleaned(AmenityEntity&) {
    LowerMinigameCount();
}

void EventSpawnManager::HandleOnFurnitureRemoving(FurnitureEntity& piece) {
    // A dirty amenity taken away can no longer be cleaned.
    if (!piece.IsNest() && piece.NeedsCleaning) LowerMinigameCount();
}

void EventSpawnManager::LowerMinigameCount() {
    // Held at 0 because a cleaning may arrive for an amenity that was never counted. At -1 the
    // next dirty amenity would only bring the count to 0, and MinigameReady() would stay false.
    _minigameCount = std::max(0, _minigameCount - 1);
}

} // namespace Quillmere
