/*
 * Answers a tap with a sound and a camera move to the tapped object. Interact uses both managers
 * unchecked, so Initialise must have run before the first tap.
 */
#include "interaction/camera/ReceptionEntity.h"

#include "core/services/AudioManager.h"
#include "engine/base/Log.h"
#include "interaction/camera/NonARCameraManager.h"

namespace Quillmere {

void ReceptionEntity::Initialise(NonARCameraManager& cameraManager, AudioManager& audioManager) {
    _cameraManager = &cameraManager;
    _audioManager = &audioManager;
}

bool ReceptionEntity::Interact() {
    Engine::Log::Info("Clickyboi");
    _audioManager->PlayAudioClipOneShot("UI/Close_Radial", AudioGlobalClipTypes::SFX);
    _cameraManager->SetCameraTarget(&GetSceneObject(), false, true);
    return false;
}

} // namespace Quillmere
