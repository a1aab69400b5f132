/*
 * Sets up the portrait stage in two steps: Awake finds the child objects, then Start creates the
 * texture and points the camera at it.
 */
#include "world/managers/BirdRenderTextureManager.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void BirdRenderTextureManager::Initialise(BirdEntityManager& birdManager, DataManager& dataManager) {
    _birdManager = &birdManager;
    _dataManager = &dataManager;
}

void BirdRenderTextureManager::Awake() {
    _birdCamera = GetSceneObject().FindChild(CameraPath);
    _birdOrigin = GetSceneObject().FindChild(OriginPath);
}

void BirdRenderTextureManager::Start() {
    // The texture is created before the camera is looked for, so GetBirdRenderTexture returns one
    // even when the camera is missing.
    _birdRenderTexture = std::make_shared<Engine::RenderTexture>(TextureSize, TextureSize, DepthBits);
    _birdRenderTexture->SetName("BirdRenderTexture");
    // This relies on Awake having run; a missing child and a child without a camera component both
    // end in the warning.
    Engine::Camera* camera = _birdCamera ? _birdCamera->GetComponent<Engine::Camera>() : nullptr;
    if (!camera) {
        Engine::Log::Warning("No camera on \"BirdCamera\" of " + GetSceneObject().GetName() +
                             ": the portrait texture stays blank");
        return;
    }
    camera->SetTargetTexture(_birdRenderTexture);
}

// Portraits of a chosen bird are not built; the stage keeps no subject.
void BirdRenderTextureManager::SetBird(const std::string&) {}

} // namespace Quillmere
