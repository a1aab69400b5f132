/*
 * Serves every draw from one shared state: a queue of scripted values and a Mersenne Twister
 * generator. A draw asks TakeScripted first and turns to the generator only when the queue is
 * empty, so scripted draws leave the seeded sequence where it was. InitState touches only the
 * generator, and Script and ClearScript touch only the queue.
 */
#include "engine/base/Random.h"

#include <cmath>
#include <deque>
#include <numbers>
#include <random>

namespace Engine {
namespace {

struct RandomState {
    std::mt19937 generator{std::random_device{}()};
    std::deque<double> script;
};

// Built on the first call and seeded from the system's random device until InitState reseeds it.
RandomState& State() {
    static RandomState state;
    return state;
}

bool TakeScripted(double& value) {
    auto& script = State().script;
    if (script.empty()) return false;
    value = script.front();
    script.pop_front();
    return true;
}

} // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    double scripted;
    // Scripted values bypass the bounds.
    if (TakeScripted(scripted)) return static_cast<int>(scripted);
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    return distribution(State().generator);
}

float Random::Range(float minInclusive, float maxInclusive) {
    double scripted;
    if (TakeScripted(scripted)) return static_cast<float>(scripted);
    // Draw on 0..2^24 inclusive so that both bounds can come up.
    std::uniform_int_distribution<std::uint32_t> distribution(0, 1u << 24);
    // A float holds every integer up to 2^24 exactly, so t is exact; a draw of 2^23 gives 0.5.
    float t = static_cast<float>(distribution(State().generator)) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

Vec2 Random::InsideUnitCircle() {
    double x;
    double y;
    if (TakeScripted(x)) {
        if (!TakeScripted(y)) y = 0.0;
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    // The square root of the radius keeps the density even towards the rim.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float radius = std::sqrt(unit(State().generator));
    const float angle = 2.0f * std::numbers::pi_v<float> * unit(State().generator);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Random::InitState(std::uint32_t seed) {
    State().generator.seed(seed);
}

void Random::Script(std::vector<double> values) {
    auto& script = State().script;
    // Replaces whatever was still queued instead of appending to it.
    script.assign(values.begin(), values.end());
}

void Random::ClearScript() {
    State().script.clear();
}

} // namespace Engine
