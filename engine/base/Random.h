#pragma once
// The engine's uniform random source (main thread only). An integer draw between a and b yields a to
// b - 1; a real draw between a and b may yield either bound. Tests seed it or script exact results.

#include <cstdint>
#include <vector>

#include "engine/base/Vec2.h"

namespace Engine {

class Random {
public:
    // Drawing.
    static int Range(int minInclusive, int maxExclusive); // minInclusive when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value(); // 0..1, both bounds included
    // Uniform over the disc of radius 1. Scripted, it takes the next two values as its x and y (y 0 when
    // the script ends after x).
    static Vec2 InsideUnitCircle();

    // Seeding and scripting. A scripted value is returned as it is by the next draw of any kind
    // (ints are truncated), in order; when the script runs out the seeded generator takes over again.
    static void InitState(std::uint32_t seed);
    static void Script(std::vector<double> values);
    static void ClearScript();
};

} // namespace Engine
