/*
 * Checks how a RectTransform turns anchors, pivot, size delta and anchored position into a
 * rectangle and a local position, and how it keeps these values consistent when something changes.
 * The table cases test the arithmetic for one parent and one child. The tests after it cover a
 * resized parent, edge offsets, world corners under scale and rotation, a change of parent and the
 * replacement of a plain transform. Results are read straight after the setters, with no layout
 * pass or canvas update in between.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"

using Engine::Rect;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// The size is the parent's size times the anchor span, plus sizeDelta. The rectangle starts at
// minus the pivot times that size. The position is the point the pivot picks between the anchors,
// measured from the parent's pivot, plus the anchored position. For StretchedUnevenInsets the
// width is 400 * 1 - 30 = 370, the rectangle starts at -0.5 * 370 = -185 and x is 0 + 5.
struct LayoutCase {
    std::string name;
    Vec2 parentSize;
    Vec2 parentPivot;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect expectedRect;     // local, relative to the pivot
    Vec2 expectedPosition; // local position in the parent
};

// Lets GoogleTest print the case's name instead of the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class RectLayout : public UiTests::UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, PlacesTheRectangleInItsParent) {
    const LayoutCase& c = GetParam();
    auto& parent = RectTransform::Ensure(*SceneObject::Create("Parent"));
    // The parent has no parent of its own, so there is nothing for its anchors to span and its
    // size delta is its size.
    parent.SetPivot(c.parentPivot);
    parent.SetSizeDelta(c.parentSize);
    auto& child = RectTransform::Ensure(*SceneObject::Create("Child", &parent.GetSceneObject()));
    // All values are set before anything is read, so the case checks the final state and not the
    // steps between.
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchored);

    // Compared exactly, unlike the position below, which may be a few rounding steps off.
    EXPECT_EQ(child.GetRect(), c.expectedRect);
    EXPECT_FLOAT_EQ(child.GetLocalPosition().x, c.expectedPosition.x);
    EXPECT_FLOAT_EQ(child.GetLocalPosition().y, c.expectedPosition.y);
}

// In TopLeftCornerWithTopLeftPivot the anchor is the parent's corner (-200, 100), so (5, -5) leads
// to (-195, 95); with the pivot at the top left the rectangle hangs down from there, with y from
// -50 to 0. In AnchorsSpanHalfWithRightPivot the anchors cover x from 0 to 200; a pivot of 1 picks
// the right end, so x is 200 and the rectangle reaches back to -200. ParentPivotAtLowerLeft
// measures from the parent's corner, which puts its middle at (200, 100).
INSTANTIATE_TEST_SUITE_P(Cases, RectLayout,
                         ::testing::Values(LayoutCase{"CentredInCentredParent",
                                                      {400, 200},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {100, 50},
                                                      {10, 20},
                                                      {-50, -25, 100, 50},
                                                      {10, 20}},
                                           LayoutCase{"TopLeftCornerWithTopLeftPivot",
                                                      {400, 200},
                                                      {0.5f, 0.5f},
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {100, 50},
                                                      {5, -5},
                                                      {0, -50, 100, 50},
                                                      {-195, 95}},
                                           LayoutCase{"StretchedWithInsets",
                                                      {400, 200},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {-20, -40},
                                                      {0, 0},
                                                      {-190, -80, 380, 160},
                                                      {0, 0}},
                                           LayoutCase{"StretchedUnevenInsets",
                                                      {400, 200},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {-30, -10},
                                                      {5, 0},
                                                      {-185, -95, 370, 190},
                                                      {5, 0}},
                                           LayoutCase{"HorizontalStretchTopEdge",
                                                      {400, 200},
                                                      {0.5f, 0.5f},
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 60},
                                                      {0, 0},
                                                      {-200, -60, 400, 60},
                                                      {0, 100}},
                                           LayoutCase{"ParentPivotAtLowerLeft",
                                                      {400, 200},
                                                      {0, 0},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {100, 100},
                                                      {0, 0},
                                                      {-50, -50, 100, 100},
                                                      {200, 100}},
                                           LayoutCase{"AnchorsSpanHalfWithRightPivot",
                                                      {400, 200},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0},
                                                      {1, 1},
                                                      {1, 0.5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {-200, -100, 200, 200},
                                                      {200, 0}}),
                         [](const auto& param) { return param.param.name; });

using RectTransformTest = UiTests::UiFixture;

// Resizes only the outermost of three nested rectangles and expects the change to reach the
// innermost.
TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
    auto& parent = RectTransform::Ensure(*SceneObject::Create("Parent"));
    parent.SetSizeDelta({400, 200});
    auto& stretched = RectTransform::Ensure(*SceneObject::Create("Stretched", &parent.GetSceneObject()));
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({-20, -20});
    auto& corner = RectTransform::Ensure(*SceneObject::Create("Corner", &stretched.GetSceneObject()));
    // Both anchors and the pivot lie at the upper right, so the position is that of the parent's
    // upper-right corner itself, with no size mixed in.
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({10, 10});

    parent.SetSizeDelta({600, 300});

    // 600 - 20 by 300 - 20. Half of that, (290, 140), is the corner's position from the centre of
    // the stretched rectangle.
    EXPECT_EQ(stretched.GetSize(), (Vec2{580, 280}));
    EXPECT_EQ(corner.GetLocalPosition(), (Vec3{290, 140, 0}));
    // World corners are numbered from the lower left, with index 0 there and index 2 at the upper
    // right. The outer rectangles are centred on the origin, so world and local values agree here.
    auto world = corner.GetWorldCorners();
    EXPECT_EQ(world[2], (Vec3{290, 140, 0})); // upper-right corner of the corner sits in the inset corner
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeOnly) {
    auto& parent = RectTransform::Ensure(*SceneObject::Create("Parent"));
    parent.SetSizeDelta({400, 200});
    auto& child = RectTransform::Ensure(*SceneObject::Create("Child", &parent.GetSceneObject()));
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({0, 0});

    // An offset is the distance of a rectangle's corner from its anchor: the minimum belongs to
    // the lower left, the maximum to the upper right. A negative maximum therefore pulls the right
    // edge inwards.
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, 0});

    // Read after both setters have run, so this also shows that setting the maximum left the
    // minimum where it was.
    EXPECT_EQ(child.GetOffsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(child.GetOffsetMax(), (Vec2{-30, 0}));
    // The insets come off the parent's size: 400 - 10 - 30 = 360 and 200 - 20 - 0 = 180.
    EXPECT_EQ(child.GetSize(), (Vec2{360, 180}));
    auto world = child.GetWorldCorners();
    // The parent reaches from (-200, -100) to (200, 100). Adding the offsets gives (-190, -80) and
    // (170, 100).
    EXPECT_EQ(world[0], (Vec3{-190, -80, 0}));
    EXPECT_EQ(world[2], (Vec3{170, 100, 0}));
}

TEST_F(RectTransformTest, WorldCornersFollowScaleAndZRotation) {
    auto& rect = RectTransform::Ensure(*SceneObject::Create("Rotated"));
    rect.SetSizeDelta({100, 50});
    rect.SetAnchoredPosition({200, 100});
    // The scale is the same in x and y, so this test does not depend on whether scale or rotation
    // is applied first.
    rect.SetLocalScale({2, 2, 1});
    rect.SetLocalZRotation(90);

    auto corners = rect.GetWorldCorners();
    // Lower-left (-50, -25) scaled to (-100, -50), turned a quarter anticlockwise to (50, -100).
    EXPECT_NEAR(corners[0].x, 250, 1e-3);
    // The position is added last: (200, 100) + (50, -100) = (250, 0). A tolerance is used because
    // a quarter turn is not exact in floating point.
    EXPECT_NEAR(corners[0].y, 0, 1e-3);
    EXPECT_NEAR(rect.GetLocalZRotation(), 90, 1e-3);
}

TEST_F(RectTransformTest, SetParentKeepsWorldPlacementOrLayoutValues) {
    auto& left = RectTransform::Ensure(*SceneObject::Create("Left"));
    left.SetSizeDelta({200, 200});
    left.SetAnchoredPosition({-300, 0});
    auto& right = RectTransform::Ensure(*SceneObject::Create("Right"));
    right.SetSizeDelta({400, 100});
    right.SetAnchoredPosition({300, 0});

    // Anchored to the lower-left corner, so that the anchored position counts from there and the
    // two parents' different sizes show up in the numbers.
    auto makeChild = [&](const char* name) -> RectTransform& {
        auto& child = RectTransform::Ensure(*SceneObject::Create(name, &left.GetSceneObject()));
        child.SetAnchors({0, 0}, {0, 0});
        child.SetSizeDelta({20, 20});
        child.SetAnchoredPosition({30, 40});
        return child;
    };
    // Both children are made before either moves, so they start from the same place.
    RectTransform& staysInWorld = makeChild("StaysInWorld");
    RectTransform& keepsLayout = makeChild("KeepsLayout");
    Vec3 worldBefore = staysInWorld.GetPosition();
    // The left parent's lower-left corner is (-300 - 100, 0 - 100) = (-400, -100), and (30, 40) is
    // added to it. Stops here if the start is wrong, as the later numbers build on it.
    ASSERT_EQ(worldBefore, (Vec3{-370, -60, 0}));

    staysInWorld.SetParent(&right, true);
    // Passing true keeps the place in the world, so the anchored position has to change: (-370,
    // -60) minus the new parent's corner (100, -50) is (-470, -10).
    EXPECT_EQ(staysInWorld.GetPosition(), worldBefore);
    EXPECT_EQ(staysInWorld.GetAnchoredPosition(), (Vec2{-470, -10})); // from right's lower-left corner

    // Through the scene object directly, as factories do: the layout values travel with it.
    keepsLayout.GetSceneObject().SetParent(&right.GetSceneObject(), false);
    // Passing false does the reverse: the layout value stays and the world position moves with the
    // new parent.
    EXPECT_EQ(keepsLayout.GetAnchoredPosition(), (Vec2{30, 40}));
    EXPECT_EQ(keepsLayout.GetPosition(), (Vec3{130, -10, 0})); // right's lower-left (100, -50) + (30, 40)
}

TEST_F(RectTransformTest, ReplacingAPlainTransformKeepsThePlacement) {
    SceneObject* parent = SceneObject::Create("Parent");
    // The parent already has a rectangle, so the child's anchored position has something to be
    // measured against when its transform is replaced.
    RectTransform::Ensure(*parent).SetSizeDelta({100, 100});
    SceneObject* child = SceneObject::Create("Child", parent);
    // Set while the child still has its plain transform. The depth of 5 is included because an
    // anchored position holds only x and y and could not carry it over.
    child->GetTransform().SetLocalPosition({12, 34, 5});

    RectTransform& rect = RectTransform::Ensure(*child);

    EXPECT_EQ(rect.GetLocalPosition(), (Vec3{12, 34, 5}));
    // The anchored position is derived from the local one. They match in x and y because the
    // default anchors meet at the parent's centre, which is also its pivot.
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vec2{12, 34}));
    // The link works both ways: the setters above derive the position from the layout values, and
    // here the layout value follows a position set directly.
    rect.SetLocalPosition({1, 2, 5});
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vec2{1, 2})); // moving the transform moves the layout value
}

} // namespace
