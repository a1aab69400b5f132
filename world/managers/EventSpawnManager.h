#pragma once
// The two timed world events: every so often a debris pickup grows in a free debris slot of the tree,
// carrying one unit of an item whose market value fits a budget that grows with the player's level;
// and every so often an idle amenity gets dirty, to be cleaned through the cleaning minigame. Nothing
// of either is saved: every launch starts with empty slots and clean amenities.

#include <vector>

#include "core/services/TickableManager.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"

namespace Quillmere {

class AmenityEntity;
class AttentionMarkerManager;
class DataManager;
class DebrisSlotEntity;
class FurnitureEntity;
class FurnitureEntityManager;
class GameTreeManager;
class PlayerManager;
class PrioritizedStartManager;

class EventSpawnManager : public TickableManager {
public:
    static constexpr bool ONE_AT_A_TIME = true; // one pending pickup and one dirty amenity at a time
    static constexpr float bonusValueMulti = 2.0f;

    // Injected: registers for the last group of the ordered start (the tree stands by then).
    void Initialise(PlayerManager& playerManager, DataManager& dataManager,
                    PrioritizedStartManager& startManager, GameTreeManager& gameTreeManager,
                    FurnitureEntityManager& furnitureManager, AttentionMarkerManager& attentionMarkerManager);

    // Reads the periods and budget, empties the tree's debris slots, then switches ticking on.
    Engine::Routine DoPrioritizedStart() override;

    // The two spawns; each logs why it spawned nothing.
    void EnableRandomDebris();
    void EnableCleaningMinigame();

    // The debris slots' components, in the tree's order.
    std::vector<DebrisSlotEntity*> GetDebrisSlots() const;
    // Some amenity is dirty and not yet cleaned.
    bool MinigameReady() const { return _minigameCount > 0; }

    void HandleOnAmenityCleaned(AmenityEntity& amenity);

    Engine::Event<> OnCleaningMinigameReady; // an amenity was just marked dirty

protected:
    void DoTick() override;

private:
    void HandleOnFurnitureRemoving(FurnitureEntity& piece);
    void LowerMinigameCount();

    PlayerManager* _playerManager = nullptr;
    DataManager* _dataManager = nullptr;
    GameTreeManager* _gameTreeManager = nullptr;
    FurnitureEntityManager* _furnitureManager = nullptr;
    AttentionMarkerManager* _attentionMarkerManager = nullptr;

    float timeBetweenSpawns = 0.0f;      // debris period, seconds
    float valueMulti = 0.0f;             // budget per player level
    float bonusChance = 0.0f;            // 0..1
    float cleaningMiniGameSpawn = 10.0f; // cleaning period, seconds
    float timePassed = 0.0f;
    std::vector<Engine::Handle<DebrisSlotEntity>> _debris; // the tree's debris slots, in child order
    float cleaningTimePassed = 0.0f;
    int _minigameCount = 0; // dirty amenities not yet cleaned
    Engine::Subscription _cleaned;
    Engine::Subscription _removing;
};

} // namespace Quillmere
