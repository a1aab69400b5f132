#pragma once
// Curve and vector formulas in single precision.

#include "engine/base/Vec2.h"

namespace Tarnwick {

class MathExtensions {
public:
    // (1 - 10^(-0.5 value)) x maximum: approaches `maximum` as `value` grows.
    static float LimitExtreme(float value, float maximum);

    // Unit (or scaled) vectors at an angle.
    static Engine::Vec2 RadianToVector2(float radian);
    static Engine::Vec2 RadianToVector2(float radian, float length);
    static Engine::Vec2 DegreeToVector2(float degree);
    static Engine::Vec2 DegreeToVector2(float degree, float length);

    // A springy interpolation from `from` to `to`; `time` is clamped to [0, 1] and the ends are exact.
    static float Spring(float from, float to, float time);

    // Polynomials and the six fixed weight curves on [0, 1].
    static float EvaluateBinomial(float a, float b, float c, float x);
    static float EvaluateTrinomial(float a, float b, float c, float d, float x);
    static float WeightLow(float x);
    static float WeightHigh(float x);
    static float WeightLowTri(float x);
    static float WeightHighTri(float x);
    static float WeightLowInverseTri(float x);
    static float WeightHighInverseTri(float x);

    static float CosAngleBetweenVectors(Engine::Vec2 a, Engine::Vec2 b);
};

} // namespace Tarnwick
