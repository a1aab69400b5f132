#include "interaction/ar/ARControllerDesktop.h"

namespace Quillmere {

void ARControllerDesktop::Initialise(
    Engine::Optional<DesktopWorldController::Factory> worldControllerFactory) {
    _worldControllerFactory = worldControllerFactory.Get();
}

void ARControllerDesktop::GenerateARController(Engine::Camera* mainCamera) {
    _camera = mainCamera;
    if (!_worldController && _worldControllerFactory) _worldController = _worldControllerFactory->Create();
    if (_worldController) _worldController->RegisterCamera(mainCamera);
}

} // namespace Quillmere
