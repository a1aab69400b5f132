/*
 * Turns ids and saved records into live entities by choosing the factory that fits the definition.
 * New things go through the Create methods and saved ones through the Deserialise methods; both
 * make the same choice, so a saved entity comes back as the type it was created as. InitialiseMain
 * must run first, as everything else uses the pointers it stores. Nothing is registered here:
 * callers such as FurnitureEntityManager list the result and have to check it for null. A picked
 * AR anchor is also handled here and passed on to GameTreeManager.
 */
#include "world/managers/ObjectCreationManager.h"

#include "core/content/AssetManager.h"
#include "core/data/DataManager.h"
#include "core/ports/IARController.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "engine/base/Log.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/GameTreeEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/TreeSlotManager.h"

namespace Quillmere {

// Only addresses are stored, so the factories and managers must outlive this object.
void ObjectCreationManager::InitialiseMain(
    IARController& arController, TreeSlotManager& treeSlotManager, DataManager& dataManager,
    GameTreeManager& gameTreeManager, LoveBirdEntity::Factory& loveBirdFactory,
    KingfisherBirdEntity::Factory& kingfisherBirdFactory,
    KingfisherLongTailBirdEntity::Factory& kingfisherLongTailBirdFactory,
    PerchingBirdEntity::Factory& perchingBirdFactory, FurnitureEntity::Factory& furnitureFactory,
    PlantEntity::Factory& plantEntityFactory, RoutineEntity::Factory& routineEntityFactory,
    AmenityEntity::Factory& amenityFactory, AdEntity::Factory& adFactory,
    AttentionMarker::Factory& attentionMarkerFactory, RadialMenu::Factory& radialMenuFactory) {
    _radialMenuFactory = &radialMenuFactory;
    _treeSlotManager = &treeSlotManager;
    _dataManager = &dataManager;
    _gameTreeManager = &gameTreeManager;
    _loveBirdFactory = &loveBirdFactory;
    _kingfisherBirdFactory = &kingfisherBirdFactory;
    _kingfisherLongTailBirdFactory = &kingfisherLongTailBirdFactory;
    _perchingbirdFactory = &perchingBirdFactory;
    _furnitureFactory = &furnitureFactory;
    _plantFactory = &plantEntityFactory;
    _routineEntityFactory = &routineEntityFactory;
    _amenityFactory = &amenityFactory;
    _adFactory = &adFactory;
    _attentionMarkerFactory = &attentionMarkerFactory;
    // The handler captures this object and its token is not kept, so the manager has to live as
    // long as the controller can raise the event. Call this once: a second subscription would
    // build the tree twice for one picked anchor.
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
    // Nests are plain furniture and everything else is an amenity. Both return as FurnitureEntity,
    // and AddFurniture tells them apart again with a cast to hook up the cleaning event.
    if (data->isNest) return _furnitureFactory->Create(furnitureID, slot);
    return _amenityFactory->Create(furnitureID, slot);
}

FurnitureEntity*
ObjectCreationManager::DeserialiseFurniture(const std::shared_ptr<FurnitureInstance>& instance) {
    const FurnitureData* data = _dataManager->GetFurnitureDataByID(instance->DataID);
    TreeSlotEntity* slot = _treeSlotManager->GetTreeSlotEntityByID(instance->treeSlotDataID);
    // Both lookups are done before the test so that the warning can name what is absent. If both
    // are, it names the definition.
    if (!data || !slot) {
        Engine::Log::Warning("Saved furniture " + instance->InstanceID + " (" + instance->DataID + " in " +
                             instance->treeSlotDataID + ") has no " + (data ? "slot" : "definition") +
                             ": skipped, its record kept");
        // The record is not touched, so the piece can be rebuilt at a later start once its slot
        // and definition are found again.
        return nullptr;
    }
    if (data->isNest) return _furnitureFactory->Deserialise(instance, *slot);
    return _amenityFactory->Deserialise(instance, *slot);
}

// The four methods for single species do not check that the bird's DataID fits; CreateBirdEntity
// makes that choice. The record is taken by value and moved on, so the caller's own pointer stays
// usable unless it was moved in.
PerchingBirdEntity*
ObjectCreationManager::CreatePerchingBirdEntity(std::shared_ptr<BirdInstance> birdInstance,
                                                FurnitureEntity& nest) {
    return _perchingbirdFactory->Create(std::move(birdInstance), nest);
}

LoveBirdEntity* ObjectCreationManager::CreateLoveBirdEntity(std::shared_ptr<BirdInstance> birdInstance,
                                                            FurnitureEntity& nest) {
    return _loveBirdFactory->Create(std::move(birdInstance), nest);
}

KingfisherBirdEntity*
ObjectCreationManager::CreateKingfisherBirdEntity(std::shared_ptr<BirdInstance> birdInstance,
                                                  FurnitureEntity& nest) {
    return _kingfisherBirdFactory->Create(std::move(birdInstance), nest);
}

KingfisherLongTailBirdEntity*
ObjectCreationManager::CreateKingfisherLongTailBirdEntity(std::shared_ptr<BirdInstance> birdInstance,
                                                          FurnitureEntity& nest) {
    return _kingfisherLongTailBirdFactory->Create(std::move(birdInstance), nest);
}

// The choice rests on the Model text of the bird's definition, matched exactly and with case:
// "KingfisherShortTail" gives Kingfisher, while a model not named here gives Love. A new model
// needs a test here, a Species value and a case in both switches below.
ObjectCreationManager::Species ObjectCreationManager::SpeciesOf(const BirdInstance& birdInstance) const {
    const BirdData* species = _dataManager->GetBirdDataByID(birdInstance.DataID);
    const std::string model = species ? species->Model : "";
    if (model == "PerchingBird") return Species::Perching;
    if (model == "KingfisherLongTail") return Species::KingfisherLongTail;
    if (model == "KingfisherShortTail") return Species::Kingfisher;
    return Species::Love;
}

BirdEntity* ObjectCreationManager::CreateBirdEntity(std::shared_ptr<BirdInstance> birdInstance,
                                                    FurnitureEntity& nest) {
    // The species is read before any case moves the record away, and only one case runs, so it is
    // moved once. The record must not be null, as it is dereferenced here.
    switch (SpeciesOf(*birdInstance)) {
    case Species::Perching:
        return CreatePerchingBirdEntity(std::move(birdInstance), nest);
    case Species::KingfisherLongTail:
        return CreateKingfisherLongTailBirdEntity(std::move(birdInstance), nest);
    case Species::Kingfisher:
        return CreateKingfisherBirdEntity(std::move(birdInstance), nest);
    // Love leaves the switch for the return below, so every path returns a bird. With no default
    // case, a compiler can warn when a new Species value is not handled.
    case Species::Love:
        break;
    }
    return CreateLoveBirdEntity(std::move(birdInstance), nest);
}

// Takes no nest, unlike CreateBirdEntity: the factories get only the saved record. The cases must
// match those of CreateBirdEntity, or a bird would come back as another type after loading.
BirdEntity* ObjectCreationManager::DeserialiseBird(std::shared_ptr<BirdInstance> birdInstance) {
    switch (SpeciesOf(*birdInstance)) {
    case Species::Perching:
        return _perchingbirdFactory->Deserialise(std::move(birdInstance));
    case Species::KingfisherLongTail:
        return _kingfisherLongTailBirdFactory->Deserialise(std::move(birdInstance));
    case Species::Kingfisher:
        return _kingfisherBirdFactory->Deserialise(std::move(birdInstance));
    case Species::Love:
        break;
    }
    return _loveBirdFactory->Deserialise(std::move(birdInstance));
}

PlantEntity* ObjectCreationManager::CreatePlantEntity(const std::string& seedID, TreeSlotEntity& slot) {
    // Checked before the factory is called, so an unknown seed leaves the slot untouched and the
    // caller gets null.
    if (!_dataManager->GetSeedDataByID(seedID)) {
        Engine::Log::Warning("No seed definition " + seedID + ": nothing planted");
        return nullptr;
    }
    return _plantFactory->Create(seedID, slot);
}

PlantEntity* ObjectCreationManager::DeserialisePlant(const std::shared_ptr<PlantInstance>& instance) {
    const SeedData* seed = _dataManager->GetSeedDataByID(instance->DataID);
    TreeSlotEntity* slot = _treeSlotManager->GetTreeSlotEntityByID(instance->TreeSlotID);
    // Follows the same rule as furniture: both the seed and the slot are needed, and if both are
    // absent the warning names the seed definition.
    if (!seed || !slot) {
        Engine::Log::Warning("Saved plant " + instance->InstanceID + " (" + instance->DataID + " in " +
                             instance->TreeSlotID + ") has no " + (seed ? "bed" : "seed definition") +
                             ": skipped, its record kept");
        return nullptr;
    }
    return _plantFactory->Deserialise(instance, *slot);
}

// The AR counterpart of LaunchStartTree. It goes straight to CreateTree, so picking another anchor
// replaces the standing tree, where LaunchStartTree would save and load the scene again.
void ObjectCreationManager::HandleOnAttachPointSelected(Engine::Transform& anchor) {
    Engine::Log::Info("Creating tree at " + GameTreeManager::PositionText(anchor.GetPosition()));
    GameTreeEntity* tree = _gameTreeManager->CreateTree(anchor.GetSceneObject());
    // Parented to the anchor so that the tree follows it when it moves.
    if (tree) tree->GetSceneObject().SetParent(&anchor.GetSceneObject(), true);
}

} // namespace Quillmere
