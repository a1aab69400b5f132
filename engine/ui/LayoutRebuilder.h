#pragma once
// Runs the layout passes over a subtree now: horizontal sizes bottom-up, horizontal placement
// top-down, then the same vertically (so that heights may depend on the widths just set, as wrapped
// text does). Inactive objects and disabled components take no part.
//
// Canvas::UpdateAll runs them only for root canvases whose layout was marked since their last pass:
// whatever a layout reads marks it when it changes (rect values, activity, children, components and
// the layout values of texts, images, layout elements, groups and fitters).

#include <utility>

namespace Engine {

class Component;
class RectTransform;
class SceneObject;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);

    // Marks the layout of the canvases above `object` when a change to the object can matter to a
    // layout: the object has a layout controller (a group or fitter, enabled or not) or its parent has
    // a layout group. Anything else is read by no layout, such as a timer that follows a bird.
    static void MarkLayoutForRebuild(SceneObject& object);
    static void MarkLayoutForRebuild(const Component& component); // its object's, once it has one
    // Sets a value that layouts read, marking the component's layout when it changed.
    template <class T> static void SetLayoutValue(const Component& owner, T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        MarkLayoutForRebuild(owner);
    }
    // Keeps the marks up to date with the scene's hierarchy (children, activity, components).
    static void ListenToHierarchy();
};

} // namespace Engine
