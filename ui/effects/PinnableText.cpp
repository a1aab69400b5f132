/*
 * Keeps a canvas element over a moving target and fades it in and out. The owner chains setters
 * that store a pin and actions; from then on each frame first places the bubble from the pin and
 * then runs the update action, so that action may override the position. The setters that touch
 * components, and the fades, create lazily through EnsureCreated, which lets them be called before
 * Awake. One routine slot holds the current fade, so a new show or hide takes over from the alpha
 * the last one reached. Destroy ends it all, once.
 */
#include "ui/effects/PinnableText.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/extensions/CanvasExtensions.h"
#include "shared/extensions/Easing.h"
#include "shared/extensions/RectTransformExtensions.h"
#include "shared/extensions/TransformExtension.h"

namespace Quillmere {

using Tarnwick::Extensions::CanvasExtensions;
using Tarnwick::Extensions::RectTransformExtensions;
using Tarnwick::Extensions::TransformExtension;

void PinnableText::EnsureCreated() {
    if (_created) return;
    // Set before the call so that an OnCreated override which reaches EnsureCreated again does not
    // recurse. OnCreated is virtual, so a derived class finds its own parts at this same moment.
    _created = true;
    OnCreated();
}

void PinnableText::OnCreated() {
    Engine::SceneObject& self = GetSceneObject();
    _text = self.GetComponentInChildren<Engine::Text>(false);
    // The icon has a child of its own where the template gives one; the first image is often the backing.
    Engine::SceneObject* icon = self.FindChild(IconPath);
    _image = icon ? icon->GetComponent<Engine::Image>() : self.GetComponentInChildren<Engine::Image>(true);
    _canvasGroup = self.GetComponent<Engine::CanvasGroup>();
    // Null when the object has a plain transform; Place then does nothing.
    _rectTransform = dynamic_cast<Engine::RectTransform*>(&self.GetTransform());
}

std::string PinnableText::Text() const {
    // Does not create anything: before EnsureCreated has run, the result is an empty string.
    return _text ? _text->GetText() : std::string();
}

void PinnableText::Text(const std::string& text) {
    EnsureCreated();
    if (_text) _text->SetText(text);
}

PinnableText* PinnableText::SetText(const std::string& text) {
    // Goes through the virtual setter, so an override of Text also governs SetText.
    Text(text);
    if (_text) _text->GetSceneObject().SetActive(true);
    return this;
}

PinnableText* PinnableText::SetSprite(std::shared_ptr<const Engine::Sprite> sprite) {
    EnsureCreated();
    if (_image) {
        _image->SetSprite(std::move(sprite));
        _image->GetSceneObject().SetActive(true);
    }
    return this;
}

PinnableText* PinnableText::SetTMFont(std::shared_ptr<const Engine::FontAsset> newFont, int size, int style) {
    EnsureCreated();
    if (_text) {
        _text->SetFont(std::move(newFont));
        _text->SetFontStyle(style);
        _text->SetFontSize(static_cast<float>(size));
    }
    return this;
}

PinnableText* PinnableText::SetParent(Engine::Transform& parent) {
    EnsureCreated();
    GetSceneObject().SetParent(&parent.GetSceneObject(), false);
    // May be null while no canvas is above; Place repeats the search until it finds one.
    _canvas = GetSceneObject().GetComponentInParent<Engine::Canvas>(true);
    return this;
}

PinnableText* PinnableText::PinTo(Engine::RectTransform& target) {
    _pin = nullptr;
    _extrudeFrom = nullptr;
    _pinAsRectTransform = &target.GetSceneObject();
    Engine::Canvas* canvas = target.GetSceneObject().GetComponentInParent<Engine::Canvas>(true);
    // The target's canvas is looked up once, at pin time. With no canvas above the target, Place
    // leaves the bubble where it is.
    _pinCanvas = canvas ? &canvas->GetSceneObject() : nullptr;
    return this;
}

PinnableText* PinnableText::PinTo(Engine::Transform& target) {
    // Dropping the collider here is why ExtrudeFrom has to come after PinTo. The overload follows
    // the static type: a RectTransform passed as a Transform& is pinned as a world object.
    _extrudeFrom = nullptr;
    _pinAsRectTransform = nullptr;
    _pin = &target.GetSceneObject();
    // A ray that misses the new speaker must not fall back on the previous speaker's outline.
    _lastOutlinePoint.reset();
    return this;
}

PinnableText* PinnableText::ExtrudeFrom(Engine::SphereCollider& collider) {
    _extrudeFrom = &collider;
    return this;
}

PinnableText* PinnableText::ClearPin() {
    _pin = nullptr;
    _extrudeFrom = nullptr;
    _pinAsRectTransform = nullptr;
    return this;
}

PinnableText* PinnableText::SetUpdate(Action update) {
    // An empty function removes the action, since each action is tested before it is run.
    _update = std::move(update);
    return this;
}

PinnableText* PinnableText::SetOnHide(Action onHide) {
    _onHide = std::move(onHide);
    return this;
}

PinnableText* PinnableText::SetOnHidding(Action onHidding) {
    _onHidding = std::move(onHidding);
    return this;
}

Engine::Vec3 PinnableText::GetWorldPositionExtrudedFromCollider() {
    // The pin is dereferenced unchecked, so it must be live; Place tests it before calling.
    const Engine::Vec3 pin = _pin->GetTransform().GetPosition();
    // The camera Place looked up: a search of the scene for each timer every frame is quadratic.
    if (!_mainCamera) _mainCamera = Engine::Camera::GetMain();
    Engine::Camera* camera = _mainCamera.Get();
    if (!camera || !_extrudeFrom) return _lastOutlinePoint.value_or(pin);
    const Engine::Vec3 eye = camera->GetTransform().GetPosition();
    const auto hit = _extrudeFrom->Raycast(Engine::Ray(eye, pin - eye), camera->GetFarClipPlane());
    // A miss would pull the bubble to the world origin; it stays where it last stood instead.
    if (!hit) return _lastOutlinePoint.value_or(pin);
    const Engine::Vec3 normal = camera->GetTransform().Forward();
    // Slides the hit along the camera's forward axis onto the plane through the pin, leaving only
    // a sideways direction. With the eye at the origin looking along +z, the pin at (2, 0, 10) and
    // the hit at (1.8, 0, 9), onPlane is (1.8, 0, 10) and the direction (-1, 0, 0): a hit in front
    // of the pin puts the bubble on the side towards the middle of the view.
    const Engine::Vec3 onPlane = hit->point - normal * Engine::Vec3::Dot(hit->point - pin, normal);
    const Engine::Vec3 direction = (onPlane - pin).Normalized();
    // The magnitude takes in all three axes: at scale (1, 1, 1) it is about 1.73, so a radius of 2
    // gives a reach of about 1.73.
    const float reach =
        _extrudeFrom->GetTransform().GetLossyScale().Magnitude() * _extrudeFrom->GetRadius() * 0.5f;
    _lastOutlinePoint = pin + direction * reach;
    return *_lastOutlinePoint;
}

void PinnableText::OnFrame() {
    Place();
    if (_update) _update(*this);
}

void PinnableText::Place() {
    if (!_rectTransform) return;
    if (!_canvas) {
        Engine::Canvas* canvas = GetSceneObject().GetComponentInParent<Engine::Canvas>(true);
        if (!canvas) return;
        _canvas = canvas;
    }
    Engine::RectTransform& canvasRect = _canvas->GetRectTransform();
    // A live world pin wins over a UI pin; a destroyed target leaves the bubble at its last
    // position.
    if (_pin && !_pin->IsDestroyed()) {
        // The main camera is looked up once: the scene-wide search, made every frame by each of a tree
        // full of timers, would cost more than the frame.
        if (!_mainCamera) _mainCamera = Engine::Camera::GetMain();
        const Engine::Vec2 p =
            _mainCamera ? TransformExtension::WorldPointToCanvasPosition(
                              *_mainCamera, _pin->GetTransform().GetPosition(), canvasRect, false)
                        : TransformExtension::GetPositionOnCanvas(_pin->GetTransform(), canvasRect, false);
        if (!_extrudeFrom) {
            _rectTransform->SetAnchoredPosition(p + Offset);
            return;
        }
        // p is the pin and q the outline point, both on this canvas, so the sign of their x
        // difference tells the side. Offset is not added on this path.
        const Engine::Vec2 q = CanvasExtensions::WorldPointToCanvasPoint(
            *_canvas, GetWorldPositionExtrudedFromCollider(), &canvasRect);
        const float d = q.x - p.x;
        // Left of the speaker the bubble turns round; its text, turned twice, still reads.
        if (d != 0.001f) {
            const Engine::Vec3 scale = d < 0.001f ? Engine::Vec3{-1.0f, 1.0f, 1.0f} : Engine::Vec3::One();
            _rectTransform->SetLocalScale(scale);
            if (_text) _text->GetTransform().SetLocalScale(scale);
        }
        _rectTransform->SetAnchoredPosition(q);
    } else if (_pinAsRectTransform && !_pinAsRectTransform->IsDestroyed() && _pinCanvas) {
        auto* pin = dynamic_cast<Engine::RectTransform*>(&_pinAsRectTransform->GetTransform());
        auto* pinCanvas = dynamic_cast<Engine::RectTransform*>(&_pinCanvas->GetTransform());
        if (pin && pinCanvas)
            _rectTransform->SetAnchoredPosition(
                RectTransformExtensions::GetPositionOnOtherCanvas(*pin, *pinCanvas, canvasRect) + Offset);
    }
}

float PinnableText::Alpha() const {
    return _canvasGroup ? _canvasGroup->GetAlpha() : 1.0f;
}

void PinnableText::StartFade(Engine::Routine fade) {
    if (_fade) StopRoutine(_fade);
    // Keeps the id so that the next show or hide can stop this routine; two fades at once would
    // both write the alpha.
    _fade = StartRoutine(std::move(fade));
}

void PinnableText::Show(bool instant) {
    EnsureCreated();
    _isHidding = false;
    StartFade(Fade(1.0f, instant ? 0.0f : FadeDuration, false));
}

void PinnableText::Hide(bool instant) {
    EnsureCreated();
    // Stays true after the fade has ended, until Show, ShowForDuration or SetIsHidding changes it.
    _isHidding = true;
    StartFade(Fade(0.0f, instant ? 0.0f : FadeDuration, true));
}

void PinnableText::ShowForDuration(float duration, bool instantShow, bool instantHide) {
    EnsureCreated();
    _isHidding = false;
    StartFade(ShowThenHide(duration, instantShow, instantHide));
}

Engine::Routine PinnableText::ShowThenHide(float duration, bool instantShow, bool instantHide) {
    // With FadeDuration 0.5 and a duration of 3, neither fade instant, the whole run takes about 4
    // seconds: the duration counts only the time between the fades.
    co_await Fade(1.0f, instantShow ? 0.0f : FadeDuration, false);
    co_await Engine::WaitForSeconds{duration};
    _isHidding = true;
    co_await Fade(0.0f, instantHide ? 0.0f : FadeDuration, true);
}

Engine::Routine PinnableText::Fade(float to, float duration, bool withActions) {
    if (withActions && _onHidding) _onHidding(*this);
    // Starting from the current alpha keeps a fade that interrupts another from jumping.
    const float from = Alpha();
    // With a duration of 0 the loop is skipped, so the final alpha and the end action follow
    // without waiting a frame.
    for (float time = 0.0f; time < duration; time += Engine::Time::deltaTime()) {
        if (_canvasGroup)
            _canvasGroup->SetAlpha(from + (to - from) * Easing::Sinusoidal::Out(time / duration));
        co_await Engine::NextFrame{};
    }
    // The loop ends before the easing is evaluated at 1, so the exact end value is written here.
    if (_canvasGroup) _canvasGroup->SetAlpha(to);
    if (withActions && _onHide) _onHide(*this);
}

void PinnableText::Destroy() {
    // A listener of OnDestroying may call Destroy again; the flag makes that call return at once.
    if (_destroying) return;
    _destroying = true;
    // Stopped before the event is raised, so a pending hide does not go on to run its actions.
    StopAllRoutines();
    OnDestroying.Raise(*this);
    Engine::SceneObject::Destroy(&GetSceneObject());
}

} // namespace Quillmere
