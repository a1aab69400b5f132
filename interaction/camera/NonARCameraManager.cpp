#include "interaction/camera/NonARCameraManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/MainMenu.h"
#include "world/entities/IInteractable.h"

namespace Quillmere {

void NonARCameraManager::Initialise(MainMenu& mainMenu, RadialMenuManager& radialMenuManager) {
    _mainMenu = &mainMenu;
    _radialMenuManager = &radialMenuManager;
}

void NonARCameraManager::SetDefaultCameraTarget(Engine::SceneObject& newDefault) {
    _defaultCameraTarget = &newDefault;
    ResetCameraTarget();
}

void NonARCameraManager::ResetCameraTarget() {
    Engine::SceneObject* target = _defaultCameraTarget.Get();
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (!target || !camera) return;
    const Engine::Vec3 anchor =
        target->GetTransform().GetPosition() + Engine::Vec3{0.0f, DefaultHeight, 0.0f};
    Engine::Transform& rig = camera->GetTransform();
    rig.SetPosition(anchor + Engine::Vec3{0.0f, 0.0f, -DefaultDistance});
    rig.LookAt(anchor);
}

void NonARCameraManager::SendTap(Engine::Vec2 screenPoint) {
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (!camera) return;
    auto hits = Engine::Physics::RaycastAll(camera->ScreenPointToRay(screenPoint), RayLength);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const auto& a, const auto& b) { return a.distance < b.distance; });
    for (const auto& hit : hits) {
        if (!hit.collider) continue;
        Engine::SceneObject& object = hit.collider->GetSceneObject();
        for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
            auto* interactable = dynamic_cast<IInteractable*>(object.GetComponentAt(i));
            if (interactable && interactable->Interact()) return;
        }
    }
}

void NonARCameraManager::Update() {
    const float now = Engine::Time::unscaledTime();
    _timeSinceCameraMoved += Engine::Time::deltaTime();
    if ((_mainMenu && _mainMenu->ActiveMenu()) || (_radialMenuManager && _radialMenuManager->CurrentMenu()))
        _timeSinceCameraMoved = 0.0f;
    for (const Engine::Touch& touch : Engine::Input::Instance().GetTouches()) {
        _timeSinceCameraMoved = 0.0f; // resting, dragging or ending
        switch (touch.phase) {
        case Engine::TouchPhase::Began:
            _touches[touch.fingerId] = {touch.position, now};
            break;
        case Engine::TouchPhase::Ended: {
            auto it = _touches.find(touch.fingerId);
            if (it == _touches.end()) break;
            const Engine::Vec2 moved = touch.position - it->second.start;
            const bool tap = now - it->second.began <= TapSeconds && moved.Magnitude() <= TapPixels;
            _touches.erase(it);
            // A tap on the interface (an attention marker over the object among others) is the
            // interface's alone; passing it on too would tap the object twice.
            const auto* events = Engine::EventSystem::GetCurrent();
            const bool overInterface = events && events->IsPointerOverUI(touch.fingerId);
            if (tap && !overInterface) SendTap(touch.position);
            break;
        }
        case Engine::TouchPhase::Canceled:
            _touches.erase(touch.fingerId);
            break;
        default:
            break;
        }
    }
}

} // namespace Quillmere
