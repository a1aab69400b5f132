#pragma once
// The double whose shortest text equals the float's shortest text, so 0.8f is written as 0.8, not as
// 0.800000011920929. Non-finite floats become 0.

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Engine::Json {

inline double ShortestFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

} // namespace Engine::Json
