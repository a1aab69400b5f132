#pragma once
// A bubble on a canvas that stays over something that moves: a world object seen by the main camera,
// the outline of a speaker's sphere collider, or an element of another canvas. Every frame it places
// itself and then runs its owner's update action; it fades in and out, can show for a while and hide,
// and reports the start and the end of every hide. Setters return the bubble so that they chain.

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "world/entities/IDestroyable.h"

namespace Engine {
class Camera;
class Canvas;
class CanvasGroup;
class FontAsset;
class Image;
class RectTransform;
class SceneObject;
class SphereCollider;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class PinnableText : public Engine::Component, public IDestroyable {
public:
    using Action = std::function<void(PinnableText&)>;

    // From the template "Timer".
    class Factory : public Engine::PlaceholderFactory<PinnableText> {};

    static constexpr const char* IconPath = "Icon"; // SetSprite's image when the template has it

    float FadeDuration = 0.5f;          // seconds of a show or hide fade
    Engine::Vec2 Offset{0.0f, -100.0f}; // canvas units from a world or UI pin to the bubble

    // Content.
    // The text's string.
    virtual std::string Text() const;
    virtual void Text(const std::string& text);
    // Writes the text and switches its object on; SetSprite does the same for the image.
    PinnableText* SetText(const std::string& text);
    PinnableText* SetSprite(std::shared_ptr<const Engine::Sprite> sprite);
    PinnableText* SetTMFont(std::shared_ptr<const Engine::FontAsset> newFont, int size, int style);
    Engine::RectTransform* RectTransform() const { return _rectTransform; }

    // Placement. SetParent moves the bubble under `parent` (the first canvas above becomes its own); at
    // most one pin is in force, and none leaves the bubble where its owner put it.
    PinnableText* SetParent(Engine::Transform& parent);
    PinnableText* PinTo(Engine::RectTransform& target);
    PinnableText* PinTo(Engine::Transform& target);
    PinnableText* ExtrudeFrom(Engine::SphereCollider& collider); // after PinTo(Transform)
    PinnableText* ClearPin();
    // Where the bubble sits on the speaker's outline, seen from the main camera. A ray that misses the
    // collider keeps the last outline point (the pin's own position before any hit).
    Engine::Vec3 GetWorldPositionExtrudedFromCollider();

    // Actions, none clearing: the update runs every frame after placement, the hiding action as a hide
    // begins, the hide action as it ends.
    PinnableText* SetUpdate(Action update);
    PinnableText* SetOnHide(Action onHide);
    PinnableText* SetOnHidding(Action onHidding);

    // Fades. Each replaces the fade under way, whose end action is then dropped; an instant fade has run
    // its actions when the call returns.
    virtual void Show(bool instant);
    void Hide(bool instant);
    virtual void ShowForDuration(float duration, bool instantShow, bool instantHide);
    bool IsHidding() const { return _isHidding; }
    void SetIsHidding(bool hidding) { _isHidding = hidding; }
    float Alpha() const;

    // Stops every routine, raises OnDestroying once, destroys the object.
    void Destroy() override;

protected:
    void Awake() override { EnsureCreated(); }
    void Update() override { OnFrame(); }
    virtual void OnCreated();
    void EnsureCreated();
    virtual void OnFrame();
    Engine::Text* TextComponent() const { return _text; }

private:
    void Place();
    void StartFade(Engine::Routine fade);
    Engine::Routine Fade(float to, float duration, bool withActions);
    Engine::Routine ShowThenHide(float duration, bool instantShow, bool instantHide);

    Engine::Text* _text = nullptr;
    Engine::Image* _image = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Action _update, _onHide, _onHidding;
    Engine::Handle<Engine::SceneObject> _pin;
    Engine::Handle<Engine::SphereCollider> _extrudeFrom;
    Engine::Handle<Engine::SceneObject> _pinAsRectTransform;
    Engine::Handle<Engine::SceneObject> _pinCanvas; // holds the UI pin's canvas rectangle
    std::optional<Engine::Vec3> _lastOutlinePoint;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Handle<Engine::Canvas> _canvas; // its own, set by SetParent
    Engine::Handle<Engine::Camera> _mainCamera;
    Engine::RoutineId _fade;
    bool _isHidding = false;
    bool _created = false;
    bool _destroying = false;
};

} // namespace Quillmere
