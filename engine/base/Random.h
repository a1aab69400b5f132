#pragma once
// The engine's uniform random source (main thread only). An integer draw between a and b yields a to
// b - 1; a real draw between a and b may yield either bound. Tests seed it or script exact results.

#include <cstdint>
#include <vector>

namespace Engine {

class Random {
public:
    // Drawing.
    static int Range(int minInclusive, int maxExclusive); // minInclusive when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value(); // 0..1, both bounds included

    // Seeding and scripting. A scripted value is returned as it is by the next draw of either kind
    // (ints are truncated), in order; when the script runs out the seeded generator takes over again.
    static void InitState(std::uint32_t seed);
    static void Script(std::vector<double> values);
    static void ClearScript();
};

} // namespace Engine
