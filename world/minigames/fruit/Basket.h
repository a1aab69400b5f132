#pragma once
// The dropper's basket: while the primary pointer is held it follows the pointer sideways, as seen by
// the camera tagged "FruitCamera".

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class Rigidbody2D;
} // namespace Engine

namespace Quillmere {

class Basket : public Engine::Component {
public:
    static constexpr const char* CameraTag = "FruitCamera";

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Camera* _fruitCamera = nullptr;
    Engine::Rigidbody2D* _rigidbody = nullptr;
};

} // namespace Quillmere
