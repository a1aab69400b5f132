/*
 * Prepares the given camera for the non-AR mode and hands the same pointer back, building the
 * world controller and photo camera at most once and keeping them for later calls.
 */
#include "interaction/ar/ARControllerDesktop.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "world/managers/BirdEntityManager.h" // the photo camera's injected collaborator

namespace Quillmere {

void ARControllerDesktop::Initialise(Engine::Optional<DesktopWorldController::Factory> worldControllerFactory,
                                     Engine::Optional<PhotoCameraBehaviour::Factory> photoCameraFactory) {
    _worldControllerFactory = worldControllerFactory.Get();
    _photoCameraFactory = photoCameraFactory.Get();
}

Engine::Camera* ARControllerDesktop::GenerateARController(Engine::Camera* mainCamera) {
    _camera = mainCamera;
    if (mainCamera) mainCamera->SetClearMode(Engine::CameraClearMode::Skybox);
    if (!_worldController && _worldControllerFactory) _worldController = _worldControllerFactory->Create();
    if (_worldController) _worldController->RegisterCamera(mainCamera);
    // A null camera leaves this undone, so a later call with a real one still creates the photo
    // camera under it.
    if (mainCamera && !_photoCamera && _photoCameraFactory)
        _photoCamera = &_photoCameraFactory->Create()->SetParent(mainCamera->GetTransform());
    return mainCamera;
}

} // namespace Quillmere
