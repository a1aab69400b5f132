#include "world/managers/ObjectCreationManager.h"

#include "core/data/DataManager.h"
#include "core/ports/IARController.h"
#include "engine/base/Log.h"
#include "world/entities/GameTreeEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/TreeSlotManager.h"

namespace Quillmere {

void ObjectCreationManager::InitialiseMain(
    IARController& arController, TreeSlotManager& treeSlotManager, DataManager& dataManager,
    GameTreeManager& gameTreeManager, FurnitureEntity::Factory& furnitureFactory,
    PlantEntity::Factory& plantEntityFactory, RoutineEntity::Factory& routineEntityFactory,
    AmenityEntity::Factory& amenityFactory, AdEntity::Factory& adFactory,
    AttentionMarker::Factory& attentionMarkerFactory, RadialMenu::Factory& radialMenuFactory) {
    _radialMenuFactory = &radialMenuFactory;
    _treeSlotManager = &treeSlotManager;
    _dataManager = &dataManager;
    _gameTreeManager = &gameTreeManager;
    _furnitureFactory = &furnitureFactory;
    _plantFactory = &plantEntityFactory;
    _routineEntityFactory = &routineEntityFactory;
    _amenityFactory = &amenityFactory;
    _adFactory = &adFactory;
    _attentionMarkerFactory = &attentionMarkerFactory;
    arController.OnAttachPointSelected.Subscribe(
        [this](Engine::Transform& anchor) { HandleOnAttachPointSelected(anchor); });
}

FurnitureEntity* ObjectCreationManager::CreateFurnitureEntity(const std::string& furnitureID,
                                                              TreeSlotEntity& slot) {
    const FurnitureData* data = _dataManager->GetFurnitureDataByID(furnitureID);
    if (!data) {
        Engine::Log::Warning("No furniture definition " + furnitureID + ": nothing placed");
        return nullptr;
    }
    if (data->isNest) return _furnitureFactory->Create(furnitureID, slot);
    return _amenityFactory->Create(furnitureID, slot);
}

FurnitureEntity*
ObjectCreationManager::DeserialiseFurniture(const std::shared_ptr<FurnitureInstance>& instance) {
    const FurnitureData* data = _dataManager->GetFurnitureDataByID(instance->DataID);
    TreeSlotEntity* slot = _treeSlotManager->GetTreeSlotEntityByID(instance->treeSlotDataID);
    if (!data || !slot) {
        Engine::Log::Warning("Saved furniture " + instance->InstanceID + " (" + instance->DataID + " in " +
                             instance->treeSlotDataID + ") has no " + (data ? "slot" : "definition") +
                             ": skipped, its record kept");
        return nullptr;
    }
    if (data->isNest) return _furnitureFactory->Deserialise(instance, *slot);
    return _amenityFactory->Deserialise(instance, *slot);
}

PlantEntity* ObjectCreationManager::CreatePlantEntity(const std::string& seedID, TreeSlotEntity& slot) {
    if (!_dataManager->GetSeedDataByID(seedID)) {
        Engine::Log::Warning("No seed definition " + seedID + ": nothing planted");
        return nullptr;
    }
    return _plantFactory->Create(seedID, slot);
}

PlantEntity* ObjectCreationManager::DeserialisePlant(const std::shared_ptr<PlantInstance>& instance) {
    const SeedData* seed = _dataManager->GetSeedDataByID(instance->DataID);
    TreeSlotEntity* slot = _treeSlotManager->GetTreeSlotEntityByID(instance->TreeSlotID);
    if (!seed || !slot) {
        Engine::Log::Warning("Saved plant " + instance->InstanceID + " (" + instance->DataID + " in " +
                             instance->TreeSlotID + ") has no " + (seed ? "bed" : "seed definition") +
                             ": skipped, its record kept");
        return nullptr;
    }
    return _plantFactory->Deserialise(instance, *slot);
}

void ObjectCreationManager::HandleOnAttachPointSelected(Engine::Transform& anchor) {
    Engine::Log::Info("Creating tree at " + GameTreeManager::PositionText(anchor.GetPosition()));
    GameTreeEntity* tree = _gameTreeManager->CreateTree(anchor.GetSceneObject());
    if (tree) tree->GetSceneObject().SetParent(&anchor.GetSceneObject(), true);
}

} // namespace Quillmere
