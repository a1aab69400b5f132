/*
 * Flies an item-and-quantity display from a spawn point, with each animation as a routine of its
 * own. The factory builds the effect under its parent, fills it and places it at the spawn; the
 * caller then chains Animate calls and usually DestroyAfter. Each step waits out its delay,
 * reveals the content through BeginStep and advances a progress value by frame time until it
 * reaches 1. The rise and the move share SpawnPoint, which keeps them tied to the spawn as the
 * camera moves and still answers once the spawn has gone.
 */
#include "ui/effects/QuantityTupleEffect.h"

#include <algorithm>
#include <string>

#include "core/content/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/extensions/RectTransformExtensions.h"

namespace Quillmere {

using Tarnwick::Extensions::RectTransformExtensions;

namespace {

float Blend(float from, float to, float eased) {
    // The clamp makes the last frame land exactly on the end value, and it also cuts off an easing
    // that overshoots: Blend(10, 20, 1.3) is 20.
    return from + (to - from) * std::clamp(eased, 0.0f, 1.0f);
}

Engine::Vec2 Blend(Engine::Vec2 from, Engine::Vec2 to, float eased) {
    return {Blend(from.x, to.x, eased), Blend(from.y, to.y, eased)};
}

// One frame's share of a step; a step of no length is done in one frame.
float Progress(float duration) {
    // A frame of 0.02 s in a step of 0.5 s adds 0.04, so the step takes about 25 frames.
    return duration > 0.0f ? Engine::Time::deltaTime() / duration : 1.0f;
}

// The screen point of a world position through the main camera.
std::optional<Engine::Vec2> OnScreen(Engine::Vec3 world) {
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (!camera) return std::nullopt;
    return camera->WorldToScreenPoint(world).XY();
}

} // namespace

QuantityTupleEffect* QuantityTupleEffect::Factory::Create(Engine::Transform& parent, Engine::Transform& spawn,
                                                          const QuantityTuple& tuple) {
    // Building under the parent has to come before SetSpawn, which searches upwards from the
    // effect for its canvas.
    QuantityTupleEffect* effect = BuildUnder(parent.GetSceneObject());
    effect->SetQuantityTuple(tuple);
    effect->SetSpawn(spawn);
    return effect;
}

QuantityTupleEffect* QuantityTupleEffect::Factory::Create(Engine::Transform& parent, Engine::Transform& spawn,
                                                          const QuantityTuple& tuple, int denominator) {
    QuantityTupleEffect* effect = BuildUnder(parent.GetSceneObject());
    effect->SetQuantityTuple(tuple);
    effect->SetFractionalQuantity(denominator);
    effect->SetSpawn(spawn);
    return effect;
}

void QuantityTupleEffect::OnCreated() {
    QuantityTupleUI::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _canvasGroup = self.GetComponent<Engine::CanvasGroup>();
    _bonus = self.FindChild(BonusPath);
    if (_bonus) {
        // Stays off until ShowBonus is given a positive bonus.
        _bonus->SetActive(false);
        if (Engine::SceneObject* text = self.FindChild(BonusTextPath))
            _bonusText = text->GetComponent<Engine::Text>();
        if (Engine::SceneObject* image = self.FindChild(BonusImagePath))
            _bonusImage = image->GetComponent<Engine::Image>();
    }
    // Image and quantity stay hidden until the first step begins, so a delayed effect does not
    // show while it waits.
    if (QuantityText()) {
        SetImageVisible(false);
        SetQuantityVisible(false);
    }
}

void QuantityTupleEffect::SetSpawn(Engine::Transform& spawn) {
    EnsureCreated();
    _spawn = &spawn.GetSceneObject();
    _canvas = GetSceneObject().GetComponentInParent<Engine::Canvas>(true);
    // Decides how SpawnPoint reads the spawn: as an element of a canvas or as a world object seen
    // by the camera.
    _spawnIsRect = dynamic_cast<Engine::RectTransform*>(&spawn) != nullptr;
    _spawnCanvas = _spawnIsRect ? spawn.GetSceneObject().GetComponentInParent<Engine::Canvas>(true) : nullptr;
    // Forgets the point cached for an earlier spawn, so that the call below reads the new one.
    _spawnCanvasPosition.reset();
    const Engine::Vec2 point = SpawnPoint();
    GetTransform().SetPosition({point.x, point.y, 0.0f});
}

Engine::Vec2 QuantityTupleEffect::SpawnPoint() {
    // A UI spawn is read once and then stays fixed, even if its panel moves. A world spawn never
    // fills this cache and is projected again on each call.
    if (_spawnCanvasPosition) return *_spawnCanvasPosition;
    // A pickup that pays and goes, or a closing panel, leaves its reward where it was.
    if (!_spawn || _spawn->IsDestroyed()) return _lastSpawnPoint;
    Engine::Transform& spawn = _spawn->GetTransform();
    if (_spawnIsRect) {
        // The static cast relies on _spawnIsRect, which SetSpawn took from a dynamic_cast of this
        // same transform.
        auto* rect = static_cast<Engine::RectTransform*>(&spawn);
        if (_spawnCanvas && _canvas)
            _lastSpawnPoint =
                RectTransformExtensions::TransformPositionToOtherCanvas(*rect, *_spawnCanvas, *_canvas).XY();
        else
            _lastSpawnPoint = spawn.GetPosition().XY();
        _spawnCanvasPosition = _lastSpawnPoint;
    } else if (auto onScreen = OnScreen(spawn.GetPosition())) {
        _lastSpawnPoint = *onScreen;
    } else {
        // The last known point is still returned, so the animation goes on without a camera.
        Engine::Log::Warning("An item effect from " + _spawn->GetName() + " has no main camera to see it by");
    }
    return _lastSpawnPoint;
}

QuantityTupleEffect* QuantityTupleEffect::ShowBonus(int bonus) {
    EnsureCreated();
    // A bonus of zero or less changes nothing, so it does not hide a bonus already shown.
    if (bonus <= 0 || !_bonus) return this;
    _bonus->SetActive(true);
    if (_bonusText) _bonusText->SetText(std::to_string(bonus));
    if (Assets()) {
        // The sprite is requested for the id held now, so the tuple has to be set first. The
        // callback holds a handle to the image and not the effect, which may be destroyed before
        // the sprite arrives.
        Assets()->GetSpriteByIDAsync(GetQuantityTuple().id,
                                     [image = Engine::Handle<Engine::Image>(_bonusImage)](
                                         std::shared_ptr<const Engine::Sprite> sprite) {
                                         if (sprite && image) image->SetSprite(std::move(sprite));
                                     });
    }
    return this;
}

bool QuantityTupleEffect::BonusShown() const {
    return _bonus && _bonus->IsActiveSelf();
}

QuantityTupleEffect* QuantityTupleEffect::SetMinViewableQuantity(int minimum) {
    QuantityTupleUI::SetMinViewableQuantity(minimum);
    return this;
}

QuantityTupleEffect* QuantityTupleEffect::AnimateAlpha(float from, float to, float duration, float delay,
                                                       Easing::Function easing) {
    // Chained animations run side by side, not in turn; only their delays put them in sequence. A
    // fade with delay 0.5 starts as a rise of duration 0.5 and delay 0 ends.
    StartRoutine(DoAlpha(from, to, duration, delay, easing));
    return this;
}

QuantityTupleEffect* QuantityTupleEffect::AnimateUp(float distance, float duration, float delay,
                                                    Easing::Function easing) {
    StartRoutine(DoUp(distance, duration, delay, easing));
    return this;
}

QuantityTupleEffect* QuantityTupleEffect::AnimateScale(float from, float to, float duration, float delay,
                                                       Easing::Function xEasing, Easing::Function yEasing) {
    StartRoutine(DoScale(from, to, duration, delay, xEasing, yEasing));
    return this;
}

QuantityTupleEffect* QuantityTupleEffect::AnimateTo(Engine::RectTransform& target, float duration,
                                                    float delay, Easing::Function xEasing,
                                                    Easing::Function yEasing, bool overlay) {
    StartRoutine(
        DoMove(&target.GetSceneObject(), overlay, target.GetPosition(), duration, delay, xEasing, yEasing));
    return this;
}

QuantityTupleEffect* QuantityTupleEffect::AnimateTo(Engine::Vec3 point, float duration, float delay,
                                                    Easing::Function xEasing, Easing::Function yEasing) {
    StartRoutine(DoMove(nullptr, false, point, duration, delay, xEasing, yEasing));
    return this;
}

QuantityTupleEffect* QuantityTupleEffect::DestroyAfter(float delay) {
    // Does not wait for the animations: the delay has to cover the longest delay plus duration,
    // such as 1.5 for a move of 1 second delayed by 0.5.
    StartRoutine(DoDestroy(delay));
    return this;
}

Engine::Routine QuantityTupleEffect::Wait(float delay) {
    if (delay > 0.0f) co_await Engine::WaitForSeconds{delay};
}

void QuantityTupleEffect::BeginStep() {
    // Without a quantity text OnCreated hid nothing, so there is nothing to reveal. Later steps
    // repeat the call harmlessly.
    if (!QuantityText()) return;
    SetQuantityVisible(true);
    SetImageVisible(true);
}

Engine::Routine QuantityTupleEffect::DoAlpha(float from, float to, float duration, float delay,
                                             Easing::Function easing) {
    co_await Wait(delay);
    BeginStep();
    // Without a canvas group the step still reveals the content, then ends.
    if (!_canvasGroup) co_return;
    _canvasGroup->SetAlpha(from);
    for (float t = 0.0f; t < 1.0f;) {
        t += Progress(duration);
        _canvasGroup->SetAlpha(Blend(from, to, easing(t)));
        co_await Engine::NextFrame{};
    }
}

Engine::Routine QuantityTupleEffect::DoUp(float distance, float duration, float delay,
                                          Easing::Function easing) {
    co_await Wait(delay);
    BeginStep();
    Engine::RectTransform* rect = RectTransform();
    if (!rect) co_return;
    // Remembers how the effect lies relative to the spawn when the step begins. With the spawn at
    // (100, 50) and the effect at (10, 0) the offset is (90, 50); if the spawn point shifts to
    // (120, 50), the base becomes (30, 0) and the rise shifts with it.
    const Engine::Vec2 offset = SpawnPoint() - rect->GetAnchoredPosition();
    for (float t = 0.0f; t < 1.0f;) {
        t += Progress(duration);
        const Engine::Vec2 base = SpawnPoint() - offset;
        rect->SetAnchoredPosition(Blend(base, base + Engine::Vec2{0.0f, distance}, easing(t)));
        co_await Engine::NextFrame{};
    }
}

Engine::Routine QuantityTupleEffect::DoScale(float from, float to, float duration, float delay,
                                             Easing::Function xEasing, Easing::Function yEasing) {
    co_await Wait(delay);
    BeginStep();
    Engine::Transform& transform = GetTransform();
    for (float t = 0.0f; t < 1.0f;) {
        t += Progress(duration);
        // Separate easings for x and y allow squash and stretch; z keeps its value.
        transform.SetLocalScale(
            {Blend(from, to, xEasing(t)), Blend(from, to, yEasing(t)), transform.GetLocalScale().z});
        co_await Engine::NextFrame{};
    }
}

Engine::Routine QuantityTupleEffect::DoMove(Engine::Handle<Engine::SceneObject> target, bool overlay,
                                            Engine::Vec3 point, float duration, float delay,
                                            Easing::Function xEasing, Easing::Function yEasing) {
    co_await Wait(delay);
    BeginStep();
    Engine::Transform& transform = GetTransform();
    // Makes the move start from where the effect is now, not from the spawn, so it can follow an
    // earlier step without a jump.
    const Engine::Vec2 offset = SpawnPoint() - transform.GetPosition().XY();
    Engine::Vec2 goal = point.XY();
    for (float t = 0.0f; t < 1.0f;) {
        t += Progress(duration);
        // The goal is read again every frame to follow a moving target; once the target has gone,
        // the last goal stands.
        if (target && !target->IsDestroyed()) {
            const Engine::Vec3 world = target->GetTransform().GetPosition();
            if (!overlay)
                goal = world.XY();
            else if (auto onScreen = OnScreen(world))
                goal = *onScreen;
        }
        const Engine::Vec2 start = SpawnPoint() - offset;
        // A shift of the spawn counts less as the move nears its goal: halfway from 0 to 100 is
        // 50, and with the start shifted by 20 it is 60. Different easings for x and y bend the
        // path.
        transform.SetPosition({Blend(start.x, goal.x, xEasing(t)), Blend(start.y, goal.y, yEasing(t)), 0.0f});
        co_await Engine::NextFrame{};
    }
}

Engine::Routine QuantityTupleEffect::DoDestroy(float delay) {
    co_await Wait(delay);
    Destroy();
}

} // namespace Quillmere
