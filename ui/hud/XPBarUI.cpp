/*
 * Turns experience totals into an image fill between 0 and 1 and animates it with frame-by-frame
 * routines. The total at which the current level began is kept between calls, so initialising or
 * levelling up has to set it before a later gain can be measured against it. A gain starts one
 * growing routine, while a level-up chains two of them around a reset to 0. The text and image are
 * looked up on demand and may be absent.
 */
#include "ui/hud/XPBarUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shared/extensions/SceneObjectExtension.h"

namespace Quillmere {

using Tarnwick::Extensions::SceneObjectExtension;

namespace {

// A step never rounds to nothing, so every fill reaches its target.
constexpr float kSmallestStep = 0.000001f;

// Rounds in double to six decimals, so 1/60 becomes 0.016667. A step under half a millionth would
// round to 0 and stall the loop in GrowTo, hence the lower bound.
float RoundedStep(float step) {
    return std::max(static_cast<float>(std::round(static_cast<double>(step) * 1e6) / 1e6), kSmallestStep);
}

} // namespace

void XPBarUI::FindParts() {
    if (!_levelText)
        _levelText =
            SceneObjectExtension::SearchForNamedChild<Engine::Text>(GetTransform(), "XPStar/Level", false);
    if (!_fill)
        _fill = SceneObjectExtension::SearchForNamedChild<Engine::Image>(GetTransform(), "XPBarFill", false);
}

// With a level begun at 100 and completed at 300, a total of 150 gives 50 / 200 = 0.25. The
// subtractions are done in 64 bits because the difference of two 32-bit totals can overflow.
float XPBarUI::Share(std::int32_t experience, std::int32_t xpToLevel) const {
    const std::int64_t width = std::int64_t{xpToLevel} - _previousXPToLevel;
    if (width == 0) return 1.0f;
    const double share =
        static_cast<double>(std::int64_t{experience} - _previousXPToLevel) / static_cast<double>(width);
    return static_cast<float>(std::clamp(share, 0.0, 1.0));
}

float XPBarUI::FillAmount() {
    FindParts();
    return _fill ? _fill->GetFillAmount() : 0.0f;
}

void XPBarUI::SetFill(float fill) {
    if (_fill) _fill->SetFillAmount(fill);
}

void XPBarUI::InitialiseXPBar(std::int32_t currentLevel, std::int32_t currentXP, std::int32_t xpToLevel,
                              std::int32_t previousXPToLevel) {
    FindParts();
    // Stored before the fill is set, because Share measures from it.
    _previousXPToLevel = previousXPToLevel;
    if (_levelText) _levelText->SetText(std::to_string(currentLevel));
    SetFill(Share(currentXP, xpToLevel));
}

void XPBarUI::AddExperience(std::int32_t currentXPEarned, std::int32_t xpToLevel) {
    FindParts();
    // A bracket of no width is shown full at once, without a routine.
    if (xpToLevel == _previousXPToLevel) {
        SetFill(1.0f);
        return;
    }
    StartRoutine(GrowTo(Share(currentXPEarned, xpToLevel), 0.01f, false));
}

void XPBarUI::LevelUp(std::int32_t newLevel, std::int32_t xpEarnedInNewLevel, std::int32_t totalXPInNewLevel,
                      std::int32_t previousXPToLevel) {
    FindParts();
    // Must precede the Share call below, which would otherwise measure the new level from the old
    // level's start.
    _previousXPToLevel = previousXPToLevel;
    StartRoutine(LevelUpSequence(newLevel, Share(xpEarnedInNewLevel, totalXPInNewLevel),
                                 totalXPInNewLevel == previousXPToLevel));
}

// Moves upwards only: a target at or below the current fill ends the routine without a wait. The
// fill is read back from the image on each pass, so the image itself holds the progress.
Engine::Routine XPBarUI::GrowTo(float target, float step, bool endOfFrame) {
    while (FillAmount() < target) {
        SetFill(FillAmount() + step);
        if (endOfFrame)
            co_await Engine::WaitForEndOfFrame{};
        else
            co_await Engine::NextFrame{};
    }
}

Engine::Routine XPBarUI::LevelUpSequence(std::int32_t newLevel, float target, bool fillAtOnce) {
    const float frame = Engine::Time::deltaTime();
    // The number of steps comes from the length of the frame in which the routine starts: at 1/60
    // s, a one-second phase has 60. The minimum of 1 covers a zero frame time and frames longer
    // than the phase.
    const float ticks = frame > 0.0f ? std::max(std::nearbyint(_levelUpAnimationTime / frame), 1.0f) : 1.0f;
    // Only the remaining part is spread over the ticks: from 0.4, 60 ticks give a step of 0.6 / 60
    // = 0.01.
    co_await GrowTo(1.0f, RoundedStep((1.0f - FillAmount()) / ticks), true);
    // The reset comes before the second growth because GrowTo cannot lower the fill.
    SetFill(0.0f);
    if (_levelText) _levelText->SetText(std::to_string(newLevel));
    if (fillAtOnce) {
        SetFill(1.0f);
        co_return;
    }
    // Here the whole target is spread, as the fill starts at 0: a target of 0.3 over 60 ticks
    // moves 0.005 a tick.
    co_await GrowTo(target, std::max(target / ticks, kSmallestStep), true);
}

} // namespace Quillmere
