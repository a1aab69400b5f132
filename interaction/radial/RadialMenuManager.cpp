#include "interaction/radial/RadialMenuManager.h"

#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/FurnitureEntityManager.h"

namespace Quillmere {

void RadialMenuManager::Initialise(FurnitureEntityManager& furnitureEntityManager,
                                   PlayerManager& playerManager) {
    _furnitureEntityManager = &furnitureEntityManager;
    _playerManager = &playerManager;
}

void RadialMenuManager::HandleOnRemoveNest(FurnitureEntity& nest) {
    _furnitureEntityManager->RemoveFurnitureFromWorld(nest.InstanceID());
}

void RadialMenuManager::HandleOnRemoveAmenity(FurnitureEntity& amenity) {
    _playerManager->AddItem(amenity.DataID(), 1);
    _furnitureEntityManager->RemoveFurnitureFromWorld(amenity.InstanceID());
}

void RadialMenuManager::LogBuilder(const std::string& builder, const std::string& target) {
    Engine::Log::Info(builder + " " + target);
}

void RadialMenuManager::CreateOrSkipBirdAndFurnitureSelectionMenu(FurnitureEntity& furniture) {
    LogBuilder("CreateOrSkipBirdAndFurnitureSelectionMenu", furniture.GetSceneObject().GetName());
}

void RadialMenuManager::CreateBirdHappinessMenu(BirdEntity& bird, const QuantityTuple& happinessItem) {
    LogBuilder("CreateBirdHappinessMenu", bird.GetSceneObject().GetName() + " " + happinessItem.id);
}

void RadialMenuManager::CreateBirdSleepMenu(BirdEntity& bird, TreeSlotEntity* slot) {
    LogBuilder("CreateBirdSleepMenu", bird.GetSceneObject().GetName() + (slot ? " " + slot->TreeSlotID : ""));
}

void RadialMenuManager::CreateHurryRadialMenu(BirdEntity& bird) {
    LogBuilder("CreateHurryRadialMenu", bird.GetSceneObject().GetName());
}

void RadialMenuManager::CreateHurryRadialMenu(PlantEntity& plant) {
    LogBuilder("CreateHurryRadialMenu", plant.GetSceneObject().GetName());
}

void RadialMenuManager::CreateCloseMenu(BirdEntity& bird) {
    LogBuilder("CreateCloseMenu", bird.GetSceneObject().GetName());
}

void RadialMenuManager::CreateOrSkipBirdSelectionMenu(FurnitureEntity& furniture) {
    LogBuilder("CreateOrSkipBirdSelectionMenu", furniture.GetSceneObject().GetName());
}

void RadialMenuManager::CreateAmenityRadialMenu(TreeSlotEntity& slot) {
    LogBuilder("CreateAmenityRadialMenu", slot.GetSceneObject().GetName());
}

void RadialMenuManager::CreateNestRadialMenu(TreeSlotEntity& slot, bool) {
    LogBuilder("CreateNestRadialMenu", slot.GetSceneObject().GetName());
}

void RadialMenuManager::CreatePlantRadialMenu(TreeSlotEntity& slot) {
    LogBuilder("CreatePlantRadialMenu", slot.GetSceneObject().GetName());
}

void RadialMenuManager::CreateReceptionMenu(TreeSlotEntity& slot) {
    LogBuilder("CreateReceptionMenu", slot.GetSceneObject().GetName());
}

void RadialMenuManager::CreateUnlockRadialMenu(TreeSlotEntity& slot) {
    LogBuilder("CreateUnlockRadialMenu", slot.GetSceneObject().GetName());
}

} // namespace Quillmere
