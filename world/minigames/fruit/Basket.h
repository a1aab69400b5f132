#pragma once
// The dropper's basket: while the primary pointer is held it follows the pointer sideways, as seen by
// the camera tagged "FruitCamera".

#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class PolygonCollider2D;
class Rigidbody2D;
class SpriteRenderer;
} // namespace Engine

namespace Quillmere {

class Basket : public Engine::Component {
public:
    static constexpr const char* CameraTag = "FruitCamera";

    // The collider takes the outlines of the basket's sprite, at full size; a sprite without outlines
    // keeps the template's collider.
    void ConfigurePolygonCollider();

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Camera* _fruitCamera = nullptr;
    Engine::Rigidbody2D* _rigidbody = nullptr;
    Engine::PolygonCollider2D* _polygonCollider2D = nullptr; // found on first use
    Engine::SpriteRenderer* _spriteRenderer = nullptr;
};

} // namespace Quillmere
