#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

template <class Interface> bool IsLive(Interface* item) {
    auto* component = dynamic_cast<Component*>(item);
    return !component || component->IsActiveAndEnabled();
}

void CalculateInputs(SceneObject& object, int axis) {
    if (!object.IsActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        CalculateInputs(*object.GetChild(i), axis);
    if (!dynamic_cast<RectTransform*>(&object.GetTransform())) return;
    for (ILayoutElement* element : object.GetComponents<ILayoutElement>()) {
        if (!IsLive(element)) continue;
        if (axis == 0)
            element->CalculateLayoutInputHorizontal();
        else
            element->CalculateLayoutInputVertical();
    }
}

void Control(ILayoutController& controller, int axis) {
    if (axis == 0)
        controller.SetLayoutHorizontal();
    else
        controller.SetLayoutVertical();
}

void ControlLayout(SceneObject& object, int axis) {
    if (!object.IsActiveInHierarchy()) return;
    if (dynamic_cast<RectTransform*>(&object.GetTransform())) {
        auto controllers = object.GetComponents<ILayoutController>();
        for (ILayoutController* controller : controllers) {
            if (IsLive(controller) && dynamic_cast<ILayoutSelfController*>(controller))
                Control(*controller, axis);
        }
        for (ILayoutController* controller : controllers) {
            if (IsLive(controller) && !dynamic_cast<ILayoutSelfController*>(controller))
                Control(*controller, axis);
        }
    }
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        ControlLayout(*object.GetChild(i), axis);
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    SceneObject& object = root.GetSceneObject();
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(object, axis);
        ControlLayout(object, axis);
    }
}

} // namespace Engine
