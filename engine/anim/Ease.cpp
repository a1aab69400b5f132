/*
 * Computes the easing curves and converts between their names and enum values. Evaluate picks a
 * formula by type; the symmetric polynomial, circular, back, elastic and exponential forms go
 * through InOut, which doubles the time and chooses a half, while the bounce forms share
 * BounceOut. Parse and Name rely on the name table having the same order as EaseType.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <cmath>

namespace Engine {
namespace {

constexpr float Pi = 3.14159274f;
constexpr float TwoPi = 6.28318548f;
// Sets how far the back curves swing past their ends: about 10% of the distance, with
// easeOutBack(0.5) near 1.088.
constexpr float BackS = 1.70158f;
constexpr float BackS2 = 2.5949095f; // BackS * 1.525, for the symmetric form

// Four parabolas of equal curvature, each centred on its own low point. As 7.5625 is 2.75 squared,
// neighbours meet at exactly 1: at k = 1/2.75 the first gives 1 and the second 0.25 + 0.75.
float BounceOut(float k) {
    if (k < 1.0f / 2.75f) return 7.5625f * k * k;
    if (k < 2.0f / 2.75f) {
        float t = k - 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        float t = k - 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    float t = k - 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The doubled time m = 2k of the symmetric forms: m < 1 takes the first half, m = 1 the second.
template <class First, class Second> float InOut(float k, First first, Second second) {
    float m = 2.0f * k;
    return m < 1.0f ? first(m) : second(m);
}

// Order must match EaseType entry by entry, since Parse and Name cast between index and enum
// value. A new curve needs its place in both and a larger array size.
constexpr std::array<std::string_view, 31> Names = {
    "linear",          "easeInSine",    "easeOutSine",    "easeInOutSine",    "easeInQuad",   "easeOutQuad",
    "easeInOutQuad",   "easeInCubic",   "easeOutCubic",   "easeInOutCubic",   "easeInQuart",  "easeOutQuart",
    "easeInOutQuart",  "easeInQuint",   "easeOutQuint",   "easeInOutQuint",   "easeInExpo",   "easeOutExpo",
    "easeInOutExpo",   "easeInCirc",    "easeOutCirc",    "easeInOutCirc",    "easeInBack",   "easeOutBack",
    "easeInOutBack",   "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeInBounce", "easeOutBounce",
    "easeInOutBounce",
};

} // namespace

float Ease::Evaluate(EaseType type, float k) {
    switch (type) {
    case EaseType::Linear:
        return k;
    case EaseType::EaseInSine:
        return 1.0f - std::cos(k * Pi * 0.5f);
    case EaseType::EaseOutSine:
        return std::sin(k * Pi * 0.5f);
    case EaseType::EaseInOutSine:
        return 0.5f * (1.0f - std::cos(Pi * k));
    case EaseType::EaseInQuad:
        return k * k;
    case EaseType::EaseOutQuad:
        return k * (2.0f - k);
    case EaseType::EaseInOutQuad:
        return InOut(
            k, [](float m) { return 0.5f * m * m; },
            [](float m) {
                // The halves join at 0.5: m = 1 gives t = 0 and -0.5 * -1. For k = 0.75, m is 1.5,
                // t is 0.5 and the result 0.875.
                float t = m - 1.0f;
                return -0.5f * (t * (t - 2.0f) - 1.0f);
            });
    case EaseType::EaseInCubic:
        return k * k * k;
    case EaseType::EaseOutCubic: {
        float t = k - 1.0f;
        return t * t * t + 1.0f;
    }
    case EaseType::EaseInOutCubic:
        return InOut(
            k, [](float m) { return 0.5f * m * m * m; },
            [](float m) {
                // Here t runs from -1 to 0, so the cubic climbs from 0.5 at m = 1 to 1 at m = 2.
                float t = m - 2.0f;
                return 0.5f * (t * t * t + 2.0f);
            });
    case EaseType::EaseInQuart:
        return k * k * k * k;
    case EaseType::EaseOutQuart: {
        float t = k - 1.0f;
        return 1.0f - t * t * t * t;
    }
    case EaseType::EaseInOutQuart:
        return InOut(
            k, [](float m) { return 0.5f * m * m * m * m; },
            [](float m) {
                float t = m - 2.0f;
                return -0.5f * (t * t * t * t - 2.0f);
            });
    case EaseType::EaseInQuint:
        return k * k * k * k * k;
    case EaseType::EaseOutQuint: {
        float t = k - 1.0f;
        return t * t * t * t * t + 1.0f;
    }
    case EaseType::EaseInOutQuint:
        return InOut(
            k, [](float m) { return 0.5f * m * m * m * m * m; },
            [](float m) {
                float t = m - 2.0f;
                return 0.5f * (t * t * t * t * t + 2.0f);
            });
    case EaseType::EaseInExpo:
        // The power alone would give 1/1024 at k = 0, so the start is set to exactly 0.
        return k == 0.0f ? 0.0f : std::pow(1024.0f, k - 1.0f);
    case EaseType::EaseOutExpo:
        // Mirrors the case above: without the test the curve would stop at 1 - 1/1024.
        return k == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * k);
    case EaseType::EaseInOutExpo:
        if (k == 0.0f) return 0.0f;
        if (k == 1.0f) return 1.0f;
        return InOut(
            k, [](float m) { return 0.5f * std::pow(1024.0f, m - 1.0f); },
            [](float m) { return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (m - 1.0f))); });
    case EaseType::EaseInCirc:
        // k has to stay within [-1, 1]; beyond that the root is of a negative number and the
        // result is NaN.
        return 1.0f - std::sqrt(1.0f - k * k);
    case EaseType::EaseOutCirc: {
        float t = k - 1.0f;
        return std::sqrt(1.0f - t * t);
    }
    case EaseType::EaseInOutCirc:
        return InOut(
            k, [](float m) { return -0.5f * (std::sqrt(1.0f - m * m) - 1.0f); },
            [](float m) {
                float t = m - 2.0f;
                return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
            });
    case EaseType::EaseInBack:
        // Dips below 0 before rising: k = 0.5 gives about -0.088. Code using the progress must
        // accept values outside [0, 1].
        return k * k * ((BackS + 1.0f) * k - BackS);
    case EaseType::EaseOutBack: {
        float t = k - 1.0f;
        return t * t * ((BackS + 1.0f) * t + BackS) + 1.0f;
    }
    case EaseType::EaseInOutBack:
        return InOut(
            k, [](float m) { return 0.5f * m * m * ((BackS2 + 1.0f) * m - BackS2); },
            [](float m) {
                // Uses the larger BackS2 in both halves because each is scaled by 0.5, which keeps
                // the overshoot near 10%.
                float t = m - 2.0f;
                return 0.5f * (t * t * ((BackS2 + 1.0f) * t + BackS2) + 2.0f);
            });
    case EaseType::EaseInElastic: {
        if (k == 0.0f) return 0.0f;
        if (k == 1.0f) return 1.0f;
        float t = k - 1.0f;
        // The period is 0.4 and the shift 0.1 a quarter of it, so at t = 0 the sine is -1 and the
        // result 1. At k = 0 the formula would leave about -0.001, hence the exact end points
        // above.
        return -(std::pow(2.0f, 10.0f * t) * std::sin((t - 0.1f) * TwoPi / 0.4f));
    }
    case EaseType::EaseOutElastic:
        if (k == 0.0f) return 0.0f;
        if (k == 1.0f) return 1.0f;
        return std::pow(2.0f, -10.0f * k) * std::sin((k - 0.1f) * TwoPi / 0.4f) + 1.0f;
    case EaseType::EaseInOutElastic:
        // Tweens end exactly on their target, so the symmetric elastic form gets the end points too.
        if (k == 0.0f) return 0.0f;
        if (k == 1.0f) return 1.0f;
        return InOut(
            k,
            [](float m) {
                // Both halves count t from the middle, where the sine is -1: this one reaches 0.5
                // and the other starts at -0.5 + 1.
                float t = m - 1.0f;
                return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - 0.1f) * TwoPi / 0.4f);
            },
            [](float m) {
                float t = m - 1.0f;
                return 0.5f * std::pow(2.0f, -10.0f * t) * std::sin((t - 0.1f) * TwoPi / 0.4f) + 1.0f;
            });
    case EaseType::EaseInBounce:
        // The falling bounce played backwards: time and progress are both flipped.
        return 1.0f - BounceOut(1.0f - k);
    case EaseType::EaseOutBounce:
        return BounceOut(k);
    case EaseType::EaseInOutBounce:
        // Each half squeezes a full bounce into half the time and height. For k = 0.25,
        // BounceOut(0.5) is 0.765625, giving about 0.117.
        return k < 0.5f ? 0.5f * (1.0f - BounceOut(1.0f - 2.0f * k))
                        : 0.5f * BounceOut(2.0f * k - 1.0f) + 0.5f;
    }
    // Reached only by a value that is not an enumerator, which then behaves as linear.
    return k;
}

std::optional<EaseType> Ease::Parse(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return static_cast<EaseType>(i);
    }
    return std::nullopt;
}

std::string_view Ease::Name(EaseType type) {
    // No range check: the type has to be one of the enumerators.
    return Names[static_cast<std::size_t>(type)];
}

} // namespace Engine
