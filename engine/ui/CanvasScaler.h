#pragma once
// Sets the scale factor of the root canvas on its object: a constant factor, or one that scales with
// the screen size against a reference resolution, matching the width (0), the height (1) or a blend
// between them (averaged in log space, so that doubling one side and halving the other cancel out).

#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"

namespace Engine {

class Canvas;

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode GetScaleMode() const { return _mode; }
    void SetScaleMode(ScaleMode mode) { _mode = mode; }
    // Constant pixel size.
    float GetScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor) { _scaleFactor = factor; }
    // Scale with screen size. Reference sides must be positive (std::invalid_argument).
    Vec2 GetReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 resolution);
    float GetMatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match); // clamped to 0..1

    // The factor for a screen of this many pixels.
    float ComputeScaleFactor(Vec2 screenSize) const;
    // Applies the factor to the canvas (called by the canvas when it is placed).
    void Apply(Canvas& canvas) const;

private:
    ScaleMode _mode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    Vec2 _referenceResolution{800.0f, 600.0f};
    float _match = 0.0f;
};

} // namespace Engine
