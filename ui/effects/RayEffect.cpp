/*
 * Animates a group of ray images with three endless routines that StartEffect launches together:
 * rotation of the whole object, fading of its canvas group, and scaling of randomly picked rays.
 * They share no timing, and each touches a different property, so they can overlap freely.
 * Creation has to collect the rays first, since the cycles draw from that list.
 */
#include "ui/effects/RayEffect.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/ListExtensions.h"

namespace Quillmere {

namespace {

float Blend(float from, float to, float eased) {
    // The clamp keeps an easing that overshoots from leaving the range between the two ends.
    return from + (to - from) * std::clamp(eased, 0.0f, 1.0f);
}

} // namespace

void RayEffect::OnCreated() {
    Engine::SceneObject& self = GetSceneObject();
    // Cleared so that running creation again does not list a ray twice.
    _rays.clear();
    for (Engine::Image* ray : self.GetComponentsInChildren<Engine::Image>(false))
        _rays.emplace_back(ray);
    _canvasGroup = self.GetComponent<Engine::CanvasGroup>();
    _rectTransform = dynamic_cast<Engine::RectTransform*>(&self.GetTransform());
}

void RayEffect::StartEffect() {
    StartRoutine(Turn());
    StartRoutine(Breathe());
    StartRoutine(CycleRays());
}

void RayEffect::StopEffect() {
    StopAllRoutines();
}

Engine::Routine RayEffect::Turn() {
    while (true) {
        if (_rectTransform)
            _rectTransform->SetLocalZRotation(_rectTransform->GetLocalZRotation() +
                                              RotateSpeed * Engine::Time::deltaTime());
        co_await Engine::NextFrame{};
    }
}

Engine::Routine RayEffect::Breathe() {
    // With the default values one breath takes 2 s up, 2 s held and 2 s down, 6 s in all; the low
    // end has no hold.
    while (true) {
        co_await Fade(MinAlpha, MaxAlpha, Easing::Sinusoidal::In);
        co_await Engine::WaitForSeconds{TimeAtMaxAlpha};
        co_await Fade(MaxAlpha, MinAlpha, Easing::Sinusoidal::Out);
    }
}

Engine::Routine RayEffect::Fade(float from, float to, Easing::Function easing) {
    for (float time = 0.0f; time < FadeDuration; time += Engine::Time::deltaTime()) {
        if (_canvasGroup) _canvasGroup->SetAlpha(Blend(from, to, easing(time / FadeDuration)));
        co_await Engine::NextFrame{};
    }
    if (_canvasGroup) _canvasGroup->SetAlpha(to);
}

Engine::Routine RayEffect::CycleRays() {
    while (true) {
        // The upper bound is excluded, so the defaults 2 and 4 pick 2 or 3 rays.
        const int count = Engine::Random::Range(MinRaysScaling, MaxRaysScaling);
        // Drawn once: the same rays shrink that grew.
        std::vector<Engine::Handle<Engine::Image>> picked;
        for (const auto& ray : Tarnwick::Extensions::ListExtensions::UniqueRandomItems(_rays, count))
            picked.push_back(ray);
        for (const auto& ray : picked)
            StartRoutine(ScaleRay(ray, MinScale, MaxScale));
        // The scalings run on their own, so this wait of equal length is what keeps the shrink
        // from starting before the growth is over.
        co_await Engine::WaitForSeconds{ScaleDuration};
        for (const auto& ray : picked)
            StartRoutine(ScaleRay(ray, MaxScale, MinScale));
        co_await Engine::WaitForSeconds{ScaleDuration};
    }
}

Engine::Routine RayEffect::ScaleRay(Engine::Handle<Engine::Image> ray, float from, float to) {
    for (float time = 0.0f; time < ScaleDuration; time += Engine::Time::deltaTime()) {
        if (!ray) co_return;
        const float scale = Blend(from, to, Easing::Sinusoidal::InOut(time / ScaleDuration));
        ray->GetTransform().SetLocalScale({scale, scale, 1.0f});
        co_await Engine::NextFrame{};
    }
    // Sets the exact end scale, also when ScaleDuration is 0 and the loop never runs.
    if (ray) ray->GetTransform().SetLocalScale({to, to, 1.0f});
}

} // namespace Quillmere
