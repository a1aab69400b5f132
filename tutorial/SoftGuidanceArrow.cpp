#include "tutorial/SoftGuidanceArrow.h"

#include <sstream>
#include <string>

#include "core/services/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ChildReference.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/RectTransformExtensions.h"
#include "shared/extensions/TransformExtension.h"
#include "ui/effects/AttentionMarker.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/LoadSpriteInto.h"

namespace Quillmere {

using Tarnwick::Extensions::RectTransformExtensions;
using Tarnwick::Extensions::TransformExtension;

void SoftGuidanceArrow::Factory::Initialise(AssetManager& assetManager) {
    _assetManager = &assetManager;
}

SoftGuidanceArrow* SoftGuidanceArrow::Factory::Create(Engine::Transform* target, Engine::Transform& parent,
                                                      bool clamped) {
    SoftGuidanceArrow* arrow = BuildUnder(parent.GetSceneObject());
    if (_assetManager && arrow->BobRectTransform())
        LoadSpriteInto(*_assetManager, ArrowSpriteID,
                       arrow->BobRectTransform()->GetSceneObject().GetComponent<Engine::Image>());
    arrow->SetTarget(target);
    arrow->Clamped(clamped);
    return arrow;
}

void SoftGuidanceArrow::Initialize(UIManager& uiManager, AudioManager& audioManager) {
    _uiManager = &uiManager;
    _audioManager = &audioManager;
}

void SoftGuidanceArrow::EnsureCreated() {
    if (_created) return;
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    _canvas = self.GetComponent<Engine::Canvas>();
    _canvasGroup = self.GetComponent<Engine::CanvasGroup>();
    if (Engine::SceneObject* graphic = self.GetChild(0))
        _globalPositionTransform = &Engine::RectTransform::Ensure(*graphic);
    if (!BobTransform.empty()) {
        if (Engine::SceneObject* bob =
                Engine::ChildReference::Resolve(self, BobTransform, "SoftGuidanceArrow"))
            _bobTransform = &Engine::RectTransform::Ensure(*bob);
    }
    if (!_canvas || !_canvasGroup || !_globalPositionTransform)
        Engine::Log::Error(self.GetName() + " needs a Canvas, a CanvasGroup and a child to place");
}

// Aiming and showing.

void SoftGuidanceArrow::SetTarget(Engine::Transform* target) {
    EnsureCreated();
    _target = Engine::Handle<Engine::SceneObject>(target ? &target->GetSceneObject() : nullptr);
    if (_globalPositionTransform) _globalPositionTransform->GetSceneObject().SetActive(true);
    _isTargetingUI = dynamic_cast<Engine::RectTransform*>(target) != nullptr;
    _targetCanvas = Engine::Handle<Engine::Canvas>(
        _isTargetingUI ? target->GetSceneObject().GetComponentInParent<Engine::Canvas>(true) : nullptr);
}

void SoftGuidanceArrow::Show(float delay) {
    EnsureCreated();
    // Routines run only on an active object, so it is activated first.
    GetSceneObject().SetActive(true);
    StopAllRoutines();
    _showRoutine = StartRoutine(DoShow(delay));
    StartRoutine(DoBobArrow());
}

void SoftGuidanceArrow::Hide() {
    EnsureCreated();
    _target = {};
    _targetCanvas = {};
    StopAllRoutines();
    _showRoutine = {};
    _isTargetingUI = false;
    Alpha(0.0f);
    GetSceneObject().SetActive(false);
}

// State.

float SoftGuidanceArrow::Alpha() const {
    return _canvasGroup ? _canvasGroup->GetAlpha() : 0.0f;
}

void SoftGuidanceArrow::Alpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

bool SoftGuidanceArrow::Showing() const {
    return GetSceneObject().IsActiveSelf();
}

Engine::Transform* SoftGuidanceArrow::Target() const {
    Engine::SceneObject* target = _target.Get();
    return target ? &target->GetTransform() : nullptr;
}

bool SoftGuidanceArrow::IsPointOnScreen(Engine::Vec3 position) {
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (!camera) return false;
    const Engine::Vec3 viewport = camera->WorldToViewportPoint(position);
    return viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
}

// Following the target.

void SoftGuidanceArrow::Update() {
    FollowTarget();
}

void SoftGuidanceArrow::FollowTarget() {
    // A destroyed target counts as none: the arrow stays where it was.
    Engine::SceneObject* target = _target.Get();
    if (!target || !_canvas || !_globalPositionTransform) return;
    if (_isTargetingUI) {
        if (Engine::Canvas* targetCanvas = _targetCanvas.Get())
            _canvas->SetSortingOrder(targetCanvas->GetSortingOrder() + 1);
        auto& from = static_cast<Engine::RectTransform&>(target->GetTransform());
        _globalPositionTransform->SetAnchoredPosition(
            RectTransformExtensions::TransformAnchoredPositionOnSameCanvas(*_globalPositionTransform, from));
        return;
    }
    _canvas->SetSortingOrder(WorldSortingOrder);
    // The arrow's canvas spans the screen-sized rectangle of the canvas it is nested in, which carries
    // the size (a stretched nested rectangle has none of its own).
    Engine::RectTransform& screen = _canvas->GetRootCanvas().GetRectTransform();
    _globalPositionTransform->SetAnchoredPosition(
        TransformExtension::GetPositionOnCanvas(target->GetTransform(), screen, true));
    if (_clamped) RotateGuidance(target->GetTransform());
}

void SoftGuidanceArrow::RotateGuidance(Engine::Transform& target) {
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (!camera) return;
    const Engine::Vec3 viewport = camera->WorldToViewportPoint(target.GetPosition());
    auto side = [](float v) { return v <= 0.0f ? -1 : (v >= 1.0f ? 1 : 0); };
    const int x = side(viewport.x);
    const int y = side(viewport.y);
    float angle = 0.0f;
    if (x != 0) {
        // Left turns negative, right positive; a corner halves the way from the side to the edge.
        angle = static_cast<float>(x) * (y > 0 ? 135.0f : (y < 0 ? 45.0f : 90.0f));
    } else if (y > 0) {
        angle = 180.0f;
    }
    _globalPositionTransform->SetLocalZRotation(angle);
}

// Routines.

Engine::Routine SoftGuidanceArrow::DoShow(float delay) {
    Alpha(0.0f);
    co_await Engine::WaitForSeconds{delay};
    co_await DoFade(0.0f, 1.0f, FadeDuration, &Easing::Sinusoidal::Out);
    std::ostringstream line;
    line << "Setting canvasGroup alpha to " << Alpha();
    Engine::Log::Info(line.str());
}

Engine::Routine SoftGuidanceArrow::DoFade(float from, float to, float duration, Easing::Function easing) {
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Engine::Time::deltaTime()) {
        Alpha(from + (to - from) * easing(elapsed / duration));
        co_await Engine::NextFrame{};
    }
    Alpha(to);
}

