#pragma once
// The camera side of the AR mode: creates the AR world controller, makes its "AR Camera" the main
// camera in place of the orbit rig's, puts photo mode's camera under it, and once the player has
// anchored the tree runs the ordered start and slides the HUD in.

#include <string>

#include "core/ports/IARController.h"
#include "interaction/ar/ARTrackingWorldController.h"
#include "world/entities/PhotoCameraBehaviour.h"

namespace Quillmere {

class PrioritizedStartManager;
class UIManager;

class ARTrackingController : public IARController {
public:
    // Injected.
    void Initialise(ARTrackingWorldController::Factory& arWorldControllerFactory,
                    PrioritizedStartManager& startManager, UIManager& uiManager,
                    PhotoCameraBehaviour::Factory& photoCameraFactory);

    Engine::Camera* GenerateARController(Engine::Camera* mainCamera) override;
    PhotoCameraBehaviour* PhotoCamera() const override { return _photoCamera; }
    std::string ControllerTypeName() const override { return "ARTrackingController"; }

    // The world controller's anchor: announced, then the ordered start and the HUD.
    void HandleOnAttachPointSelected(Engine::Transform& anchor);
    void ShowAndroidToastMessage(const std::string& message);
    void DoQuit();

    ARTrackingWorldController* WorldController = nullptr;

private:
    ARTrackingWorldController::Factory* _arWorldControllerFactory = nullptr;
    PrioritizedStartManager* _startManager = nullptr;
    UIManager* _uiManager = nullptr;
    PhotoCameraBehaviour::Factory* _photoCameraFactory = nullptr;
    PhotoCameraBehaviour* _photoCamera = nullptr;
};

} // namespace Quillmere
