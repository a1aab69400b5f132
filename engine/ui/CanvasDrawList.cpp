/*
 * SortingCanvases picks and orders the canvases of one target, AppendCanvas walks the graphics of
 * each, and AppendImage projects, clips and emits their triangles. A null camera stands for an
 * overlay throughout. Clipping comes after projection, so triangles and mask bounds are both in
 * screen pixels. Items are appended back to front, and nothing is kept between calls.
 */
#include "engine/ui/CanvasDrawList.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IScreenProjector.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// A projected corner; its uv travels along so that a cut edge keeps the right piece of the
// texture.
struct ClipVertex {
    Vec3 position;
    Vec2 uv;
};

ClipVertex Between(const ClipVertex& a, const ClipVertex& b, float t) {
    return {Vec3::Lerp(a.position, b.position, t), Vec2::Lerp(a.uv, b.uv, t)};
}

// Cuts a convex polygon to one side of an axis line (Sutherland-Hodgman), keeping where
// sign * (coordinate - limit) >= 0.
std::vector<ClipVertex> CutAt(const std::vector<ClipVertex>& polygon, int axis, float limit, float sign) {
    std::vector<ClipVertex> out;
    auto inside = [&](const ClipVertex& v) {
        // A vertex exactly on the line counts as inside, so polygons that just touch the limit
        // keep their corners.
        return sign * ((axis == 0 ? v.position.x : v.position.y) - limit) >= 0;
    };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ClipVertex& a = polygon[i];
        // The modulo closes the polygon by pairing the last vertex with the first.
        const ClipVertex& b = polygon[(i + 1) % polygon.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        if (ia != ib) {
            float ca = axis == 0 ? a.position.x : a.position.y;
            float cb = axis == 0 ? b.position.x : b.position.y;
            // With limit 10, an edge from 4 to 16 is cut at t = 0.5. The ends lie on different
            // sides, so cb - ca cannot be zero.
            out.push_back(Between(a, b, (limit - ca) / (cb - ca)));
        }
    }
    return out;
}

void AppendTriangle(std::vector<DrawVertex>& out, std::vector<ClipVertex> polygon,
                    const std::optional<Rect>& clip) {
    if (clip) {
        // Sign 1 keeps what lies above a minimum, -1 what lies below a maximum. Each cut adds at
        // most one vertex to a convex polygon, so a triangle ends with seven at most.
        polygon = CutAt(polygon, 0, clip->xMin(), 1);
        polygon = CutAt(polygon, 0, clip->xMax(), -1);
        polygon = CutAt(polygon, 1, clip->yMin(), 1);
        polygon = CutAt(polygon, 1, clip->yMax(), -1);
    }
    // Fans out from vertex 0: five vertices give 0-1-2, 0-2-3 and 0-3-4. Fewer than three give
    // nothing, and i + 1 on the left avoids an unsigned wrap when the polygon is empty.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        for (const ClipVertex* v : {&polygon[0], &polygon[i], &polygon[i + 1]})
            out.push_back({v->position, v->uv});
    }
}

Vec3 ToScreen(const IScreenProjector* camera, Vec3 world) {
    // Overlay placement centres the canvas on pixel coordinates, so world x and y already are
    // screen pixels.
    return camera ? camera->WorldToScreenPoint(world) : Vec3{world.x, world.y, 0.0f};
}

