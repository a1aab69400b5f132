/*
 * Polls the input every frame and turns it into changes of the orbit pivot or a capture. Update
 * clears _takePhoto before it starts TakePhoto, which sets it again after the FileSaver routine
 * and its pause have ended, so captures do not overlap. Without a pivot, dragging and zooming are
 * skipped but the space bar still works.
 */
#include "interaction/modelcapture/ModelCaptureInput.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "interaction/modelcapture/AnimationController.h"
#include "interaction/modelcapture/FileSaver.h"

namespace Quillmere::ModelCapture {

void ModelCaptureInput::Initialise(FileSaver& fileSaver, AnimationController& animationController) {
    _fileSaver = &fileSaver;
    _animationController = &animationController;
}

void ModelCaptureInput::Update() {
    const Engine::Input& input = Engine::Input::Instance();
    if (Engine::SceneObject* orbit = cameraOrbit.Resolve(GetSceneObject(), "ModelCaptureInput")) {
        Engine::Transform& pivot = orbit->GetTransform();
        // The window reports the left button as finger 0.
        for (const Engine::Touch& touch : input.GetTouches()) {
            if (touch.fingerId != 0 ||
                (touch.phase != Engine::TouchPhase::Moved && touch.phase != Engine::TouchPhase::Stationary))
                continue;
            if (!_orbitAngles) _orbitAngles = pivot.GetLocalEulerAngles();
            Engine::Vec3& angles = *_orbitAngles;
            angles.y += rotateSpeed * touch.delta.x * AxisPerPixel;
            // At the default speed, 10 pixels turn the pivot by 8 degrees. A step past a limit is
            // dropped, not clamped: from 175, 8 more would be 183, so the roll stays at 175.
            const float roll = angles.z + rotateSpeed * touch.delta.y * AxisPerPixel;
            if (roll > MinRoll && roll < MaxRoll) angles.z = roll;
            pivot.SetLocalEulerAngles(angles);
        }
        // A scroll delta of 1 scales the pivot by 0.9, and one of -1 by 1.1.
        if (const float wheel = input.GetMouseScrollDelta().y * AxisPerWheelStep; wheel != 0.0f)
            pivot.SetLocalScale(pivot.GetLocalScale() * (1.0f - wheel));
    }
    if (input.GetKeyDown(Engine::KeyCode::Space) && _takePhoto) {
        _takePhoto = false;
        StartRoutine(TakePhoto());
    }
}

Engine::Routine ModelCaptureInput::TakePhoto() {
    co_await _fileSaver->CaptureImage(PhotoCaptureDelay, _animationController->GreenScreenColor());
    _takePhoto = true;
}

} // namespace Quillmere::ModelCapture
