/*
 * Turns the arrow on each update to look along the main camera's forward direction, keeping its
 * last rotation while there is no main camera.
 */
#include "tutorial/WorldHighlightArrow.h"

#include "engine/base/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Quillmere {

void WorldHighlightArrow::Update() {
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (!camera) return;
    GetTransform().SetRotation(Engine::Quaternion::LookRotation(camera->GetTransform().Forward()));
}

} // namespace Quillmere
