/*
 * Steers a basket sideways with the held pointer. Awake looks up the body and the camera that
 * Update depends on, and Update does nothing while either is missing. ConfigurePolygonCollider
 * stands apart from both: it fetches its own components, so it does not need Awake to have run.
 */
#include "world/minigames/fruit/Basket.h"

#include "engine/input/Input.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "world/minigames/fruit/FruitSprite.h"

namespace Quillmere {

void Basket::Awake() {
    _rigidbody = GetSceneObject().GetComponent<Engine::Rigidbody2D>();
    if (Engine::Scene* scene = GetSceneObject().GetScene()) {
        for (Engine::SceneObject* root : scene->GetRootObjects()) {
            for (Engine::Camera* camera : root->GetComponentsInChildren<Engine::Camera>(true)) {
                // The first camera with the tag wins; the null check keeps later matches from
                // replacing it.
                if (!_fruitCamera && camera->GetSceneObject().CompareTag(CameraTag)) _fruitCamera = camera;
            }
        }
    }
}

void Basket::ConfigurePolygonCollider() {
    if (!_polygonCollider2D) _polygonCollider2D = GetSceneObject().GetComponent<Engine::PolygonCollider2D>();
    if (!_spriteRenderer) _spriteRenderer = GetSceneObject().GetComponent<Engine::SpriteRenderer>();
    if (_polygonCollider2D && _spriteRenderer)
        FruitSprite::ShapeCollider(*_polygonCollider2D, _spriteRenderer->GetSprite().get());
}

void Basket::Update() {
    const Engine::Input& input = Engine::Input::Instance();
    if (!_rigidbody || !_fruitCamera || !input.GetMouseButton(0)) return;
    const Engine::Vec2 screen = input.GetMousePosition();
    const Engine::Vec3 world = _fruitCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // Only x comes from the pointer; y is read back from the body, so the basket keeps its height.
    _rigidbody->SetPosition({world.x, _rigidbody->GetPosition().y});
}

} // namespace Quillmere
