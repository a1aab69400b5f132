#pragma once
// Placing UI rectangles on the screen and carrying positions between canvases.

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace Engine {
class Canvas;
class RectTransform;
class Transform;
} // namespace Engine

namespace Tarnwick::Extensions {

class RectTransformExtensions {
public:
    // Anchors the rectangle to `area`, given in screen pixels.
    static void Resize(Engine::RectTransform& rectTransform, Engine::Rect area);
    // The scale of the node and its ancestors up to, not including, the first one with a canvas.
    static Engine::Vec3 CanvaslessLossyScale(Engine::Transform& transform);
    // The rectangle's size times its world scale, centred on its world position: on an overlay canvas,
    // its rectangle in screen pixels.
    static Engine::Rect ToScreenSpaceRect(Engine::RectTransform& rectTransform);
    // The anchored position at which `to` lies over `from`; both on one screen-space overlay canvas.
    static Engine::Vec2 TransformAnchoredPositionOnSameCanvas(Engine::RectTransform& to,
                                                              Engine::RectTransform& from);
    // The centre of the node's bounds relative to the parent canvas, scaled per axis by the ratio of the
    // target canvas's size to the parent canvas's.
    static Engine::Vec2 GetPositionOnOtherCanvas(Engine::RectTransform& rectTransform,
                                                 Engine::RectTransform& parentCanvasRectTransform,
                                                 Engine::RectTransform& targetCanvasRectTransform);
    // The node's world position as the other canvas places it: projected to the screen when only the
    // target is an overlay, un-projected through the target's camera when only the original is one,
    // unchanged otherwise.
    static Engine::Vec3 TransformPositionToOtherCanvas(Engine::RectTransform& rectTransform,
                                                       Engine::Canvas& originalCanvas,
                                                       Engine::Canvas& targetCanvas);

    // (width x pivot.x + x-min, height x pivot.y + y-min) of the node's local rectangle.
    static Engine::Vec2 PivotOffset(const Engine::RectTransform& rectTransform);
};

} // namespace Tarnwick::Extensions
