#pragma once
// The icon bubble over a world object that wants the player: it follows its target on the marker
// canvas, shows or hides at once or with a short fade, and a press on it taps the target.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Camera;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Transform;
} // namespace Engine

namespace Quillmere {

class IInteractable;

class AttentionMarker : public Engine::Component {
public:
    // Display states: on and faded in are both shown, off and faded out both hidden; the pairs differ in
    // how they were reached.
    static constexpr int state_off = 0;
    static constexpr int state_on = 1;
    static constexpr int state_faded_in = 2;
    static constexpr int state_faded_out = 3;
    static constexpr int state_fading_out = 4;
    static constexpr int state_fading_in = 5;

    struct GhettoStateMachine {
        int fromState;
        int toState;
        std::function<void(AttentionMarker&, int)> transitionFunc;
    };

    // From the template "AttentionMarker": a new marker, then CreateMarker with the same arguments.
    class Factory : public Engine::PlaceholderFactory<AttentionMarker> {
    public:
        AttentionMarker* Create(Engine::RectTransform& parent, Engine::Transform& target,
                                std::shared_ptr<const Engine::Sprite> sprite,
                                std::optional<Engine::Colour> color, float alpha);
    };

    static constexpr float FadeTime = 0.25f; // seconds
    Engine::Vec2 OffSet{0.0f, 50.0f};        // canvas units from the target's screen point
    bool Fresh = true;                       // until the manager's first frame with this marker

    // Set-up. Moves the marker under the first child of `parent` (the canvas rectangle), keeps the target
    // and its interactable, and tints the icon with color's red, green and blue (white when none) at alpha.
    void CreateMarker(Engine::RectTransform& parent, Engine::Transform& target,
                      std::shared_ptr<const Engine::Sprite> sprite, std::optional<Engine::Colour> color,
                      float alpha);
    void SetSprite(std::shared_ptr<const Engine::Sprite> sprite);
    Engine::Transform* Target() const;

    // Placement over the target, seen by the main camera, or by the camera the caller holds (the
    // manager's, found once a frame rather than once a marker).
    void UpdatePosition();
    void UpdatePosition(const Engine::Camera& camera);

    // Shown or hidden, at once or with a fade; a change no transition holds waits for the running fade.
    void EnableMarker(bool enable, bool instant);
    int CurrentState() const { return _currentState; }
    static const std::vector<GhettoStateMachine>& StateTransitions();

    // The parts, for the manager and for tests.
    Engine::Image* AttentionIcon() const { return _attentionIcon; }
    Engine::Image* MainIcon() const { return _mainIcon; }
    Engine::Button* GetButton() const { return _button; }

protected:
    void Awake() override { EnsureCreated(); }
    void OnEnable() override;

private:
    void EnsureCreated();
    void Place(Engine::Vec2 onCanvas);
    void InstantOn(int newState);
    void InstantOff(int newState);
    void FadeIn(int newState);
    void FadeOut(int newState);
    void StartFade(bool fadeIn, int endState);
    Engine::Routine Fade(bool fadeIn, int endState);
    void SetTouchable(bool touchable);
    void Tap();

    Engine::Image* _attentionIcon = nullptr; // child "MainIcon"
    Engine::Image* _mainIcon = nullptr;      // the bubble
    Engine::Button* _button = nullptr;
    Engine::RectTransform* _iconTransform = nullptr;
    Engine::Handle<Engine::SceneObject> _canvas; // holds _canvasTransform
    Engine::RectTransform* _canvasTransform = nullptr;
    Engine::Handle<Engine::SceneObject> _target;
    IInteractable* _interactable = nullptr; // a component of _target, valid while it lives
    Engine::Colour _markerColor = Engine::Colour::White();
    Engine::Colour _mainIconColor = Engine::Colour::White();
    Engine::RoutineId _fade;
    int _currentState = state_on;
    bool _created = false;
};

} // namespace Quillmere
