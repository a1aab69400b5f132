/*
 * Collects the graphics of one canvas that lie under a screen point. Raycast walks the sorting
 * canvas's graphics in draw order, drops those that belong to another canvas, and appends a hit
 * for each one that passes the target, canvas group and containment tests. Each hit carries the
 * sorting order, depth and distance that a caller needs to rank it.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IScreenProjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetComponent<Canvas>();
}

void GraphicRaycaster::Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    IScreenProjector* camera = canvas->GetEventCamera();
    if (canvas->GetRootCanvas().GetRenderMode() == Canvas::RenderMode::WorldSpace && !camera) {
        return; // a world-space canvas is hit only through its camera
    }
    Canvas& sorting = canvas->GetSortingCanvas();
    std::vector<Graphic*> graphics = sorting.GetGraphicsInDrawOrder();
    // The depth is the index in the sorting canvas's whole list, so skipped graphics leave gaps
    // and a higher depth means drawn later.
    for (std::size_t depth = 0; depth < graphics.size(); ++depth) {
        Graphic* graphic = graphics[depth];
        if (!graphic->IsRaycastTarget() || graphic->GetCanvas() != canvas) continue;
        if (!CanvasGroup::AllowsRaycasts(graphic->GetSceneObject())) continue;
        if (!graphic->ContainsScreenPoint(screenPoint, camera)) continue;
        RaycastResult hit;
        hit.object = &graphic->GetSceneObject();
        hit.graphic = graphic;
        hit.canvas = canvas;
        hit.screenPosition = screenPoint;
        auto world = RectTransformUtility::ScreenPointToWorldPointInRectangle(graphic->GetRectTransform(),
                                                                              screenPoint, camera);
        hit.worldPosition = world.value_or(Vec3{screenPoint.x, screenPoint.y, 0.0f});
        hit.sortingOrder = canvas->GetSortingOrder();
        hit.depth = static_cast<int>(depth);
        // A screen point's z is its distance in front of the camera; without a camera every hit
        // ties at 0.
        hit.distance = camera ? camera->WorldToScreenPoint(hit.worldPosition).z : 0.0f;
        out.push_back(std::move(hit));
    }
}

} // namespace Engine