Engine::Routine SoftGuidanceArrow::DoBobArrow() {
    while (_bobTransform) {
        co_await DoMoveArrow(Offset, Offset + Movement, Duration, &Easing::Sinusoidal::Out);
        co_await DoMoveArrow(Offset + Movement, Offset, Duration, &Easing::Sinusoidal::In);
    }
}

Engine::Routine SoftGuidanceArrow::DoMoveArrow(Engine::Vec2 from, Engine::Vec2 to, float duration,
                                               Easing::Function easing) {
    PlayAudioForArrow(easing);
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Engine::Time::deltaTime()) {
        if (_bobTransform)
            _bobTransform->SetAnchoredPosition(Engine::Vec2::Lerp(from, to, easing(elapsed / duration)));
        co_await Engine::NextFrame{};
    }
    if (_bobTransform) _bobTransform->SetAnchoredPosition(to);
}

void SoftGuidanceArrow::PlayAudioForArrow(Easing::Function easing) {
    if (easing != &Easing::Sinusoidal::Out || Alpha() < 0.5f || !Showing() || !_uiManager || !_audioManager)
        return;
    Engine::SceneObject* target = _target.Get();
    const bool onMarker = target && target->GetComponent<AttentionMarker>();
    if (_uiManager->CheckIfAnyMenuOrPanelIsUp() && onMarker) return;
    if (!_uiManager->IsHUDActive()) return;
    _audioManager->PlayAudioClipOneShot(ArrowSound, AudioGlobalClipTypes::SFX);
}

} // namespace Quillmere
