/*
 * Evaluates closed formulas from their arguments alone, with no shared state. The angle helpers
 * all end in one cosine and sine pair, and the weight curves are fixed coefficients fed to the two
 * polynomial evaluators.
 */
#include "shared/extensions/MathExtensions.h"

#include <algorithm>
#include <cmath>

namespace Tarnwick {

// A value of 0 gives 0 and a value of 2 gives 0.9 x maximum; negative values give results of the
// opposite sign to maximum.
float MathExtensions::LimitExtreme(float value, float maximum) {
    return (1.0f - std::pow(10.0f, -0.5f * value)) * maximum;
}

Engine::Vec2 MathExtensions::RadianToVector2(float radian) {
    return {std::cos(radian), std::sin(radian)};
}
Engine::Vec2 MathExtensions::RadianToVector2(float radian, float length) {
    return RadianToVector2(radian) * length;
}
Engine::Vec2 MathExtensions::DegreeToVector2(float degree) {
    return RadianToVector2(degree * 0.017453292f);
}
Engine::Vec2 MathExtensions::DegreeToVector2(float degree, float length) {
    return RadianToVector2(degree * 0.017453292f, length);
}

float MathExtensions::Spring(float from, float to, float time) {
    // The clamp also keeps 1 - t from going negative, where the fractional power below would yield
    // NaN.
    const float t = std::clamp(time, 0.0f, 1.0f);
    // At t = 1 the power term is 0 and the last factor is 1, so shape is exactly 1; in between it
    // can pass 1 and overshoot.
    const float shape =
        (t + std::sin(t * 3.1415927f * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f)) *
        (1.0f + 1.2f * (1.0f - t));
    return from + (to - from) * shape;
}

float MathExtensions::EvaluateBinomial(float a, float b, float c, float x) {
    return a * x * x + b * x + c;
}
float MathExtensions::EvaluateTrinomial(float a, float b, float c, float d, float x) {
    return a * x * x * x + b * x * x + c * x + d;
}
float MathExtensions::WeightLow(float x) {
    return EvaluateBinomial(-1.0f, 2.0f, 0.0f, x);
}
float MathExtensions::WeightHigh(float x) {
    return EvaluateBinomial(1.0f, 0.0f, 0.0f, x);
}
float MathExtensions::WeightLowTri(float x) {
    return EvaluateTrinomial(2.0f, -3.0f, 2.0f, 0.0f, x);
}
float MathExtensions::WeightHighTri(float x) {
    return EvaluateTrinomial(-2.0f, 3.0f, 0.0f, 0.0f, x);
}
float MathExtensions::WeightLowInverseTri(float x) {
    return EvaluateTrinomial(2.0f, -3.0f, 0.0f, 1.0f, x);
}
float MathExtensions::WeightHighInverseTri(float x) {
    return EvaluateTrinomial(-2.0f, 3.0f, -2.0f, 1.0f, x);
}

// Both vectors need a non-zero length, since the product of lengths is the divisor.
float MathExtensions::CosAngleBetweenVectors(Engine::Vec2 a, Engine::Vec2 b) {
    return Engine::Vec2::Dot(a, b) / (a.Magnitude() * b.Magnitude());
}

} // namespace Tarnwick
