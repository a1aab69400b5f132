/*
 * Runs two separate animations, a rotation loop on the mark's image and a scale pulse on the whole
 * button, each with its own routine id so that restarting one leaves the other alone. SetMarkShown
 * instead stops both before it decides on a new wiggle. The mark is looked up on first use, so a
 * subclass may ask for it before Awake has run.
 */
#include "ui/hud/ExclamationMark.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "shared/extensions/Easing.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/hud/UITween.h"

namespace Quillmere {

using Tarnwick::Extensions::SceneObjectExtension;

void ExclamationMark::OnCreated() {
    if (_created) return;
    _created = true;
    _exclamationImage =
        SceneObjectExtension::SearchForNamedChild<Engine::Image>(GetTransform(), "ExclamationMark", true);
    // Inside the once-only guard, so that a later lookup cannot hide a mark that has since been
    // shown.
    if (_exclamationImage) _exclamationImage->GetSceneObject().SetActive(false);
}

Engine::Image* ExclamationMark::ExclamationImage() {
    OnCreated();
    return _exclamationImage.Get();
}

bool ExclamationMark::IsMarkShown() {
    Engine::Image* mark = ExclamationImage();
    // Reads the mark's own flag, which stays set while the button around it is inactive; OnEnable
    // relies on that to resume the wiggle.
    return mark && mark->GetSceneObject().IsActiveSelf();
}

void ExclamationMark::SetMarkShown(bool shown) {
    if (Engine::Image* mark = ExclamationImage()) mark->GetSceneObject().SetActive(shown);
    StopAllRoutines();
    // Both routines have just been stopped, so their ids are cleared to keep Wiggle and Pulsate
    // from stopping a stale one.
    _wiggling = {};
    _pulsating = {};
    if (shown && GetSceneObject().IsActiveInHierarchy()) Wiggle(true);
}

void ExclamationMark::OnEnable() {
    if (IsMarkShown()) Wiggle(true);
}

void ExclamationMark::Wiggle(bool active) {
    StopRoutine(_wiggling);
    _wiggling = active ? StartRoutine(WiggleLoop()) : Engine::RoutineId{};
}

void ExclamationMark::Pulsate(bool active) {
    StopRoutine(_pulsating);
    _pulsating = active ? StartRoutine(PulseOnce()) : Engine::RoutineId{};
}

Engine::Routine ExclamationMark::WiggleLoop() {
    struct Swing {
        float from, to, duration;
        UITween::EasingFunction easing;
    };
    // Each swing starts at the angle where the previous one ended, and the last returns to 0, so
    // the mark never jumps. The motion takes 0.1 + 3 x 0.2 + 0.1 = 0.8 s.
    static constexpr Swing kSwings[] = {
        {0.0f, 15.0f, 0.1f, &Easing::Sinusoidal::Out},  {15.0f, -15.0f, 0.2f, &Easing::Cubic::InOut},
        {-15.0f, 15.0f, 0.2f, &Easing::Cubic::InOut},   {15.0f, -15.0f, 0.2f, &Easing::Cubic::InOut},
        {-15.0f, 0.0f, 0.1f, &Easing::Sinusoidal::Out},
    };
    const Engine::Handle<Engine::Image> mark = _exclamationImage;
    while (true) {
        for (const Swing& swing : kSwings) {
            co_await UITween::Run(swing.duration, swing.easing, [&](float k) {
                if (mark)
                    mark->GetSceneObject().GetTransform().SetLocalEulerAngles(
                        {0.0f, 0.0f, UITween::Blend(swing.from, swing.to, k)});
            });
        }
        co_await Engine::WaitForSeconds{1.0f};
    }
}

Engine::Routine ExclamationMark::PulseOnce() {
    Engine::Transform& button = GetTransform();
    // The returned step function copies from and to, since these parameters are gone once scale
    // returns, while the tween calls it later.
    auto scale = [&button](float from, float to) {
        return [&button, from, to](float k) {
            const float s = UITween::Blend(from, to, k);
            button.SetLocalScale({s, s, s});
        };
    };
    for (int pulse = 0; pulse < 2; ++pulse) {
        // The pause falls only between the pulses, giving 4 x 0.3 + 0.1 = 1.3 s.
        if (pulse > 0) co_await Engine::WaitForSeconds{0.1f};
        co_await UITween::Run(0.3f, &Easing::Back::Out, scale(1.0f, 1.5f));
        co_await UITween::Run(0.3f, &Easing::Back::In, scale(1.5f, 1.0f));
    }
}

} // namespace Quillmere
