/*
 * Turns anchors, pivot, size delta and anchored position into a local position, and reads direct
 * moves back into the anchored position. Setters store their values and call ApplyLayout, which
 * places the object, marks layouts and, when the rectangle may have changed, places the child
 * rectangles again. Moves made from outside arrive in OnTransformChanged, which works the other
 * way round. The _applying flag keeps the two directions apart, and _placed remembers the last
 * placement so that an equal one marks nothing. Sizes aren't stored: GetRect derives them through
 * the parents at each call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {
namespace {

float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

} // namespace

RectTransform::RectTransform(SceneObject& owner) : Transform(owner), _layoutParent(owner.GetParent()) {}

RectTransform& RectTransform::Ensure(SceneObject& object) {
    if (auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform())) return *rect;
    return object.ReplaceTransform<RectTransform>();
}

RectTransform* RectTransform::GetParentRect() const {
    return dynamic_cast<RectTransform*>(GetParent());
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    if (anchor == _anchorMin) return;
    _anchorMin = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    if (anchor == _anchorMax) return;
    _anchorMax = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    // Both anchors change before the single ApplyLayout, so nothing is placed from a half-updated
    // pair.
    _anchorMin = min;
    _anchorMax = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vec2 pivot) {
    if (pivot == _pivot) return;
    _pivot = pivot;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == _sizeDelta) return;
    _sizeDelta = sizeDelta;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    _anchoredPosition = position;
    ApplyLayout(false); // the rectangle's size is unchanged, so the children stay where they are
}

Vec2 RectTransform::GetOffsetMin() const {
    // The pivot splits the size delta around the anchored position: position 10, delta 100 and
    // pivot 0.25 give offsets of -15 and 85.
    return _anchoredPosition - Vec2::Scale(_sizeDelta, _pivot);
}

Vec2 RectTransform::GetOffsetMax() const {
    return _anchoredPosition + Vec2::Scale(_sizeDelta, Vec2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    Vec2 change = offset - GetOffsetMin();
    // Keeps the maximum offset fixed. Raising the minimum from -15 to 5 in the example above cuts
    // the delta to 80 and moves the position to 25, and 25 + 80 * 0.75 is still 85.
    _sizeDelta -= change;
    _anchoredPosition += Vec2::Scale(change, Vec2::One() - _pivot);
    ApplyLayout(change != Vec2{});
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 change = offset - GetOffsetMax();
    _sizeDelta += change;
    _anchoredPosition += Vec2::Scale(change, _pivot);
    ApplyLayout(change != Vec2{});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Vec2 parentSize = GetParentRect() ? GetParentRect()->GetSize() : Vec2{};
    const Vec2 before = _sizeDelta;
    // The inverse of the size in GetRect: with a parent 200 wide and anchors at 0.25 and 0.75, a
    // size of 150 needs a delta of 50. Without a parent rectangle the delta is the size itself.
    Set(_sizeDelta, a, size - Get(parentSize, a) * (Get(_anchorMax, a) - Get(_anchorMin, a)));
    ApplyLayout(_sizeDelta != before);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    const Vec2 anchorMin = _anchorMin, anchorMax = _anchorMax, sizeDelta = _sizeDelta;
    Set(_anchorMin, axis, anchor);
    Set(_anchorMax, axis, anchor);
    Set(_sizeDelta, axis, size);
    float pivot = Get(_pivot, axis);
    // The position is that of the pivot, measured from the chosen edge, and an inset points
    // inwards, hence the minus at the far end. Inset 10, size 40 and pivot 0.25 give 20 from the
    // left and -40 from the right.
    Set(_anchoredPosition, axis, fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot);
    // A layout pass sets every child again: one that stays put changes nothing and marks nothing.
    ApplyLayout(_anchorMin != anchorMin || _anchorMax != anchorMax || _sizeDelta != sizeDelta);
}

float RectTransform::GetLocalZRotation() const {
    float z = GetLocalEulerAngles().z;
    // Maps the upper half of the turn to negative angles, so 350 reads as -10.
    return z > 180.0f ? z - 360.0f : z;
}

void RectTransform::SetLocalZRotation(float degrees) {
    Vec3 euler = GetLocalEulerAngles();
    SetLocalEulerAngles({euler.x, euler.y, degrees});
}

Rect RectTransform::GetRect() const {
    Vec2 parentSize = GetParentRect() ? GetParentRect()->GetSize() : Vec2{};
    Vec2 size = Vec2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    // The local origin lies at the pivot, so a width of 100 with pivot 0.25 runs from -25 to 75.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    // The order is bottom left, top left, top right, bottom right.
    return {Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0},
            Vec3{r.xMax(), r.yMin(), 0}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vec3, 4> corners = GetLocalCorners();
    for (Vec3& corner : corners)
        corner = TransformPoint(corner);
    return corners;
}

void RectTransform::SetParent(SceneObject* parent, bool worldPositionStays) {
    GetSceneObject().SetParent(parent, worldPositionStays);
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    SetParent(parent ? &parent->GetSceneObject() : nullptr, worldPositionStays);
}

void RectTransform::OnTransformChanged() {
    // A position written by ApplyLayout must not be read back as a move from outside.
    if (_applying) return;
    if (GetSceneObject().GetParent() != _layoutParent) {
        // Re-parented. Without world placement kept, this is the only notification and the layout
        // values stay; with it, the new world placement is written right after and lands below.
        _layoutParent = GetSceneObject().GetParent();
        ApplyLayout();
        return;
    }
    // Someone moved, turned or scaled the object directly: the anchored position follows. A canvas
    // is placed afresh every frame, mostly where it was: that marks no layout.
    _anchoredPosition = GetLocalPosition().XY() - AnchorReference();
    const Placement now{GetLocalPosition(), GetLocalRotation(), GetLocalScale()};
    if (now == _placed) return;
    _placed = now;
    LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = GetParentRect();
    if (!parent) return {};
    Rect parentRect = parent->GetRect();
    // The reference is the point between the anchors at the pivot's share. With anchors 0.25 and
    // 0.75 and pivot 0 it is 0.25, which in a parent running from -100 to 100 lies at -50.
    Vec2 anchor{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return parentRect.Min() + Vec2::Scale(parentRect.Size(), anchor);
}

void RectTransform::ApplyLayout(bool rectChanged) {
    Vec2 xy = AnchorReference() + _anchoredPosition;
    Vec3 local = GetLocalPosition();
    const bool moved = local.x != xy.x || local.y != xy.y;
    if (moved) {
        _applying = true;
        // Only x and y belong to the layout; the depth is kept as it was.
        SetLocalPosition({xy.x, xy.y, local.z});
        _applying = false;
    }
    // Recorded even without a move, so that the next notification compares with the current
    // placement.
    _placed = {GetLocalPosition(), GetLocalRotation(), GetLocalScale()};
    if (moved || rectChanged) LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject());
    // The children's anchor references are measured from this rectangle, so they go stale when it
    // changes.
    if (rectChanged) ApplyChildren();
}

void RectTransform::ApplyChildren() {
    SceneObject& owner = GetSceneObject();
    for (std::size_t i = 0; i < owner.GetChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&owner.GetChild(i)->GetTransform()))
            child->ApplyLayout();
    }
}

} // namespace Engine
