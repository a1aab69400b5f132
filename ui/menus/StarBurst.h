#pragma once
// The burst of stars that greets a newcomer in the guestbook: stars fly out from a point at even angles,
// growing, fading and turning in, then shrinking and fading out, and each goes after a second.

#include "engine/base/Vec2.h"
#include "shared/extensions/Easing.h"

namespace Quillmere {

class OverlayParticleManager;

struct StarBurst {
    int count = 8;
    float stepDegrees = 45.0f;
    float scaleInDuration = 0.75f;
    Easing::Function scaleInEasing = &Easing::Quadratic::In;
    // The turn about the view axis: to `turnDegrees` over the first 0.75 s, then back to 0; or, when
    // `turnLate`, once from 0 to `turnDegrees` over the last 0.25 s.
    float turnDegrees = -180.0f;
    bool turnLate = false;

    // The card's burst, and the region page's.
    static StarBurst Card() { return {}; }
    static StarBurst Region() { return {5, 72.0f, 0.25f, &Easing::Sinusoidal::Out, 90.0f, true}; }

    // Launches the stars from the world position `from` on the overlay.
    void Emit(OverlayParticleManager& overlay, Engine::Vec2 from) const;
};

} // namespace Quillmere
