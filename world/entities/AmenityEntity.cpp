#include "world/entities/AmenityEntity.h"

#include "core/data/DataManager.h"
#include "core/services/AudioManager.h"
#include "core/services/ErrorHandlerManager.h"
#include "core/services/NotificationsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/startup/IWorldPersistence.h"
#include "economy/player/PlayerManager.h"
#include "interaction/ar/ARManager.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

AmenityEntity* AmenityEntity::Factory::Create(const std::string& furnitureID, TreeSlotEntity& slot) {
    auto instance = std::make_shared<FurnitureInstance>();
    instance->DataID = furnitureID;
    instance->treeSlotDataID = slot.Data() ? slot.Data()->id : "";
    return Deserialise(std::move(instance), slot);
}

AmenityEntity* AmenityEntity::Factory::Deserialise(std::shared_ptr<FurnitureInstance> instance,
                                                   TreeSlotEntity& slot) {
    AmenityEntity* amenity = Build();
    amenity->Instance = std::move(instance);
    amenity->ConfigureSlotInfo(slot);
    return amenity;
}

bool AmenityEntity::Interact() {
    if (!IsEmpty()) {
        _radialMenuManager->CreateOrSkipBirdSelectionMenu(*this);
        return true; // the selection answers the tap; the bird behind must not take it too
    }
    if (TreeSlot) _radialMenuManager->CreateAmenityRadialMenu(*TreeSlot);
    return true;
}

} // namespace Quillmere
