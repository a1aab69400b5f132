/*
 * Replaces the scene's camera with the one inside a newly created AR world controller, and holds
 * back the ordered start until an attach point is chosen. Initialise must run before
 * GenerateARController, which uses the factories unchecked. The world controller's selection event
 * then leads to this class's own event, the start and the HUD, in that order.
 */
#include "interaction/ar/ARTrackingController.h"

#include "core/services/PrioritizedStartManager.h"
#include "engine/base/Log.h"
#include "engine/device/IApplicationLife.h"
#include "engine/device/IToast.h"
#include "engine/device/ar/ARSessionOrigin.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "interaction/ar/ARManager.h"
#include "ui/framework/ScanningCanvas.h"
#include "ui/framework/UIManager.h"
#include "world/managers/BirdEntityManager.h" // the photo camera's injected collaborator

namespace Quillmere {

void ARTrackingController::Initialise(ARTrackingWorldController::Factory& arWorldControllerFactory,
                                      PrioritizedStartManager& startManager, UIManager& uiManager,
                                      PhotoCameraBehaviour::Factory& photoCameraFactory) {
    _arWorldControllerFactory = &arWorldControllerFactory;
    _startManager = &startManager;
    _uiManager = &uiManager;
    _photoCameraFactory = &photoCameraFactory;
}

Engine::Camera* ARTrackingController::GenerateARController(Engine::Camera* mainCamera) {
    WorldController = _arWorldControllerFactory->Create();
    WorldController->OnAttachPointSelected.Subscribe(
        [this](Engine::Transform& anchor) { HandleOnAttachPointSelected(anchor); });
    Engine::SceneObject* arCameraObject =
        WorldController->GetSceneObject().FindChild(Engine::ARSessionOrigin::CameraName);
    Engine::Camera* arCamera = arCameraObject ? arCameraObject->GetComponent<Engine::Camera>() : nullptr;
    // This test comes before the old camera is touched, so on failure the caller gets its own
    // camera back, still enabled, and no photo camera is made.
    if (!arCamera) {
        Engine::Log::Error("The AR world controller has no \"AR Camera\": the orbit camera stays");
        return mainCamera;
    }
    if (mainCamera) {
        // Destruction is deferred, so without disabling it first the old camera would go on
        // rendering beside the AR one until the frame ends.
        mainCamera->SetEnabled(false); // its object goes at the end of the frame
        Engine::SceneObject::Destroy(&mainCamera->GetSceneObject());
    }
    // The tag passes the main-camera role to the AR camera.
    arCameraObject->SetTag(Engine::Camera::MainCameraTag);
    _photoCamera = &_photoCameraFactory->Create()->SetParent(arCamera->GetTransform());
    return arCamera;
}

void ARTrackingController::HandleOnAttachPointSelected(Engine::Transform& anchor) {
    // Listeners hear of the anchor before the ordered start begins.
    OnAttachPointSelected.Raise(anchor);
    _startManager->Start();
    _uiManager->ShowHUD(true, false);
}

void ARTrackingController::ShowAndroidToastMessage(const std::string& message) {
    // Does nothing before GenerateARController has created the world controller.
    if (WorldController) WorldController->ShowAndroidToastMessage(message);
}

void ARTrackingController::DoQuit() {
    if (WorldController) WorldController->DoQuit();
}

} // namespace Quillmere
