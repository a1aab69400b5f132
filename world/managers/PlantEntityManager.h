#pragma once
// The live plants of the tree: brought back from the save at start, planted on request, dropped with
// their records when they are destroyed, and their events relayed to listeners that do not follow each
// plant.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/QuantityTuple.h"
#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "engine/di/Optional.h"

namespace Quillmere {

class AudioManager;
class DataManager;
class IDestroyable;
class ObjectCreationManager;
class PlantEntity;
class PrioritizedStartManager;
class TreeSlotEntity;
class WorldManager;

class PlantEntityManager : public IStartable {
public:
    // Injected: registers for the ordered start after the tree slots are paired.
    void Initialise(ObjectCreationManager& objectCreationManager, DataManager& dataManager,
                    WorldManager& worldManager, PrioritizedStartManager& startManager,
                    Engine::Optional<AudioManager> audioManager);

    // Brings back every saved plant in record order. A plant whose five harvests were all collected is
    // left out and its record dropped once the walk is over; a record whose bed or seed is missing is
    // skipped with a warning and kept.
    Engine::Routine DoPrioritizedStart() override;

    // Plants the seed in the bed and plays the growing sound; none, with a warning, for an unknown seed.
    PlantEntity* CreatePlantInWorldFromSeedID(const std::string& seedID, TreeSlotEntity& treeSlot);
    void AddPlant(PlantEntity& plant);
    // Unregisters the plant and drops its record from the world.
    void RemovePlant(PlantEntity& plant);

    const std::vector<PlantEntity*>& GetPlants() const { return _plants; }
    // The plants, in registration order, whose seed yields the item with each harvest or as the last
    // harvest's bonus.
    std::vector<PlantEntity*> GetAllPlantsThatProduceItem(std::string_view itemID) const;

    Engine::Event<PlantEntity&> OnPlantCreated;
    Engine::Event<PlantEntity&> OnPlantBeginCooldown;
    Engine::Event<PlantEntity&> OnPlantEndCooldown;
    Engine::Event<PlantEntity&> OnPlantRemoving;
    Engine::Event<PlantEntity&, const std::vector<QuantityTuple>&> OnPlantHarvest;
    Engine::Event<PlantEntity&> OnPlantChargeAccumulated;

private:
    void HandleOnDestroying(IDestroyable& destroyed);

    ObjectCreationManager* _objectCreationManager = nullptr;
    DataManager* _dataManager = nullptr;
    WorldManager* _worldManager = nullptr;
    AudioManager* _audioManager = nullptr;
    std::vector<PlantEntity*> _plants; // registration order
    struct Registered {
        PlantEntity* plant;
        std::vector<Engine::Subscription> relays;
    };
    std::vector<Registered> _subscriptions;
};

} // namespace Quillmere
