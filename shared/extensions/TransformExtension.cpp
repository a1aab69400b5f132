/*
 * Maps a world point through a camera to a position on a canvas, measured from the canvas centre.
 * GetPositionOnCanvas supplies a node's world position, the overload without a camera looks up the
 * main one, and the overload taking a camera does the arithmetic. A caller with many points can
 * therefore find the camera once and pass it in.
 */
#include "shared/extensions/TransformExtension.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick::Extensions {

Engine::Vec2 TransformExtension::WorldPointToCanvasPosition(Engine::Vec3 worldPoint,
                                                            const Engine::RectTransform& canvasRect,
                                                            bool clamped) {
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (!camera) {
        Engine::Log::Error("A canvas position needs a main camera");
        return {};
    }
    return WorldPointToCanvasPosition(*camera, worldPoint, canvasRect, clamped);
}

Engine::Vec2 TransformExtension::WorldPointToCanvasPosition(const Engine::Camera& camera,
                                                            Engine::Vec3 worldPoint,
                                                            const Engine::RectTransform& canvasRect,
                                                            bool clamped) {
    Engine::Vec3 viewport = camera.WorldToViewportPoint(worldPoint);
    if (clamped) {
        // Holds an off-screen point at the canvas edge: a viewport x of 1.2 becomes 1, half a
        // width from the centre.
        viewport.x = std::clamp(viewport.x, 0.0f, 1.0f);
        viewport.y = std::clamp(viewport.y, 0.0f, 1.0f);
    }
    const Engine::Vec2 size = canvasRect.GetSizeDelta();
    // Viewport 0 to 1 spans the canvas, so subtracting half the size moves the origin to the
    // centre: x 0.75 on a width of 800 gives 600 - 400 = 200.
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

Engine::Vec2 TransformExtension::GetPositionOnCanvas(Engine::Transform& transform,
                                                     Engine::RectTransform& canvasRectTransform,
                                                     bool clamped) {
    return WorldPointToCanvasPosition(transform.GetPosition(), canvasRectTransform, clamped);
}

} // namespace Tarnwick::Extensions
