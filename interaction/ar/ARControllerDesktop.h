// Least form: it builds the virtual-floor world controller and registers the scene's main camera (none
// headless) with it; the photo camera comes later, completing it in place.
#pragma once
// The camera side of the non-AR mode.

#include <string>

#include "core/ports/IARController.h"
#include "engine/di/Optional.h"
#include "world/entities/DesktopWorldController.h"

namespace Quillmere {

class ARControllerDesktop : public IARController {
public:
    // Injected; the factory is optional so that the controller stands without the desktop installer's
    // world-controller binding.
    void Initialise(Engine::Optional<DesktopWorldController::Factory> worldControllerFactory);

    void GenerateARController(Engine::Camera* mainCamera) override;
    std::string ControllerTypeName() const override { return "ARControllerDesktop"; }
    Engine::Camera* GetCamera() const { return _camera; }
    DesktopWorldController* GetWorldController() const { return _worldController; }

private:
    DesktopWorldController::Factory* _worldControllerFactory = nullptr;
    DesktopWorldController* _worldController = nullptr;
    Engine::Camera* _camera = nullptr;
};

} // namespace Quillmere
