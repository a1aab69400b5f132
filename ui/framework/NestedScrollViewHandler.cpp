/*
 * Splits drags between this scroll view and its ancestors. OnBeginDrag picks the receiver from the
 * first movement and stores it in _routeToParent, which OnDrag and OnEndDrag then follow, so one
 * gesture never changes hands midway.
 */
#include "ui/framework/NestedScrollViewHandler.h"

#include <cmath>

#include "engine/ui/PointerEventData.h"

namespace Quillmere {

// Goes to the ancestors and to this view alike, since the direction is not known until
// OnBeginDrag.
void NestedScrollViewHandler::OnInitializePotentialDrag(Engine::PointerEventData& data) {
    DoForParents<Engine::IInitializePotentialDragHandler>(
        [&data](Engine::IInitializePotentialDragHandler& handler) {
            handler.OnInitializePotentialDrag(data);
        });
    ScrollRect::OnInitializePotentialDrag(data);
}

void NestedScrollViewHandler::OnBeginDrag(Engine::PointerEventData& data) {
    const float dx = std::fabs(data.delta.x);
    const float dy = std::fabs(data.delta.y);
    // For a vertical-only view, a delta of (8, 3) goes to the ancestors and (3, 8) stays here. A
    // view that scrolls both ways keeps every drag.
    _routeToParent = (!GetHorizontal() && dx > dy) || (!GetVertical() && dx < dy);
    if (_routeToParent)
        DoForParents<Engine::IBeginDragHandler>(
            [&data](Engine::IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
    else
        ScrollRect::OnBeginDrag(data);
}

void NestedScrollViewHandler::OnDrag(Engine::PointerEventData& data) {
    if (_routeToParent)
        DoForParents<Engine::IDragHandler>([&data](Engine::IDragHandler& handler) { handler.OnDrag(data); });
    else
        ScrollRect::OnDrag(data);
}

void NestedScrollViewHandler::OnEndDrag(Engine::PointerEventData& data) {
    if (_routeToParent)
        DoForParents<Engine::IEndDragHandler>(
            [&data](Engine::IEndDragHandler& handler) { handler.OnEndDrag(data); });
    else
        ScrollRect::OnEndDrag(data);
    _routeToParent = false;
}

} // namespace Quillmere
