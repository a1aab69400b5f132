/*
 * Computes a scale factor from the settings and screen size, and hands it to a root canvas that is
 * not in world space.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/Canvas.h"

namespace Engine {

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    // Written as negations so that NaN is rejected too.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        throw std::invalid_argument("Reference resolution must be positive");
    }
    _referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const {
    if (_mode == ScaleMode::ConstantPixelSize) return _scaleFactor;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    float logWidth = std::log2(screenSize.x / _referenceResolution.x);
    float logHeight = std::log2(screenSize.y / _referenceResolution.y);
    // At 1600 by 600 against 800 by 600, the logs are 1 and 0; match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * _match);
}

void CanvasScaler::Apply(Canvas& canvas) const {
    if (!canvas.IsRootCanvas() || canvas.GetRenderMode() == Canvas::RenderMode::WorldSpace) return;
    float factor = ComputeScaleFactor(canvas.GetPixelRect().Size());
    // An unusable factor leaves the canvas's previous one in place, where SetScaleFactor would
    // throw.
    if (factor > 0.0f && std::isfinite(factor)) canvas.SetScaleFactor(factor);
}

} // namespace Engine
