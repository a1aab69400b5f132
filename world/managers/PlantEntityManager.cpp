/*
 * Keeps the list of live plants in step with the plant records held by the world manager, and
 * passes the plants' own events on to listeners of the whole tree. Saved and newly planted ones
 * both go through AddPlant, which stores the record, lists the plant, hooks up its events and
 * announces it. The destruction event of a plant leads to RemovePlant, which takes those steps
 * back. Initialise has to run before anything else, as the other methods use the managers it
 * stores.
 */
#include "world/managers/PlantEntityManager.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "core/services/AudioManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "world/entities/PlantEntity.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void PlantEntityManager::Initialise(ObjectCreationManager& objectCreationManager, DataManager& dataManager,
                                    WorldManager& worldManager, PrioritizedStartManager& startManager,
                                    Engine::Optional<AudioManager> audioManager) {
    _objectCreationManager = &objectCreationManager;
    _dataManager = &dataManager;
    _worldManager = &worldManager;
    _audioManager = audioManager.Get();
    startManager.RegisterForInitWithPriority(*this, StartOrder::PlantEntityManager);
}

Engine::Routine PlantEntityManager::DoPrioritizedStart() {
    const auto records = _worldManager->GetPlantInstances(); // registering re-adds to the live list
    std::vector<std::shared_ptr<PlantInstance>> finished;
    for (const auto& record : records) {
        // Null has more than one cause, so the harvest count decides: a record that has reached
        // NUM_DECOR_HARVESTS is finished and gathered for removal, while one with fewer stays in
        // the world.
        if (PlantEntity* plant = _objectCreationManager->DeserialisePlant(record)) {
            AddPlant(*plant);
        } else if (record->NumHarvestsCompleted >= PlantEntity::NUM_DECOR_HARVESTS) {
            finished.push_back(record);
        }
    }
    for (const auto& record : finished)
        _worldManager->RemovePlantInstance(record);
    return {};
}

PlantEntity* PlantEntityManager::CreatePlantInWorldFromSeedID(const std::string& seedID,
                                                              TreeSlotEntity& treeSlot) {
    PlantEntity* plant = _objectCreationManager->CreatePlantEntity(seedID, treeSlot);
    if (!plant) return nullptr;
    AddPlant(*plant);
    if (_audioManager) _audioManager->PlayAudioClipOneShot("SFX/Plant_Grow", AudioGlobalClipTypes::SFX);
    return plant;
}

void PlantEntityManager::AddPlant(PlantEntity& plant) {
    _worldManager->AddPlantInstance(plant.Instance);
    _plants.push_back(&plant);
    Registered entry{&plant, {}};
    // The relays are kept beside the plant they belong to, so that erasing this one entry in
    // RemovePlant ends them together.
    entry.relays.push_back(
        plant.OnBeginCooldown.SubscribeScoped([this](PlantEntity& p) { OnPlantBeginCooldown.Raise(p); }));
    entry.relays.push_back(plant.OnHarvest.SubscribeScoped(
        [this](PlantEntity& p, const std::vector<QuantityTuple>& paid) { OnPlantHarvest.Raise(p, paid); }));
    entry.relays.push_back(plant.OnDestroying.SubscribeScoped(
        [this](IDestroyable& destroyed) { HandleOnDestroying(destroyed); }));
    entry.relays.push_back(
        plant.OnEndCooldown.SubscribeScoped([this](PlantEntity& p) { OnPlantEndCooldown.Raise(p); }));
    entry.relays.push_back(plant.OnChargeAccumulated.SubscribeScoped(
        [this](PlantEntity& p) { OnPlantChargeAccumulated.Raise(p); }));
    // Stored before the announcement, so a handler that removes the new plant at once finds it
    // fully registered.
    _subscriptions.push_back(std::move(entry));
    OnPlantCreated.Raise(plant);
}

void PlantEntityManager::HandleOnDestroying(IDestroyable& destroyed) {
    // The event hands over only the IDestroyable base, while the lists are keyed by the plant's
    // own address.
    if (auto* plant = dynamic_cast<PlantEntity*>(&destroyed)) RemovePlant(*plant);
}

void PlantEntityManager::RemovePlant(PlantEntity& plant) {
    std::erase_if(_subscriptions, [&](const Registered& r) { return r.plant == &plant; });
    _worldManager->RemovePlantInstance(plant.Instance);
    std::erase(_plants, &plant);
    // Raised last: a listener that asks GetPlants no longer finds this plant there.
    OnPlantRemoving.Raise(plant);
}

std::vector<PlantEntity*> PlantEntityManager::GetAllPlantsThatProduceItem(std::string_view itemID) const {
    const std::vector<const SeedData*> seeds = _dataManager->GetSeedsThatProduceItem(itemID);
    std::vector<PlantEntity*> producing;
    for (PlantEntity* plant : _plants) {
        // Plants are matched by seed id, and the walk over _plants keeps registration order and
        // lists a plant once.
        const std::string seedID = plant->DataID();
        if (std::any_of(seeds.begin(), seeds.end(), [&](const SeedData* seed) { return seed->id == seedID; }))
            producing.push_back(plant);
    }
    return producing;
}

} // namespace Quillmere
