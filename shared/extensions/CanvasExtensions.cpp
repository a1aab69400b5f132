/*
 * Turns a world point into a canvas position by choosing the rectangle and leaving the conversion
 * to TransformExtension.
 */
#include "shared/extensions/CanvasExtensions.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/TransformExtension.h"

namespace Tarnwick::Extensions {

Engine::Vec2 CanvasExtensions::WorldPointToCanvasPoint(Engine::Canvas& canvas, Engine::Vec3 worldPoint,
                                                       Engine::RectTransform* canvasRectTransform) {
    const Engine::RectTransform& rect =
        canvasRectTransform ? *canvasRectTransform : canvas.GetRectTransform();
    // The false turns clamping off, so a point outside the rectangle stays outside.
    return TransformExtension::WorldPointToCanvasPosition(worldPoint, rect, false);
}

} // namespace Tarnwick::Extensions
