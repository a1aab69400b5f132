#pragma once
// Keeps the capture camera on its subject: the orbit pivot starts at the target, and the camera looks
// at the target every frame.

#include "engine/scene/Component.h"
#include "interaction/modelcapture/SceneReference.h"

namespace Quillmere::ModelCapture {

class CameraController : public Engine::Component {
public:
    SceneReference cameraOrbit;
    SceneReference target;

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace Quillmere::ModelCapture
