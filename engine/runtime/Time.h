#pragma once
// The frame clock. The frame loop advances it once a frame; tests drive it through the frame loop with
// the deltas they choose. Main thread only. Times are seconds.

#include <cstdint>

namespace Engine {

class Time {
public:
    // This frame. Inside a fixed step, deltaTime is the fixed step's length.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();                // 0.02 unless set
    static void SetFixedDeltaTime(float seconds); // throws std::invalid_argument unless positive and finite
    static bool inFixedTimeStep();

    // Clocks since the first frame: scaled, unscaled, and scaled since the active scene changed.
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float fixedTime(); // scaled time reached by the current or last fixed step

    // Scale of game time against real time; 0 pauses it.
    static float timeScale();
    static void SetTimeScale(float scale); // throws std::invalid_argument when negative or not finite

    // The number of frames begun.
    static std::int64_t frameCount();

    // The clocks at full precision, for waits that compare against them.
    static double timeExact();
    static double unscaledTimeExact();

    // Driven by the frame loop and the scene registry.
    static void BeginFrame(float unscaledDeltaSeconds);
    static void BeginFixedStep();
    static void EndFixedSteps();
    static void MarkLevelLoaded();
    // Tests: back to the state before the first frame, with scale 1 and fixed step 0.02.
    static void Reset();
};

} // namespace Engine
