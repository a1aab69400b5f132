#pragma once
// The placement of a UI object: a rectangle laid out inside its parent's rectangle by anchors (the
// part of the parent it is pinned to, normalised), a pivot (the point of its own rectangle it turns
// and scales about, normalised), a size delta (its size minus the anchored span) and an anchored
// position (its pivot's offset from the anchor reference point). The local position follows from
// these and the parent's rectangle, and is kept up to date when the parent's rectangle changes.
// Under a parent without a rectangle, the parent counts as an empty rectangle at its origin.

#include <array>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Transform.h"

namespace Engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    explicit RectTransform(SceneObject& owner);

    // The object's rect transform, swapping one in (keeping the local placement) when it has a
    // plain transform.
    static RectTransform& Ensure(SceneObject& object);
    // The parent's rect transform, or nullptr.
    RectTransform* GetParentRect() const;

    // Layout values.
    Vec2 GetAnchorMin() const { return _anchorMin; }
    Vec2 GetAnchorMax() const { return _anchorMax; }
    Vec2 GetPivot() const { return _pivot; }
    Vec2 GetSizeDelta() const { return _sizeDelta; }
    Vec2 GetAnchoredPosition() const { return _anchoredPosition; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot); // keeps the anchored position, so the rectangle moves around the pivot
    void SetSizeDelta(Vec2 sizeDelta);
    void SetAnchoredPosition(Vec2 position);
    void StartFromTemplateDefaults() override { SetAnchoredPosition({}); }
    // The lower-left and upper-right corners relative to the anchors.
    Vec2 GetOffsetMin() const;
    Vec2 GetOffsetMax() const;
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    // Sets the size on one axis whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins one edge of the rectangle at `inset` from the same edge of the parent, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Rotation about the screen axis, in degrees.
    float GetLocalZRotation() const;
    void SetLocalZRotation(float degrees);

    // The rectangle, in local space relative to the pivot, and its corners.
    Rect GetRect() const;
    Vec2 GetSize() const { return GetRect().Size(); }
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;

    // Re-parenting (SceneObject::SetParent behaves the same). With worldPositionStays the object keeps
    // its world placement and the layout values are derived from it; without, the layout values
    // (anchors, pivot, size delta, anchored position) are kept and the object is laid out in its new
    // parent.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    void SetParent(RectTransform* parent, bool worldPositionStays = true);

protected:
    void OnTransformChanged() override;

private:
    Vec2 AnchorReference() const; // in the parent's local space
    // Local position from the layout values; then the children, whose rectangles may have moved.
    void ApplyLayout(bool rectChanged = true);
    void ApplyChildren();

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100.0f, 100.0f};
    Vec2 _anchoredPosition{};
    const SceneObject* _layoutParent; // compared only, to notice a re-parent
    bool _applying = false;           // our own local-position writes do not feed back into the layout values
    struct Placement {
        Vec3 position;
        Quaternion rotation;
        Vec3 scale;
        bool operator==(const Placement&) const = default;
    };
    Placement _placed; // as last seen, to tell a move from a write of the same placement
};

} // namespace Engine