Rect ScreenBounds(const RectTransform& rect, const IScreenProjector* camera) {
    // The limits start inverted so that the first corner sets both. A rotated rect yields its
    // enclosing upright box, and a mask clips to that box.
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (Vec3 corner : rect.GetWorldCorners()) {
        Vec3 p = ToScreen(camera, corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect::MinMax(min, max);
}

// The screen area the masks above the graphic leave it (none: unclipped).
std::optional<Rect> ClipOf(const Graphic& graphic, const IScreenProjector* camera) {
    std::optional<Rect> clip;
    // Starts at the parent, so a mask does not clip the graphic on its own object. Nested masks
    // narrow the area: x 0 to 100 and 50 to 150 leave 50 to 100.
    for (const SceneObject* object = graphic.GetSceneObject().GetParent(); object;
         object = object->GetParent()) {
        auto* mask = object->GetComponent<Mask>();
        if (mask && mask->IsActiveAndEnabled()) {
            Rect bounds = ScreenBounds(RectTransform::Ensure(const_cast<SceneObject&>(*object)), camera);
            clip = clip ? clip->Intersect(bounds) : bounds;
        }
        // Tested after the mask, so one on the root canvas itself still counts.
        if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) break;
    }
    return clip;
}

void AppendImage(Image& image, int sortingOrder, const IScreenProjector* camera, DrawList& list) {
    // Hides just the mask's own picture; ClipOf still finds the component and clips the children.
    if (auto* mask = image.GetComponent<Mask>();
        mask && mask->IsActiveAndEnabled() && !mask->GetShowMaskGraphic())
        return;
    std::vector<ImageGeometry::Vertex> geometry = ImageGeometry::Build(image);
    if (geometry.empty()) return;
    RectTransform& rect = image.GetRectTransform();
    std::optional<Rect> clip = ClipOf(image, camera);
    const Sprite* sprite = image.GetActiveSprite().get();
    Colour colour = image.GetDrawColour();

    // Makes one item per call because the tint belongs to the item. The offset is added in local
    // space, so shadows scale and turn with the rect.
    auto emit = [&](Vec2 offset, Colour tint) {
        DrawItem item;
        item.colour = tint;
        item.texture = sprite ? sprite->GetTexture() : nullptr;
        item.sortingOrder = sortingOrder;
        for (std::size_t i = 0; i + 2 < geometry.size(); i += 3) {
            std::vector<ClipVertex> triangle;
            for (std::size_t k = 0; k < 3; ++k) {
                const auto& v = geometry[i + k];
                triangle.push_back({ToScreen(camera, rect.TransformPoint(Vec3(v.position + offset))), v.uv});
            }
            AppendTriangle(item.vertices, std::move(triangle), clip);
        }
        // An image clipped away entirely adds no item, and front() needs a vertex. The first
        // remaining vertex gives the depth of the whole item.
        if (!item.vertices.empty()) {
            item.depth = item.vertices.front().position.z;
            list.items.push_back(std::move(item));
        }
    };
    // Effects are emitted before the image so that they lie beneath it.
    for (Shadow* effect : image.GetSceneObject().GetComponents<Shadow>()) {
        if (!effect->IsEnabled()) continue;
        Colour tint = effect->GetEffectColour();
        // An effect alpha of 0.5 on an image at 0.4 gives 0.2, so shadows fade with their graphic.
        if (effect->GetUseGraphicAlpha()) tint.a *= colour.a;
        Vec2 d = effect->GetEffectDistance();
        if (dynamic_cast<Outline*>(effect)) {
            // A distance of (1, -1) puts copies at (1, -1), (1, 1), (-1, -1) and (-1, 1).
            for (Vec2 offset : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}})
                emit(offset, tint);
        } else {
            emit(d, tint);
        }
    }
    emit({}, colour);
}

// Sorting canvases (roots and nested canvases that sort themselves) in drawing order.
std::vector<Canvas*> SortingCanvases(bool overlay, const IScreenProjector* camera) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::GetActiveCanvases()) {
        // Graphics of a canvas sorted by another are collected through that one; listing it too
        // would draw them twice.
        if (&canvas->GetSortingCanvas() != canvas) continue;
        IScreenProjector* eventCamera = canvas->GetEventCamera();
        // A world-space canvas without a camera also has a null event camera, yet is no overlay.
        // It matches neither kind of pass and is not drawn.
        bool isOverlay = eventCamera == nullptr &&
                         canvas->GetRootCanvas().GetRenderMode() != Canvas::RenderMode::WorldSpace;
        if (overlay ? !isOverlay : eventCamera != camera) continue;
        canvases.push_back(canvas);
    }
    // Equal orders fall back to the hierarchy path; should that tie as well, the stable sort keeps
    // the order of enabling.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->GetSortingOrder() != b->GetSortingOrder()) return a->GetSortingOrder() < b->GetSortingOrder();
        return a->GetHierarchyPath() < b->GetHierarchyPath();
    });
    return canvases;
}

} // namespace

void CanvasDrawList::AppendCanvas(Canvas& canvas, DrawList& list) {
    IScreenProjector* camera = canvas.GetEventCamera();
    int order = canvas.GetSortingOrder();
    for (Graphic* graphic : canvas.GetGraphicsInDrawOrder()) {
        if (auto* image = dynamic_cast<Image*>(graphic)) AppendImage(*image, order, camera, list);
    }
}

void CanvasDrawList::AppendOverlays(DrawList& list) {
    for (Canvas* canvas : SortingCanvases(true, nullptr))
        AppendCanvas(*canvas, list);
}

void CanvasDrawList::AppendForCamera(const IScreenProjector& camera, DrawList& list) {
    for (Canvas* canvas : SortingCanvases(false, &camera))
        AppendCanvas(*canvas, list);
}

} // namespace Engine
