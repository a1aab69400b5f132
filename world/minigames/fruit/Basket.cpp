#include "world/minigames/fruit/Basket.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void Basket::Awake() {
    _rigidbody = GetSceneObject().GetComponent<Engine::Rigidbody2D>();
    if (Engine::Scene* scene = GetSceneObject().GetScene()) {
        for (Engine::SceneObject* root : scene->GetRootObjects()) {
            for (Engine::Camera* camera : root->GetComponentsInChildren<Engine::Camera>(true)) {
                if (!_fruitCamera && camera->GetSceneObject().CompareTag(CameraTag)) _fruitCamera = camera;
            }
        }
    }
}

void Basket::Update() {
    const Engine::Input& input = Engine::Input::Instance();
    if (!_rigidbody || !_fruitCamera || !input.GetMouseButton(0)) return;
    const Engine::Vec2 screen = input.GetMousePosition();
    const Engine::Vec3 world = _fruitCamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    _rigidbody->SetPosition({world.x, _rigidbody->GetPosition().y});
}

} // namespace Quillmere
