/*
 * Creates amenities from a furniture id or a saved record and answers taps on them. Both factory
 * methods end in Deserialise, which attaches the record and then lets the furniture base set up
 * model and slot. Interact checks dirt first, then guests, then the empty slot's menu, and
 * consumes the tap on each path. The cleaning reward arrives later through the minigame's
 * callback, apart from the moment the amenity is marked clean.
 */
#include "world/entities/AmenityEntity.h"

#include <cmath>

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
#include "ui/effects/EffectsManager.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/WorldManager.h"
#include "world/minigames/MinigameManager.h"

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
    // The record must be attached first: ConfigureSlotInfo writes the charge total into it.
    amenity->Instance = std::move(instance);
    amenity->ConfigureSlotInfo(slot);
    return amenity;
}

void AmenityEntity::Initialize(DataManager& dataManager, WorldManager& worldManager,
                               RadialMenuManager& radialMenuManager,
                               AttentionMarkerManager& attentionMarkerManager, PlayerManager& playerManager,
                               Engine::Optional<AudioManager> audioManager, MinigameManager& miniGameManager,
                               EffectsManager& effectsManager) {
    FurnitureEntity::Initialize(dataManager, worldManager, radialMenuManager, attentionMarkerManager,
                                playerManager, audioManager);
    _miniGameManager = &miniGameManager;
    _effectsManager = &effectsManager;
}

bool AmenityEntity::Interact() {
    if (NeedsCleaning) {
        // The minigame outlasts this call, so its callback holds a handle and pays nothing if the
        // amenity has gone by then. When Show returns false, the marker and the dirt stay for a
        // later tap.
        if (!_miniGameManager->Show(MinigameType::Cleaning, [amenity = Engine::Handle<AmenityEntity>(this)] {
                if (amenity) amenity->PayCleaningReward();
            }))
            return true;
        _attentionMarkerManager->DestroyAttentionMarker(GetSceneObject());
        // Cleared before OnCleaned is raised, so listeners already see a clean amenity.
        NeedsCleaning = false;
        OnCleaned.Raise(*this);
        return true;
    }
    if (!IsEmpty()) {
        _radialMenuManager->CreateOrSkipBirdSelectionMenu(*this);
        return true; // the selection answers the tap; the bird behind must not take it too
    }
    if (TreeSlot) _radialMenuManager->CreateAmenityRadialMenu(*TreeSlot);
    return true;
}

void AmenityEntity::PayCleaningReward() {
    // Fractions of a level do not count: at level 3.7 with 10 per level, the reward is 30.
    const auto level = static_cast<std::int32_t>(std::floor(_playerManager->GetPlayerLevel()));
    const QuantityTuple reward("_BC", _dataManager->GetMiscData().MinigameBCPerLevel * level);
    _playerManager->AddItem(reward);
    _effectsManager->CreateItemEffect(GetSceneObject(), reward, 0.05f);
}

} // namespace Quillmere
