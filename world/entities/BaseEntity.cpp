/*
 * Removes an entity in two steps, which subclasses such as furniture also run separately.
 */
#include "world/entities/BaseEntity.h"

#include "engine/scene/SceneObject.h"

namespace Quillmere {

void BaseEntity::Destroy() {
    RaiseOnDestroying();
    DestroySceneObject();
}

void BaseEntity::DestroySceneObject() {
    Engine::SceneObject::Destroy(&GetSceneObject());
}

} // namespace Quillmere
