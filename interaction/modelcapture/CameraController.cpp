/*
 * Puts the orbit pivot on the subject once, then turns the camera to the subject in LateUpdate,
 * after the frame's input has moved the pivot. An object that SceneReference cannot find just
 * skips the step.
 */
#include "interaction/modelcapture/CameraController.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Quillmere::ModelCapture {

void CameraController::Start() {
    Engine::SceneObject* orbit = cameraOrbit.Resolve(GetSceneObject(), "CameraController");
    Engine::SceneObject* subject = target.Resolve(GetSceneObject(), "CameraController");
    if (orbit && subject) orbit->GetTransform().SetPosition(subject->GetTransform().GetPosition());
}

void CameraController::LateUpdate() {
    if (Engine::SceneObject* subject = target.Resolve(GetSceneObject(), "CameraController"))
        GetTransform().LookAt(subject->GetTransform().GetPosition());
}

} // namespace Quillmere::ModelCapture
