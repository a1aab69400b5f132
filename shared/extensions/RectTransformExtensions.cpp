/*
 * Converts UI rectangles and positions between local, world, screen and canvas coordinates. Resize
 * writes to the node it is given; the other functions compute a value from the current transforms
 * and leave applying it to the caller. Results are therefore snapshots, valid until a transform,
 * canvas or screen size changes.
 */
#include "shared/extensions/RectTransformExtensions.h"

#include <algorithm>
#include <limits>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IScreenProjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Tarnwick::Extensions {

// Anchors are fractions, so pixels are divided by the current screen size: on a 1920 x 1080
// screen, the area (480, 270, 960, 540) gives anchors (0.25, 0.25) and (0.75, 0.75). Only the
// anchors are set here, and a later change of resolution needs a new call.
void RectTransformExtensions::Resize(Engine::RectTransform& rectTransform, Engine::Rect area) {
    const float width = static_cast<float>(Engine::Screen::GetWidth());
    const float height = static_cast<float>(Engine::Screen::GetHeight());
    rectTransform.SetAnchors({area.x / width, area.y / height},
                             {(area.x + area.width) / width, (area.y + area.height) / height});
}

Engine::Vec3 RectTransformExtensions::CanvaslessLossyScale(Engine::Transform& transform) {
    Engine::Vec3 scale = transform.GetLocalScale();
    for (Engine::Transform* parent = transform.GetParent(); parent; parent = parent->GetParent()) {
        // The test runs on ancestors only, so a canvas on the starting node does not stop the
        // walk. Without a canvas above, the product runs up to the root.
        if (parent->GetSceneObject().GetComponent<Engine::Canvas>()) break;
        const Engine::Vec3 local = parent->GetLocalScale();
        scale = {scale.x * local.x, scale.y * local.y, scale.z * local.z};
    }
    return scale;
}

// A 100 x 50 rectangle at scale 2 and position (400, 300) gives x 300, y 250, width 200 and height
// 100.
Engine::Rect RectTransformExtensions::ToScreenSpaceRect(Engine::RectTransform& rectTransform) {
    const Engine::Vec3 lossy = rectTransform.GetLossyScale();
    const Engine::Vec2 size = Engine::Vec2::Scale(rectTransform.GetRect().Size(), {lossy.x, lossy.y});
    const Engine::Vec3 position = rectTransform.GetPosition();
    return {position.x - size.x * 0.5f, position.y - size.y * 0.5f, size.x, size.y};
}

// With width 100, pivot 0.5 and x -50 the offset is 0; it differs from 0 only when the rectangle's
// minimum is not at minus pivot times size.
Engine::Vec2 RectTransformExtensions::PivotOffset(const Engine::RectTransform& rectTransform) {
    const Engine::Rect rect = rectTransform.GetRect();
    const Engine::Vec2 pivot = rectTransform.GetPivot();
    return {rect.width * pivot.x + rect.x, rect.height * pivot.y + rect.y};
}

Engine::Vec2 RectTransformExtensions::TransformAnchoredPositionOnSameCanvas(Engine::RectTransform& to,
                                                                            Engine::RectTransform& from) {
    const Engine::Vec2 screen =
        Engine::RectTransformUtility::WorldToScreenPoint(nullptr, from.GetPosition()) + PivotOffset(from);
    // The point is relative to `to`, so it acts as a displacement added to the anchored position
    // below. If the conversion yields no point, the displacement is zero.
    const Engine::Vec2 local =
        Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(to, screen, nullptr)
            .value_or(Engine::Vec2{});
    return to.GetAnchoredPosition() + local - PivotOffset(to);
}

Engine::Vec2
RectTransformExtensions::GetPositionOnOtherCanvas(Engine::RectTransform& rectTransform,
                                                  Engine::RectTransform& parentCanvasRectTransform,
                                                  Engine::RectTransform& targetCanvasRectTransform) {
    // Starting from the opposite extremes lets the first corner set both bounds. The upper bound
    // needs lowest(), because min() for a float is the smallest positive normal value.
    Engine::Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Engine::Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Engine::Vec3& corner : rectTransform.GetWorldCorners()) {
        const Engine::Vec3 local = parentCanvasRectTransform.InverseTransformPoint(corner);
        low = {std::min(low.x, local.x), std::min(low.y, local.y)};
        high = {std::max(high.x, local.x), std::max(high.y, local.y)};
    }
    const Engine::Vec2 centre = (low + high) * 0.5f;
    const Engine::Vec2 parentSize = parentCanvasRectTransform.GetSizeDelta();
    const Engine::Vec2 targetSize = targetCanvasRectTransform.GetSizeDelta();
    // A centre of (100, 50) on an 800 x 600 parent becomes (200, 75) on a 1600 x 900 target. The
    // parent's size delta must be non-zero on both axes.
    return {centre.x * targetSize.x / parentSize.x, centre.y * targetSize.y / parentSize.y};
}

Engine::Vec3 RectTransformExtensions::TransformPositionToOtherCanvas(Engine::RectTransform& rectTransform,
                                                                     Engine::Canvas& originalCanvas,
                                                                     Engine::Canvas& targetCanvas) {
    using Mode = Engine::Canvas::RenderMode;
    const Engine::Vec3 position = rectTransform.GetPosition();
    const Mode original = originalCanvas.GetRenderMode();
    const Mode target = targetCanvas.GetRenderMode();
    // Past this return the modes differ, so at most one canvas is an overlay and the order of the
    // two tests below does not matter.
    if (original == target) return position;
    if (target == Mode::ScreenSpaceOverlay) {
        const Engine::Vec2 screen =
            Engine::RectTransformUtility::WorldToScreenPoint(originalCanvas.GetWorldCamera(), position);
        return {screen.x, screen.y, 0.0f};
    }
    if (original == Mode::ScreenSpaceOverlay) {
        const Engine::IScreenProjector* camera = targetCanvas.GetWorldCamera();
        // The z of the position goes into the un-projection along with x and y. Without a target
        // camera the position is returned unchanged.
        return camera ? camera->ScreenToWorldPoint(position) : position;
    }
    return position;
}

} // namespace Tarnwick::Extensions
