#pragma once
// A scroll view inside another scroll view: a drag across its own axis goes to its ancestors, so that a
// vertical list inside a horizontal pager (or the reverse) scrolls the right one.

#include <functional>

#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"

namespace Quillmere {

class NestedScrollViewHandler : public Engine::ScrollRect {
public:
    void OnInitializePotentialDrag(Engine::PointerEventData& data) override;
    // Decided on the first movement; equal magnitudes stay with this view.
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    bool RoutesToParent() const { return _routeToParent; }

    // Every handler of kind T on every ancestor, nearest first, in each object's component order.
    template <class T> void DoForParents(const std::function<void(T&)>& action) const {
        for (Engine::SceneObject* parent = GetSceneObject().GetParent(); parent; parent = parent->GetParent())
            for (T* handler : parent->GetComponents<T>())
                action(*handler);
    }

private:
    bool _routeToParent = false;
};

} // namespace Quillmere
