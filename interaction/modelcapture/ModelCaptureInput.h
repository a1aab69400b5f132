#pragma once
// The developer's controls in the model-capture scene: dragging with the left button (touch 0) orbits
// the camera's pivot, the wheel zooms by scaling the pivot, and the space bar takes one picture at a
// time.

#include <optional>

#include "engine/base/Vec3.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "interaction/modelcapture/SceneReference.h"

namespace Quillmere::ModelCapture {

class AnimationController;
class FileSaver;

class ModelCaptureInput : public Engine::Component {
public:
    static constexpr float AxisPerPixel = 0.1f; // a mouse axis step per pixel of movement
    static constexpr float AxisPerWheelStep = 0.1f;
    static constexpr float MinRoll = 0.1f; // degrees; the pivot's roll stays strictly inside these
    static constexpr float MaxRoll = 179.9f;

    SceneReference cameraOrbit; // the orbit pivot
    float rotateSpeed = 8.0f;
    float PhotoCaptureDelay = 0.25f; // seconds after a picture before the next may be taken

    // Injected.
    void Initialise(FileSaver& fileSaver, AnimationController& animationController);

    // Whether a press of the space bar takes a picture now (none is being taken).
    bool IsCaptureAllowed() const { return _takePhoto; }

protected:
    void Update() override;

private:
    Engine::Routine TakePhoto();

    bool _takePhoto = true;
    // The pivot's angles as set here, kept so that they never pass through another decomposition.
    std::optional<Engine::Vec3> _orbitAngles;
    FileSaver* _fileSaver = nullptr;
    AnimationController* _animationController = nullptr;
};

} // namespace Quillmere::ModelCapture
