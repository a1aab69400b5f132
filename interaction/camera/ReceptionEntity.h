#pragma once
// A tap target that zooms the camera onto its own object and lets the tap go on to the next hit. No
// object of the game carries it; a scene or template object may, with a NonARFocusObject.

#include "engine/scene/Component.h"
#include "world/entities/IInteractable.h"

namespace Quillmere {

class AudioManager;
class NonARCameraManager;

class ReceptionEntity : public Engine::Component, public IInteractable {
public:
    // Injected.
    void Initialise(NonARCameraManager& cameraManager, AudioManager& audioManager);

    // Logs "Clickyboi", plays "UI/Close_Radial", targets its own object; always false.
    bool Interact() override;

private:
    NonARCameraManager* _cameraManager = nullptr;
    AudioManager* _audioManager = nullptr;
};

} // namespace Quillmere
