/*
 * Launches a ring of star particles, giving each its whole life up front as chained tweens for
 * movement, scale, fade and turn, so nothing has to be updated afterwards.
 */
#include "ui/menus/StarBurst.h"

#include <cmath>
#include <numbers>

#include "engine/base/Vec3.h"
#include "engine/ui/RectTransform.h"
#include "ui/effects/OverlayParticleManager.h"
#include "world/entities/OverlayParticle.h"

namespace Quillmere {

void StarBurst::Emit(OverlayParticleManager& overlay, Engine::Vec2 from) const {
    constexpr float Distance = 200.0f;
    constexpr float Life = 1.0f; // seconds
    constexpr float Out = 0.75f; // when the stars start to shrink and fade
    const Engine::Vec3 view{0.0f, 0.0f, 1.0f};
    for (int k = 0; k < count; ++k) {
        // Angles start at (0, 200) and grow by `stepDegrees`: with a step of 45, star 2 is at 90
        // degrees and ends at `from` + (-200, 0).
        const float angle = static_cast<float>(k) * stepDegrees * std::numbers::pi_v<float> / 180.0f;
        // (0, Distance) turned by the star's angle.
        const Engine::Vec2 to = from + Engine::Vec2{-Distance * std::sin(angle), Distance * std::cos(angle)};
        OverlayParticle& star = overlay.CreateBasicParticle("Star_Detail_Stage3");
        if (Engine::RectTransform* rect = star.RectTransform()) rect->SetSizeDelta({80.0f, 80.0f});
        // The second scale and fade start at 0.75 s and last 0.25 s, ending exactly at `Life`. A
        // `scaleInDuration` above 0.75 would overlap the shrinking.
        star.MoveBetween(from, to, Life, &Easing::Sinusoidal::Out)
            .Scale(0.0f, 1.0f, scaleInDuration, scaleInEasing)
            .Scale(1.0f, 0.0f, Life - Out, &Easing::Sinusoidal::Out, Out)
            .Fade(0.0f, 1.0f, Out, &Easing::Sinusoidal::In)
            .Fade(1.0f, 0.0f, Life - Out, &Easing::Sinusoidal::In, Out);
        if (turnLate) {
            star.Rotate(0.0f, turnDegrees, view, Life - Out, &Easing::Sinusoidal::Out, Out);
        } else {
            star.Rotate(0.0f, turnDegrees, view, Out, &Easing::Cubic::InOut)
                .Rotate(turnDegrees, 0.0f, view, Life - Out, &Easing::Sinusoidal::Out, Out);
        }
        star.Destroy(Life);
    }
}

} // namespace Quillmere
