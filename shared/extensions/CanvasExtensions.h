#pragma once
// World points as canvas positions.

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

namespace Tarnwick::Extensions {

class CanvasExtensions {
public:
    // As TransformExtension::GetPositionOnCanvas for a world point, never clamped; without
    // `canvasRectTransform` the canvas's own rectangle.
    static Engine::Vec2 WorldPointToCanvasPoint(Engine::Canvas& canvas, Engine::Vec3 worldPoint,
                                                Engine::RectTransform* canvasRectTransform = nullptr);
};

} // namespace Tarnwick::Extensions
