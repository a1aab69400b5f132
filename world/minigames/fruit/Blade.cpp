/*
 * Turns pointer swipes into a moving collider and a trail. A press starts a swipe, later frames
 * run UpdateCut, and the release ends it. The circle collider's enabled flag is the cutting state
 * itself: UpdateCut sets it anew from the distance to _previousPosition, and CutsNow reads it.
 * Without a trail factory from Initialise, swipes still cut but leave no trail.
 */
#include "world/minigames/fruit/Blade.h"

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/DelayedCall.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void Blade::Initialise(BladeTrail::Factory& trails) {
    _trails = &trails;
}

void Blade::Awake() {
    _rigidBody = GetSceneObject().GetComponent<Engine::Rigidbody2D>();
    _circleCollider = GetSceneObject().GetComponent<Engine::CircleCollider2D>();
    if (Engine::Scene* scene = GetSceneObject().GetScene())
        _mainCam = scene->FindComponent<Engine::Camera>(true);
    if (_circleCollider) _circleCollider->SetEnabled(false);
}

bool Blade::CutsNow() const {
    return _circleCollider && _circleCollider->IsEnabled();
}

Engine::Vec2 Blade::PointerWorldPoint() const {
    const Engine::Vec2 screen = Engine::Input::Instance().GetMousePosition();
    if (!_mainCam) return screen;
    const Engine::Vec3 world = _mainCam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y};
}

void Blade::Update() {
    if (_isCutting) UpdateCut();
    const Engine::Input& input = Engine::Input::Instance();
    if (input.GetMouseButtonDown(0))
        StartCutting();
    else if (input.GetMouseButtonUp(0))
        StopCutting();
}

void Blade::UpdateCut() {
    const Engine::Vec2 position = PointerWorldPoint();
    if (_rigidBody) _rigidBody->SetPosition(position);
    const float distance = Engine::Vec2::Distance(position, _previousPosition);
    // The frame time is a factor, not a divisor: with the default 0.001, a frame of 0.02 s needs a
    // move of more than 0.05 units, and one of 0.01 s more than 0.1.
    if (_circleCollider) _circleCollider->SetEnabled(distance * Engine::Time::deltaTime() > _minCutVelocity);
    _previousPosition = position;
}

void Blade::StartCutting() {
    _isCutting = true;
    // Starting from the current point makes the first distance zero, so the jump from the last
    // swipe's end does not cut.
    _previousPosition = PointerWorldPoint();
    UpdateCut();
    if (_rigidBody) {
        const Engine::Vec2 at = _rigidBody->GetPosition();
        GetTransform().SetPosition({at.x, at.y, GetTransform().GetPosition().z});
    }
    if (_trails) {
        _currentBladeTrail = _trails->Create();
        _currentBladeTrail->GetSceneObject().SetParent(&GetSceneObject(), false);
    }
    if (_circleCollider) _circleCollider->SetEnabled(false);
}

void Blade::StopCutting() {
    _isCutting = false;
    // The member is cleared at once, so a new swipe can store its own trail while this one waits
    // out its delay.
    if (BladeTrail* trail = std::exchange(_currentBladeTrail, nullptr)) {
        trail->GetSceneObject().SetParent(nullptr);
        Engine::DelayedCall::After(TrailLifetime, [trail = Engine::Handle<BladeTrail>(trail)] {
            if (trail) Engine::SceneObject::Destroy(&trail->GetSceneObject());
        });
    }
    if (_circleCollider) _circleCollider->SetEnabled(false);
}

} // namespace Quillmere
