/*
 * Gives the curves a uniform one-argument form by handing k unchanged to the engine's tween
 * evaluator with a fixed curve type. The symmetric elastic curve is the exception and computes its
 * value here from k alone. No function keeps state between calls, so they can be called in any
 * order.
 */
#include "shared/extensions/Easing.h"

#include <cmath>

#include "engine/anim/Ease.h"

// The curves are the engine's tween curves; only the symmetric elastic curve differs (see below).

namespace {

using Engine::Ease;
using Engine::EaseType;

constexpr float TwoPi = 6.28318548f;

} // namespace

// These static const members are not constexpr, so a float value cannot be given inside the class;
// they need one definition in a single source file.
const float Easing::Back::s = 1.70158f;
// Written out as a literal, so a change to s does not carry over to it.
const float Easing::Back::s2 = 2.5949095f;

float Easing::Linear(float k) {
    return Ease::Evaluate(EaseType::Linear, k);
}

float Easing::Quadratic::In(float k) {
    return Ease::Evaluate(EaseType::EaseInQuad, k);
}
float Easing::Quadratic::Out(float k) {
    return Ease::Evaluate(EaseType::EaseOutQuad, k);
}
float Easing::Quadratic::InOut(float k) {
    return Ease::Evaluate(EaseType::EaseInOutQuad, k);
}

float Easing::Cubic::In(float k) {
    return Ease::Evaluate(EaseType::EaseInCubic, k);
}
float Easing::Cubic::Out(float k) {
    return Ease::Evaluate(EaseType::EaseOutCubic, k);
}
float Easing::Cubic::InOut(float k) {
    return Ease::Evaluate(EaseType::EaseInOutCubic, k);
}

float Easing::Quartic::In(float k) {
    return Ease::Evaluate(EaseType::EaseInQuart, k);
}
float Easing::Quartic::Out(float k) {
    return Ease::Evaluate(EaseType::EaseOutQuart, k);
}
float Easing::Quartic::InOut(float k) {
    return Ease::Evaluate(EaseType::EaseInOutQuart, k);
}

float Easing::Quintic::In(float k) {
    return Ease::Evaluate(EaseType::EaseInQuint, k);
}
float Easing::Quintic::Out(float k) {
    return Ease::Evaluate(EaseType::EaseOutQuint, k);
}
float Easing::Quintic::InOut(float k) {
    return Ease::Evaluate(EaseType::EaseInOutQuint, k);
}

float Easing::Sinusoidal::In(float k) {
    return Ease::Evaluate(EaseType::EaseInSine, k);
}
float Easing::Sinusoidal::Out(float k) {
    return Ease::Evaluate(EaseType::EaseOutSine, k);
}
float Easing::Sinusoidal::InOut(float k) {
    return Ease::Evaluate(EaseType::EaseInOutSine, k);
}

float Easing::Exponential::In(float k) {
    return Ease::Evaluate(EaseType::EaseInExpo, k);
}
float Easing::Exponential::Out(float k) {
    return Ease::Evaluate(EaseType::EaseOutExpo, k);
}
float Easing::Exponential::InOut(float k) {
    return Ease::Evaluate(EaseType::EaseInOutExpo, k);
}

float Easing::Circular::In(float k) {
    return Ease::Evaluate(EaseType::EaseInCirc, k);
}
float Easing::Circular::Out(float k) {
    return Ease::Evaluate(EaseType::EaseOutCirc, k);
}
float Easing::Circular::InOut(float k) {
    return Ease::Evaluate(EaseType::EaseInOutCirc, k);
}

float Easing::Elastic::In(float k) {
    return Ease::Evaluate(EaseType::EaseInElastic, k);
}
float Easing::Elastic::Out(float k) {
    return Ease::Evaluate(EaseType::EaseOutElastic, k);
}
float Easing::Elastic::InOut(float k) {
    // No end-point cases: the symmetric form ends a hair beyond 0 and 1, unlike the tween curve.
    float m = k * 2.0f;
    // t runs from -1 at the start through 0 at the middle to 1 at the end, so both halves share
    // one sine term and differ in the sign of the exponent.
    float t = m - 1.0f;
    // The swing grows towards the middle. At k = 0, t is -1, the sine is 1 and the result is -0.5
    // x 2^-10, about -0.0005.
    if (m < 1.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - 0.1f) * TwoPi / 0.4f);
    // The swing dies away around 1. At k = 0.5 the sine is -1 and the result is 0.5, which is also
    // where the first half arrives, so the curve has no jump. At k = 1 it gives about 1.0005.
    return 0.5f * std::pow(2.0f, -10.0f * t) * std::sin((t - 0.1f) * TwoPi / 0.4f) + 1.0f;
}

float Easing::Bounce::In(float k) {
    return Ease::Evaluate(EaseType::EaseInBounce, k);
}
float Easing::Bounce::Out(float k) {
    return Ease::Evaluate(EaseType::EaseOutBounce, k);
}
float Easing::Bounce::InOut(float k) {
    return Ease::Evaluate(EaseType::EaseInOutBounce, k);
}

float Easing::Back::In(float k) {
    return Ease::Evaluate(EaseType::EaseInBack, k);
}
float Easing::Back::Out(float k) {
    return Ease::Evaluate(EaseType::EaseOutBack, k);
}
float Easing::Back::InOut(float k) {
    return Ease::Evaluate(EaseType::EaseInOutBack, k);
}
