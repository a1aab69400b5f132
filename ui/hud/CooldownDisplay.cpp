/*
 * Both functions are pure arithmetic on their arguments and bound out-of-range input themselves,
 * so a caller may pass a remaining time that has already run below zero.
 */
#include "ui/hud/CooldownDisplay.h"

#include <algorithm>
#include <cstdio>

namespace Quillmere {

std::string CooldownDisplay::Text(std::int64_t secondsRemaining) {
    const std::int64_t seconds = std::max<std::int64_t>(secondsRemaining, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

float CooldownDisplay::FillAmount(std::int64_t secondsRemaining, std::int64_t cooldown) {
    if (cooldown <= 0) return 1.0f;
    // With 90 of 120 s left this is 1 - 0.75 = 0.25.
    const float spent = 1.0f - static_cast<float>(secondsRemaining) / static_cast<float>(cooldown);
    return std::clamp(spent, 0.0f, 1.0f);
}

} // namespace Quillmere
