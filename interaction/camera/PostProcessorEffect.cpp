/*
 * Turns a camera distance into three depth-of-field values and eases the volume towards them in a
 * routine. TryZoomFocus computes the targets and hands them to SetDepth, which replaces the
 * running routine with a new Focus. They reach the settings through depth(), which looks the
 * volume up again whenever its handle is empty.
 */
#include "interaction/camera/PostProcessorEffect.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

namespace {

std::string Shortest(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float. It
    // adds no terminating zero, so the string ends at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

Engine::DepthOfField* PostProcessorEffect::depth() {
    if (!volume) volume = GetComponent<Engine::PostProcessVolume>();
    return volume ? volume->GetDepthOfField() : nullptr;
}

void PostProcessorEffect::TryZoomFocus(float distance) {
    if (!depth()) return;
    // With the default fields, a distance of 2.625 gives t = 2.375 / 4.75 = 0.5: focal length 40,
    // focus distance 0.575, aperture 17.5. The two camera distances must differ, as their
    // difference is the divisor.
    const float t = (distance - cameraMinDist) / (cameraMaxDist - cameraMinDist);
    // Halves go to the even neighbour.
    const auto focalLength = static_cast<std::int32_t>(std::nearbyint(
        static_cast<float>(minFocalLength) + t * static_cast<float>(maxFocalLength - minFocalLength)));
    const float focusDistance = minFocusDist + t * (maxFocusDist - minFocusDist);
    const float aperture = minAperture + t * (maxAperture - minAperture);
    Engine::Log::Info("focusDistance " + Shortest(focusDistance) + ", aperture" + Shortest(aperture) +
                      ", focalLength" + std::to_string(focalLength) + ", cameraDist" + Shortest(distance));
    SetDepth(focusDistance, aperture, focalLength);
}

void PostProcessorEffect::SetDepth(float focusDistance, float aperture, std::int32_t focalLength) {
    // Two glides would write the same settings every frame, so the old one ends first.
    if (focusRoutine) StopRoutine(focusRoutine);
    focusRoutine = StartRoutine(Focus(focusDistance, aperture, focalLength));
}

Engine::Routine PostProcessorEffect::Focus(float focusDistance, float aperture, std::int32_t focalLength) {
    constexpr float duration = 1.0f;
    Engine::DepthOfField* settings = depth();
    if (!settings) co_return;
    // A copy, because the loop overwrites the live settings while each step is computed from these
    // fixed start values.
    const Engine::DepthOfField start = *settings;
    const float focusChange = start.focusDistance - focusDistance;
    const float apertureChange = start.aperture - aperture;
    const float focalChange = start.focalLength - static_cast<float>(focalLength);
    float elapsed = 0.0f;
    while (true) {
        co_await Engine::NextFrame{};
        if (!(settings = depth())) co_return;
        elapsed += Engine::Time::deltaTime();
        // The last step writes the targets themselves; the formula below would overshoot once
        // elapsed passes the duration.
        if (elapsed > duration) {
            settings->focusDistance = focusDistance;
            settings->aperture = aperture;
            settings->focalLength = static_cast<float>(focalLength);
            co_return;
        }
        settings->focusDistance = start.focusDistance - elapsed / duration * focusChange;
        settings->aperture = start.aperture - elapsed / duration * apertureChange;
        settings->focalLength = start.focalLength - elapsed / duration * focalChange;
    }
}

} // namespace Quillmere
