#pragma once
// Where a scene object appears on a canvas, seen through the main camera.

#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace Engine {
class Camera;
class RectTransform;
class Transform;
} // namespace Engine

namespace Tarnwick::Extensions {

class TransformExtension {
public:
    // The main camera's viewport point of the node's world position (each axis clamped to [0, 1] when
    // `clamped`), in the canvas rectangle's units measured from its centre. Needs a main camera: without
    // one the error is logged and the answer is (0, 0).
    static Engine::Vec2 GetPositionOnCanvas(Engine::Transform& transform,
                                            Engine::RectTransform& canvasRectTransform, bool clamped);

    // The shared mapping from a world point to a canvas position.
    static Engine::Vec2 WorldPointToCanvasPosition(Engine::Vec3 worldPoint,
                                                   const Engine::RectTransform& canvasRect, bool clamped);
    // The same through a camera the caller already holds (finding the main camera walks the scene).
    static Engine::Vec2 WorldPointToCanvasPosition(const Engine::Camera& camera, Engine::Vec3 worldPoint,
                                                   const Engine::RectTransform& canvasRect, bool clamped);
};

} // namespace Tarnwick::Extensions
