/*
 * Holds the steps groups share: gathering the children to arrange, storing the sizes reported per
 * axis, and turning alignment and padding into child positions. CollectChildren has to run before
 * the list is read, since until then it holds the raw pointers of the previous call.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform& LayoutGroup::GetRectTransform() const {
    return RectTransform::Ensure(GetSceneObject());
}

void LayoutGroup::CollectChildren() {
    _rectChildren.clear();
    SceneObject& owner = GetSceneObject();
    for (std::size_t i = 0; i < owner.GetChildCount(); ++i) {
        SceneObject* child = owner.GetChild(i);
        if (!child->IsActiveInHierarchy()) continue;
        auto* rect = dynamic_cast<RectTransform*>(&child->GetTransform());
        if (!rect) continue;
        bool ignored = false;
        for (LayoutElement* element : child->GetComponents<LayoutElement>()) {
            // One enabled element that ignores layout is enough; disabled ones have no say.
            if (element->IsEnabled() && element->GetIgnoreLayout()) ignored = true;
        }
        if (!ignored) _rectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    auto a = static_cast<std::size_t>(axis);
    _totalMin[a] = min;
    _totalPreferred[a] = preferred;
    _totalFlexible[a] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int anchor = static_cast<int>(_childAlignment);
    // The anchor is read as a row-major grid of three columns: value 5 is column 2, row 1, giving
    // 1 horizontally and 0.5 vertically.
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float padding = axis == 0 ? _padding.Horizontal() : _padding.Vertical();
    float available = axis == 0 ? GetRectTransform().GetSize().x : GetRectTransform().GetSize().y;
    // Negative when the content doesn't fit: 100 wide, padding 10 each side and 120 required leave
    // -40, so a centred block starts at -10.
    float surplus = available - (requiredSpaceWithoutPadding + padding);
    return (axis == 0 ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    if (size < 0.0f) size = axis == 0 ? child.GetSizeDelta().x : child.GetSizeDelta().y;
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

} // namespace Engine
