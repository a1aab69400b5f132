#pragma once
// The one place through which the world's managers get new scene objects: it holds the entities'
// factories, picks the right one for a record, and builds the tree at the anchor the player picks in AR.

#include <memory>
#include <string>

#include "core/services/RoutineEntity.h"
#include "interaction/radial/RadialMenu.h"
#include "ui/effects/AttentionMarker.h"
#include "world/birds/KingfisherBirdEntity.h"
#include "world/birds/KingfisherLongTailBirdEntity.h"
#include "world/birds/LoveBirdEntity.h"
#include "world/birds/PerchingBirdEntity.h"
#include "world/entities/AdEntity.h"
#include "world/entities/AmenityEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/PlantEntity.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class DataManager;
class GameTreeManager;
class IARController;
class TreeSlotManager;

class ObjectCreationManager {
public:
    static auto InjectedMethod() { return &ObjectCreationManager::InitialiseMain; }

    // Injected: follows the AR controller's anchor choice.
    void InitialiseMain(IARController& arController, TreeSlotManager& treeSlotManager,
                        DataManager& dataManager, GameTreeManager& gameTreeManager,
                        LoveBirdEntity::Factory& loveBirdFactory,
                        KingfisherBirdEntity::Factory& kingfisherBirdFactory,
                        KingfisherLongTailBirdEntity::Factory& kingfisherLongTailBirdFactory,
                        PerchingBirdEntity::Factory& perchingBirdFactory,
                        FurnitureEntity::Factory& furnitureFactory, PlantEntity::Factory& plantEntityFactory,
                        RoutineEntity::Factory& routineEntityFactory, AmenityEntity::Factory& amenityFactory,
                        AdEntity::Factory& adFactory, AttentionMarker::Factory& attentionMarkerFactory,
                        RadialMenu::Factory& radialMenuFactory);

    // A guest of that species checked in to the nest.
    PerchingBirdEntity* CreatePerchingBirdEntity(std::shared_ptr<BirdInstance> birdInstance,
                                                 FurnitureEntity& nest);
    LoveBirdEntity* CreateLoveBirdEntity(std::shared_ptr<BirdInstance> birdInstance, FurnitureEntity& nest);
    KingfisherBirdEntity* CreateKingfisherBirdEntity(std::shared_ptr<BirdInstance> birdInstance,
                                                     FurnitureEntity& nest);
    KingfisherLongTailBirdEntity*
    CreateKingfisherLongTailBirdEntity(std::shared_ptr<BirdInstance> birdInstance, FurnitureEntity& nest);
    // A guest checked in, or a saved one seated again (none when it cannot be), with the species class
    // its definition's model names: any model other than the perching bird's and the two kingfishers' is
    // a love bird. The species must be defined.
    BirdEntity* CreateBirdEntity(std::shared_ptr<BirdInstance> birdInstance, FurnitureEntity& nest);
    BirdEntity* DeserialiseBird(std::shared_ptr<BirdInstance> birdInstance);

    // A nest or an amenity by the definition's isNest; none (with a warning) for an unknown id.
    FurnitureEntity* CreateFurnitureEntity(const std::string& furnitureID, TreeSlotEntity& slot);
    // Rebuilt in the slot its record names; none, with a warning, when the slot or the definition is
    // missing.
    FurnitureEntity* DeserialiseFurniture(const std::shared_ptr<FurnitureInstance>& instance);
    // A seed planted in the bed; none, with a warning, for an unknown seed.
    PlantEntity* CreatePlantEntity(const std::string& seedID, TreeSlotEntity& slot);
    // Rebuilt in the bed its record names; none when the plant's five harvests were all collected, and
    // none, with a warning, when the bed or the seed is missing.
    PlantEntity* DeserialisePlant(const std::shared_ptr<PlantInstance>& instance);
    RoutineEntity* CreateRoutineEntity() { return _routineEntityFactory->Create(); }
    // An advertising prop under `parent` (nothing in the game places one yet).
    AdEntity* CreateAdEntity(Engine::Transform& parent, const AdvertisingInstance& adInstance) {
        return _adFactory->Create(parent, adInstance);
    }

    // A marker from its template over `target`, on the canvas `parent`; markerColor may be none.
    AttentionMarker* CreateAttentionMarker(Engine::RectTransform& parent, Engine::Transform& target,
                                           std::shared_ptr<const Engine::Sprite> sprite,
                                           std::optional<Engine::Colour> markerColor, float markerAlpha) {
        return _attentionMarkerFactory->Create(parent, target, std::move(sprite), markerColor, markerAlpha);
    }

    // A radial menu with those buttons.
    RadialMenu* CreateRadialMenu(const std::string& id, std::vector<RadialMenuButtonData> buttons) {
        return _radialMenuFactory->CreateRadialMenu(id, std::move(buttons));
    }

    // Logs "Creating tree at (x, y, z)", builds the tree and parents it under the anchor in place.
    void HandleOnAttachPointSelected(Engine::Transform& anchor);

private:
    enum class Species { Perching, Love, Kingfisher, KingfisherLongTail };
    Species SpeciesOf(const BirdInstance& birdInstance) const;

    TreeSlotManager* _treeSlotManager = nullptr;
    DataManager* _dataManager = nullptr;
    GameTreeManager* _gameTreeManager = nullptr;
    LoveBirdEntity::Factory* _loveBirdFactory = nullptr;
    KingfisherBirdEntity::Factory* _kingfisherBirdFactory = nullptr;
    KingfisherLongTailBirdEntity::Factory* _kingfisherLongTailBirdFactory = nullptr;
    PerchingBirdEntity::Factory* _perchingbirdFactory = nullptr;
    FurnitureEntity::Factory* _furnitureFactory = nullptr;
    PlantEntity::Factory* _plantFactory = nullptr;
    RoutineEntity::Factory* _routineEntityFactory = nullptr;
    AmenityEntity::Factory* _amenityFactory = nullptr;
    AdEntity::Factory* _adFactory = nullptr;
    AttentionMarker::Factory* _attentionMarkerFactory = nullptr;
    RadialMenu::Factory* _radialMenuFactory = nullptr;
};

} // namespace Quillmere
