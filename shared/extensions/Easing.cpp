#include "shared/extensions/Easing.h"

#include <cmath>

namespace {

constexpr float Pi = 3.14159274f;
constexpr float TwoPi = 6.28318548f;

float Pow(float base, float exponent) {
    return std::pow(base, exponent);
}

} // namespace

const float Easing::Back::s = 1.70158f;
const float Easing::Back::s2 = 2.5949095f;

float Easing::Linear(float k) {
    return k;
}

float Easing::Quadratic::In(float k) {
    return k * k;
}
float Easing::Quadratic::Out(float k) {
    return k * (2.0f - k);
}
float Easing::Quadratic::InOut(float k) {
    float m = k * 2.0f;
    if (m < 1.0f) return 0.5f * m * m;
    float t = m - 1.0f;
    return -0.5f * (t * (t - 2.0f) - 1.0f);
}

float Easing::Cubic::In(float k) {
    return k * k * k;
}
float Easing::Cubic::Out(float k) {
    float t = k - 1.0f;
    return t * t * t + 1.0f;
}
float Easing::Cubic::InOut(float k) {
    float m = k * 2.0f;
    if (m < 1.0f) return 0.5f * m * m * m;
    float t = m - 2.0f;
    return 0.5f * (t * t * t + 2.0f);
}

float Easing::Quartic::In(float k) {
    return k * k * k * k;
}
float Easing::Quartic::Out(float k) {
    float t = k - 1.0f;
    return 1.0f - t * t * t * t;
}
float Easing::Quartic::InOut(float k) {
    float m = k * 2.0f;
    if (m < 1.0f) return 0.5f * m * m * m * m;
    float t = m - 2.0f;
    return -0.5f * (t * t * t * t - 2.0f);
}

float Easing::Quintic::In(float k) {
    return k * k * k * k * k;
}
float Easing::Quintic::Out(float k) {
    float t = k - 1.0f;
    return t * t * t * t * t + 1.0f;
}
float Easing::Quintic::InOut(float k) {
    float m = k * 2.0f;
    if (m < 1.0f) return 0.5f * m * m * m * m * m;
    float t = m - 2.0f;
    return 0.5f * (t * t * t * t * t + 2.0f);
}

float Easing::Sinusoidal::In(float k) {
    return 1.0f - std::cos(k * Pi * 0.5f);
}
float Easing::Sinusoidal::Out(float k) {
    return std::sin(k * Pi * 0.5f);
}
float Easing::Sinusoidal::InOut(float k) {
    return 0.5f * (1.0f - std::cos(Pi * k));
}

float Easing::Exponential::In(float k) {
    return k == 0.0f ? 0.0f : Pow(1024.0f, k - 1.0f);
}
float Easing::Exponential::Out(float k) {
    return k == 1.0f ? 1.0f : 1.0f - Pow(2.0f, -10.0f * k);
}
float Easing::Exponential::InOut(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    float m = k * 2.0f;
    if (m < 1.0f) return 0.5f * Pow(1024.0f, m - 1.0f);
    return 0.5f * (2.0f - Pow(2.0f, -10.0f * (m - 1.0f)));
}

float Easing::Circular::In(float k) {
    return 1.0f - std::sqrt(1.0f - k * k);
}
float Easing::Circular::Out(float k) {
    float t = k - 1.0f;
    return std::sqrt(1.0f - t * t);
}
float Easing::Circular::InOut(float k) {
    float m = k * 2.0f;
    if (m < 1.0f) return -0.5f * (std::sqrt(1.0f - m * m) - 1.0f);
    float t = m - 2.0f;
    return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
}

float Easing::Elastic::In(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    float t = k - 1.0f;
    return -(Pow(2.0f, 10.0f * t) * std::sin((t - 0.1f) * TwoPi / 0.4f));
}
float Easing::Elastic::Out(float k) {
    if (k == 0.0f) return 0.0f;
    if (k == 1.0f) return 1.0f;
    return Pow(2.0f, -10.0f * k) * std::sin((k - 0.1f) * TwoPi / 0.4f) + 1.0f;
}
float Easing::Elastic::InOut(float k) {
    // No end-point cases: the symmetric form ends a hair beyond 0 and 1.
    float m = k * 2.0f;
    float t = m - 1.0f;
    if (m < 1.0f) return -0.5f * Pow(2.0f, 10.0f * t) * std::sin((t - 0.1f) * TwoPi / 0.4f);
    return 0.5f * Pow(2.0f, -10.0f * t) * std::sin((t - 0.1f) * TwoPi / 0.4f) + 1.0f;
}

float Easing::Back::In(float k) {
    return k * k * ((s + 1.0f) * k - s);
}
float Easing::Back::Out(float k) {
    float t = k - 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}
float Easing::Back::InOut(float k) {
    float m = k * 2.0f;
    if (m < 1.0f) return 0.5f * (m * m * ((s2 + 1.0f) * m - s2));
    float t = m - 2.0f;
    return 0.5f * (t * t * ((s2 + 1.0f) * t + s2) + 2.0f);
}

float Easing::Bounce::In(float k) {
    return 1.0f - Out(1.0f - k);
}
float Easing::Bounce::Out(float k) {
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
float Easing::Bounce::InOut(float k) {
    if (k < 0.5f) return 0.5f * (1.0f - Out(1.0f - k * 2.0f));
    return 0.5f * Out(k * 2.0f - 1.0f) + 0.5f;
}
