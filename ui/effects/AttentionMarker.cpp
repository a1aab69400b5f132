/*
 * Shows an icon bubble over a target object and switches it between shown and hidden. The factory
 * builds the marker and CreateMarker ties it to canvas, target and tint; until then placement does
 * nothing. EnableMarker turns a request into a wanted state and looks up the pair of current and
 * wanted state in a table, whose functions set the colours at once or start the Fade routine. Fade
 * runs over later frames and writes the final state itself.
 */
#include "ui/effects/AttentionMarker.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "shared/extensions/TransformExtension.h"
#include "world/entities/IInteractable.h"

namespace Quillmere {

using Tarnwick::Extensions::SceneObjectExtension;
using Tarnwick::Extensions::TransformExtension;

AttentionMarker* AttentionMarker::Factory::Create(Engine::RectTransform& parent, Engine::Transform& target,
                                                  std::shared_ptr<const Engine::Sprite> sprite,
                                                  std::optional<Engine::Colour> color, float alpha) {
    AttentionMarker* marker = Build();
    marker->CreateMarker(parent, target, std::move(sprite), color, alpha);
    return marker;
}

// Pairs without a row are requests that EnableMarker ignores. On to faded in and off to faded out
// would change nothing visible, and a fade asked for again while it runs is not restarted. A
// running fade in has just the row that turns it into a fade out.
const std::vector<AttentionMarker::GhettoStateMachine>& AttentionMarker::StateTransitions() {
    static const std::vector<GhettoStateMachine> table = {
        {state_off, state_on, &AttentionMarker::InstantOn},
        {state_fading_out, state_on, &AttentionMarker::InstantOn},
        {state_faded_out, state_on, &AttentionMarker::InstantOn},
        {state_on, state_off, &AttentionMarker::InstantOff},
        {state_faded_in, state_off, &AttentionMarker::InstantOff},
        {state_fading_out, state_off, &AttentionMarker::InstantOff},
        {state_off, state_faded_in, &AttentionMarker::FadeIn},
        {state_faded_out, state_faded_in, &AttentionMarker::FadeIn},
        {state_fading_out, state_faded_in, &AttentionMarker::FadeIn},
        {state_on, state_faded_out, &AttentionMarker::FadeOut},
        {state_faded_in, state_faded_out, &AttentionMarker::FadeOut},
        {state_fading_in, state_faded_out, &AttentionMarker::FadeOut},
    };
    return table;
}

// Does its work once, whichever of Awake, OnEnable, CreateMarker or SetSprite comes first. A
// second pass would subscribe Tap again, and one press would call Interact twice.
void AttentionMarker::EnsureCreated() {
    if (_created) return;
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    _mainIcon = self.GetComponent<Engine::Image>();
    _button = self.GetComponent<Engine::Button>();
    _iconTransform = dynamic_cast<Engine::RectTransform*>(&self.GetTransform());
    // The names cross over: the child called MainIcon is the attention icon, while _mainIcon is
    // the image on the marker itself.
    _attentionIcon =
        SceneObjectExtension::SearchForNamedChild<Engine::Image>(self.GetTransform(), "MainIcon", true);
    if (_button) _button->OnClick.Subscribe([this] { Tap(); });
}

void AttentionMarker::Tap() {
    // The interactable lives on the target, so it is only used while the target does.
    if (_target && _interactable) _interactable->Interact();
}

void AttentionMarker::CreateMarker(Engine::RectTransform& parent, Engine::Transform& target,
                                   std::shared_ptr<const Engine::Sprite> sprite,
                                   std::optional<Engine::Colour> color, float alpha) {
    EnsureCreated();
    _canvasTransform = &parent;
    _canvas = Engine::Handle<Engine::SceneObject>(&parent.GetSceneObject());
    Engine::SceneObject* holder = parent.GetSceneObject().GetChild(0);
    GetSceneObject().SetParent(holder ? holder : &parent.GetSceneObject(), true);
    _interactable = target.GetSceneObject().GetComponent<IInteractable>();
    _target = Engine::Handle<Engine::SceneObject>(&target.GetSceneObject());
    SetSprite(std::move(sprite));
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    const Engine::Colour rgb = color.value_or(Engine::Colour::White());
    // The alpha inside color is dropped: opaque black with alpha 0.5 is stored as (0, 0, 0, 0.5).
    _markerColor = {rgb.r, rgb.g, rgb.b, alpha};
    // The bubble's present colour is recorded as its shown colour, so this has to run before the
    // bubble is hidden; afterwards it would record clear.
    if (_mainIcon) _mainIconColor = _mainIcon->GetColour();
    if (_attentionIcon) _attentionIcon->SetColour(_markerColor);
}

void AttentionMarker::SetSprite(std::shared_ptr<const Engine::Sprite> sprite) {
    EnsureCreated();
    if (_attentionIcon) _attentionIcon->SetSprite(std::move(sprite));
}

Engine::Transform* AttentionMarker::Target() const {
    Engine::SceneObject* target = _target.Get();
    return target ? &target->GetTransform() : nullptr;
}

void AttentionMarker::UpdatePosition() {
    Engine::SceneObject* target = _target.Get();
    if (!target || !_canvas || !_iconTransform) return;
    Place(TransformExtension::GetPositionOnCanvas(target->GetTransform(), *_canvasTransform, false));
}

void AttentionMarker::UpdatePosition(const Engine::Camera& camera) {
    Engine::SceneObject* target = _target.Get();
    if (!target || !_canvas || !_iconTransform) return;
    Place(TransformExtension::WorldPointToCanvasPosition(camera, target->GetTransform().GetPosition(),
                                                         *_canvasTransform, false));
}

// Both callers have checked _iconTransform. With the default OffSet, a canvas point of (100, 20)
// becomes (100, 70).
void AttentionMarker::Place(Engine::Vec2 onCanvas) {
    _iconTransform->SetAnchoredPosition({onCanvas.x + OffSet.x, onCanvas.y + OffSet.y});
}

void AttentionMarker::OnEnable() {
    EnsureCreated();
    UpdatePosition();
}

void AttentionMarker::EnableMarker(bool enable, bool instant) {
    const int wanted =
        enable ? (instant ? state_on : state_faded_in) : (instant ? state_off : state_faded_out);
    if (wanted == _currentState) return;
    // The loop goes on after a match, yet at most one row runs, because each function leaves a
    // state with no row to the same wanted state. A new row must keep this true, or one call could
    // run two transitions.
    for (const GhettoStateMachine& entry : StateTransitions()) {
        if (entry.fromState == _currentState && entry.toState == wanted) entry.transitionFunc(*this, wanted);
    }
}

void AttentionMarker::SetTouchable(bool touchable) {
    if (_button) _button->SetInteractable(touchable);
    if (_mainIcon) _mainIcon->SetRaycastTarget(touchable);
}

void AttentionMarker::InstantOn(int newState) {
    if (_attentionIcon) _attentionIcon->SetColour(_markerColor);
    if (_mainIcon) _mainIcon->SetColour(_mainIconColor);
    SetTouchable(true);
    _currentState = newState;
}

void AttentionMarker::InstantOff(int newState) {
    if (_attentionIcon) _attentionIcon->SetColour(Engine::Colour::Clear());
    if (_mainIcon) _mainIcon->SetColour(Engine::Colour::Clear());
    SetTouchable(false);
    _currentState = newState;
}

void AttentionMarker::FadeIn(int newState) {
    StartFade(true, newState);
}

void AttentionMarker::FadeOut(int newState) {
    StartFade(false, newState);
}

void AttentionMarker::StartFade(bool fadeIn, int endState) {
    // A fade can be reversed while it runs. Left alive, the old routine would go on writing
    // colours and set its own end state.
    if (_fade) StopRoutine(_fade);
    _currentState = fadeIn ? state_fading_in : state_fading_out;
    _fade = StartRoutine(Fade(fadeIn, endState));
}

// Time is added before the colours are set: with frames of 0.1 s, t is 0.4, 0.8 and then 1, and
// the third step ends the fade at 0.3 s. At exactly 0.25 s t is already 1, but the strict test
// waits one more frame.
Engine::Routine AttentionMarker::Fade(bool fadeIn, int endState) {
    const Engine::Colour iconFrom = fadeIn ? Engine::Colour::Clear() : _markerColor;
    const Engine::Colour iconTo = fadeIn ? _markerColor : Engine::Colour::Clear();
    const Engine::Colour bubbleFrom = fadeIn ? Engine::Colour::Clear() : _mainIconColor;
    const Engine::Colour bubbleTo = fadeIn ? _mainIconColor : Engine::Colour::Clear();
    float elapsed = 0.0f;
    while (true) {
        elapsed += Engine::Time::deltaTime();
        const float t = std::min(elapsed / FadeTime, 1.0f);
        if (_attentionIcon) _attentionIcon->SetColour(Engine::Colour::Lerp(iconFrom, iconTo, t));
        if (_mainIcon) _mainIcon->SetColour(Engine::Colour::Lerp(bubbleFrom, bubbleTo, t));
        if (elapsed > FadeTime) {
            _currentState = endState;
            // Touch changes here and not at the start, so a marker fading in from hidden can't be
            // pressed yet, while one fading out still can.
            SetTouchable(fadeIn);
            _fade = {};
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

} // namespace Quillmere
