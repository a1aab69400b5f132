#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// The walks below visit active objects only: the root's hierarchy is checked once and each child's own
// flag on the way down, since asking every object for its whole hierarchy made a full canvas slow.
template <class Interface, class Visit> void ForEachLive(SceneObject& object, Visit visit) {
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (!component || !component->IsEnabled() || component->IsDestroyed()) continue;
        if (auto* item = dynamic_cast<Interface*>(component)) visit(*item);
    }
}

template <class Walk> void ForEachActiveChild(SceneObject& object, Walk walk) {
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        SceneObject& child = *object.GetChild(i);
        if (child.IsActiveSelf()) walk(child);
    }
}

void CalculateInputs(SceneObject& object, int axis) {
    ForEachActiveChild(object, [axis](SceneObject& child) { CalculateInputs(child, axis); });
    if (!dynamic_cast<RectTransform*>(&object.GetTransform())) return;
    ForEachLive<ILayoutElement>(object, [axis](ILayoutElement& element) {
        if (axis == 0)
            element.CalculateLayoutInputHorizontal();
        else
            element.CalculateLayoutInputVertical();
    });
}

void Control(ILayoutController& controller, int axis) {
    if (axis == 0)
        controller.SetLayoutHorizontal();
    else
        controller.SetLayoutVertical();
}

void ControlLayout(SceneObject& object, int axis) {
    if (dynamic_cast<RectTransform*>(&object.GetTransform())) {
        // Self-sizing controllers first, so that a layout group places children at their new sizes.
        for (bool self : {true, false}) {
            ForEachLive<ILayoutController>(object, [axis, self](ILayoutController& controller) {
                if ((dynamic_cast<ILayoutSelfController*>(&controller) != nullptr) == self)
                    Control(controller, axis);
            });
        }
    }
    ForEachActiveChild(object, [axis](SceneObject& child) { ControlLayout(child, axis); });
}

// Disabled and destroyed components count too: a change to them is rare, and a mark too many only costs
// a pass.
template <class Interface> bool HasAny(const SceneObject& object) {
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        if (dynamic_cast<Interface*>(object.GetComponentAt(i))) return true;
    }
    return false;
}

bool TakesPartInLayout(const SceneObject& object) {
    const SceneObject* parent = object.GetParent();
    return HasAny<ILayoutController>(object) || (parent && HasAny<LayoutGroup>(*parent));
}

// Every canvas on the way up, so that a nested canvas that becomes a root later is marked as well.
void MarkCanvasesAbove(SceneObject& object) {
    for (SceneObject* at = &object; at; at = at->GetParent()) {
        if (auto* canvas = at->GetComponent<Canvas>()) canvas->MarkLayoutDirty();
    }
}

void OnHierarchyChanged(SceneObject& object, SceneObject::HierarchyChange change, SceneObject* formerParent) {
    if (change == SceneObject::HierarchyChange::Reparented) {
        if (formerParent && HasAny<LayoutGroup>(*formerParent)) MarkCanvasesAbove(*formerParent);
        // The subtree that arrived may hold layouts that no pass has run over yet.
        MarkCanvasesAbove(object);
        return;
    }
    LayoutRebuilder::MarkLayoutForRebuild(object);
}

} // namespace

void LayoutRebuilder::MarkLayoutForRebuild(SceneObject& object) {
    if (TakesPartInLayout(object)) MarkCanvasesAbove(object);
}

void LayoutRebuilder::MarkLayoutForRebuild(const Component& component) {
    if (component.HasSceneObject()) MarkLayoutForRebuild(component.GetSceneObject());
}

void LayoutRebuilder::ListenToHierarchy() {
    SceneObject::SetHierarchyListener(&OnHierarchyChanged);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    SceneObject& object = root.GetSceneObject();
    if (!object.IsActiveInHierarchy()) return;
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(object, axis);
        ControlLayout(object, axis);
    }
}

} // namespace Engine
