#pragma once
// The camera controller of the non-AR world: it holds the world camera and its tuning; it does not move
// the camera yet.

#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
}

namespace Quillmere {

class DesktopWorldController : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<DesktopWorldController> {};

    float MouseRotationSpeed = 10.0f;
    float KeysMovementSpeed = 0.05f;

    void RegisterCamera(Engine::Camera* camera) { _camera = camera; }
    Engine::Camera* GetCamera() const { return _camera; }

private:
    Engine::Camera* _camera = nullptr;
};

} // namespace Quillmere
