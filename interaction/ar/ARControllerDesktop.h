#pragma once
// The camera side of the non-AR mode: builds the virtual-floor world controller, registers the scene's
// main camera (none headless) with it, clears that camera to the skybox and puts the photo camera
// under it.

#include <string>

#include "core/ports/IARController.h"
#include "engine/di/Optional.h"
#include "world/entities/DesktopWorldController.h"
#include "world/entities/PhotoCameraBehaviour.h"

namespace Quillmere {

class ARControllerDesktop : public IARController {
public:
    // Injected; the factories are optional so that the controller stands without the desktop installer's
    // world-controller binding or the main scene's photo camera.
    void Initialise(Engine::Optional<DesktopWorldController::Factory> worldControllerFactory,
                    Engine::Optional<PhotoCameraBehaviour::Factory> photoCameraFactory);

    Engine::Camera* GenerateARController(Engine::Camera* mainCamera) override;
    PhotoCameraBehaviour* PhotoCamera() const override { return _photoCamera; }
    std::string ControllerTypeName() const override { return "ARControllerDesktop"; }
    Engine::Camera* GetCamera() const { return _camera; }
    DesktopWorldController* GetWorldController() const { return _worldController; }

private:
    DesktopWorldController::Factory* _worldControllerFactory = nullptr;
    DesktopWorldController* _worldController = nullptr;
    PhotoCameraBehaviour::Factory* _photoCameraFactory = nullptr;
    PhotoCameraBehaviour* _photoCamera = nullptr;
    Engine::Camera* _camera = nullptr;
};

} // namespace Quillmere
