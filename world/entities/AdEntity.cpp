/*
 * Hangs an advertisement's object under a parent and destroys it once its duration has run out.
 */
#include "world/entities/AdEntity.h"

#include "core/services/TimeManager.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

AdEntity* AdEntity::Factory::Create(Engine::Transform& parent, const AdvertisingInstance& adInstance) {
    AdEntity* entity = Build();
    entity->Construct(parent, adInstance);
    return entity;
}

void AdEntity::Construct(Engine::Transform& parent, const AdvertisingInstance& adInstance) {
    _adInstance = adInstance;
    GetSceneObject().SetParent(&parent.GetSceneObject(), true);
}

void AdEntity::Update() {
    // Measured from the start time, not summed over frames, so an ad already past its duration
    // goes at its first update.
    if (TimeManager::SecondsSince(_adInstance.TimeStarted) >= _adInstance.Duration) Destroy();
}

} // namespace Quillmere
