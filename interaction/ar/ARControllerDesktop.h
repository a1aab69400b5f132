// Least form: it builds the virtual-floor world controller, registers the scene's main camera (none
// headless) with it and puts the photo camera under that camera.
#pragma once
// The camera side of the non-AR mode.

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

    void GenerateARController(Engine::Camera* mainCamera) override;
    std::string ControllerTypeName() const override { return "ARControllerDesktop"; }
    Engine::Camera* GetCamera() const { return _camera; }
    DesktopWorldController* GetWorldController() const { return _worldController; }
    // The photo camera under the main camera; none before set-up or without a main camera.
    PhotoCameraBehaviour* GetPhotoCamera() const { return _photoCamera; }

private:
    DesktopWorldController::Factory* _worldControllerFactory = nullptr;
    DesktopWorldController* _worldController = nullptr;
    PhotoCameraBehaviour::Factory* _photoCameraFactory = nullptr;
    PhotoCameraBehaviour* _photoCamera = nullptr;
    Engine::Camera* _camera = nullptr;
};

} // namespace Quillmere
