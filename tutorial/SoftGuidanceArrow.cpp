/*
 * Keeps a graphic over a scene target and fades it in. Aiming and showing are independent:
 * SetTarget only stores what LateUpdate follows each frame, while Show runs a routine that changes
 * only the alpha. Hide undoes both. The parts looked up in Awake may be absent, and the code that
 * uses them then skips its work.
 */
#include "tutorial/SoftGuidanceArrow.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/Easing.h"
#include "shared/extensions/TransformExtension.h"

namespace Quillmere {

namespace {

constexpr int WORLD_TARGET_SORTING_ORDER = 20;

// Degrees about the screen's normal that point the graphic off the edge toward a viewport point; 0
// points it down.
float EdgeAngle(Engine::Vec3 viewport) {
    // The visible screen spans 0 to 1 on both axes, and a point exactly on a border counts as
    // outside. For example (1.2, 0.5) is only right and gives 90, (-0.1, 1.3) is left and above
    // and gives -135, and (0.5, 0.5) gives 0.
    const bool left = viewport.x <= 0.0f, right = viewport.x >= 1.0f;
    const bool below = viewport.y <= 0.0f, above = viewport.y >= 1.0f;
    if (left) return above ? -135.0f : below ? -45.0f : -90.0f;
    if (right) return above ? 135.0f : below ? 45.0f : 90.0f;
    return above ? 180.0f : 0.0f;
}

} // namespace

void SoftGuidanceArrow::Awake() {
    Engine::SceneObject& object = GetSceneObject();
    _canvas = object.GetComponent<Engine::Canvas>();
    _canvasRectTransform = &Engine::RectTransform::Ensure(object);
    if (Engine::SceneObject* graphic = object.GetChild(0))
        _globalPositionTransform = &Engine::RectTransform::Ensure(*graphic);
    _canvasGroup = object.GetComponent<Engine::CanvasGroup>();
}

Engine::Transform* SoftGuidanceArrow::Target() const {
    Engine::SceneObject* target = _target.Get();
    return target ? &target->GetTransform() : nullptr;
}

void SoftGuidanceArrow::SetTarget(Engine::Transform* target) {
    // Null clears the target; the graphic is activated all the same and stays where it was last
    // placed.
    _target = target ? &target->GetSceneObject() : nullptr;
    if (_globalPositionTransform) _globalPositionTransform->GetSceneObject().SetActive(true);
}

void SoftGuidanceArrow::Show(float delay) {
    GetSceneObject().SetActive(true);
    // Ends a fade still running from an earlier Show, so that two routines never write the alpha
    // at once and the delay starts afresh.
    StopAllRoutines();
    StartRoutine(DoShow(delay));
}

void SoftGuidanceArrow::Hide() {
    _target = nullptr;
    // Stopped before the alpha is cleared, so that a running fade cannot raise it again.
    StopAllRoutines();
    Alpha(0.0f);
    GetSceneObject().SetActive(false);
}

bool SoftGuidanceArrow::Showing() const {
    // Already true during the delay, while the alpha is still 0.
    return GetSceneObject().IsActiveSelf();
}

float SoftGuidanceArrow::Alpha() const {
    return _canvasGroup ? _canvasGroup->GetAlpha() : 0.0f;
}

void SoftGuidanceArrow::Alpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

Engine::Routine SoftGuidanceArrow::DoShow(float delay) {
    Alpha(0.0f);
    co_await Engine::WaitForSeconds{delay};
    // The frame time is added after the wait, so it is that of the new frame. With frames of 0.2 s
    // the eased fractions are 0, 0.4 and 0.8; at 0.6 s the loop ends without having reached 1,
    // which is why the alpha is set to 1 afterwards.
    for (float elapsed = 0.0f; elapsed < FADE_DURATION; elapsed += Engine::Time::deltaTime()) {
        Alpha(Easing::Sinusoidal::Out(elapsed / FADE_DURATION));
        co_await Engine::NextFrame{};
    }
    Alpha(1.0f);
    Engine::Log::Info("Setting canvasGroup alpha to 1");
}

void SoftGuidanceArrow::LateUpdate() {
    Engine::SceneObject* target = _target.Get();
    if (!target || !_globalPositionTransform || !_canvasRectTransform) return;
    if (_canvas) _canvas->SetSortingOrder(WORLD_TARGET_SORTING_ORDER);
    _globalPositionTransform->SetAnchoredPosition(
        Tarnwick::Extensions::TransformExtension::GetPositionOnCanvas(target->GetTransform(),
                                                                      *_canvasRectTransform, true));
    // Without clamping the rotation is left as it was last set, not turned back to 0.
    if (!_clamped) return;
    if (Engine::Camera* camera = Engine::Camera::GetMain()) {
        // Computed every frame, so a target that comes back on screen turns the graphic back to 0.
        const Engine::Vec3 viewport = camera->WorldToViewportPoint(target->GetTransform().GetPosition());
        _globalPositionTransform->SetLocalEulerAngles({0.0f, 0.0f, EdgeAngle(viewport)});
    }
}

} // namespace Quillmere
