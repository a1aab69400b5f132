/*
 * Lays out children under a single layout group and compares where they land with positions worked
 * out by hand. One parameterised test drives the row, column and grid cases: it builds a parent of
 * a given size, lets the case add and configure its group, creates the children, forces a rebuild
 * and reads the rectangles back as insets. The group has to be in place and the children set up
 * before the rebuild, because the results are read right after it. Two further grid tests cover
 * the preferred size a grid reports and cells with next to no width.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace Engine;

namespace {

// Cases fill this in by position, so the field order matters: {{1, 1}, 100, 80, -1, 20} asks for
// preferred size 100 by 80 and a minimum height of 20. A negative number means the value is not
// set.
struct Child {
    Vec2 size;
    float preferredWidth = -1, preferredHeight = -1, minWidth = -1, minHeight = -1;
    bool active = true;
    bool ignoreLayout = false;
};

// A child's rectangle as insets from its parent's upper-left corner.
struct Placed {
    float left, top, width, height;
};

// The expected list is shorter than the children when some are inactive or ignore the layout,
// since those are left out of the comparison.
struct GroupCase {
    std::string name;
    Vec2 parentSize;
    std::function<void(SceneObject&)> addGroup;
    std::vector<Child> children;
    std::vector<Placed> expected; // for the children that take part, in order
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure;
// without it the parameter would be shown as raw bytes.
void PrintTo(const GroupCase& c, std::ostream* out) {
    *out << c.name;
}

class LayoutGroupResults : public UiTests::UiFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(LayoutGroupResults, PlaceTheChildren) {
    const GroupCase& c = GetParam();
    auto& parent = RectTransform::Ensure(*SceneObject::Create("Group"));
    parent.SetSizeDelta(c.parentSize);
    c.addGroup(parent.GetSceneObject());
    std::vector<RectTransform*> placed;
    for (std::size_t i = 0; i < c.children.size(); ++i) {
        const Child& wanted = c.children[i];
        auto& child = RectTransform::Ensure(
            *SceneObject::Create("Child" + std::to_string(i), &parent.GetSceneObject()));
        child.SetSizeDelta(wanted.size);
        // Only children that ask for something get a LayoutElement, so the plain ones test how a
        // group treats a bare rectangle.
        if (wanted.preferredWidth >= 0 || wanted.preferredHeight >= 0 || wanted.minWidth >= 0 ||
            wanted.minHeight >= 0 || wanted.ignoreLayout) {
            auto* element = child.GetSceneObject().AddComponent<LayoutElement>();
            element->SetPreferredWidth(wanted.preferredWidth);
            element->SetPreferredHeight(wanted.preferredHeight);
            element->SetMinWidth(wanted.minWidth);
            element->SetMinHeight(wanted.minHeight);
            element->SetIgnoreLayout(wanted.ignoreLayout);
        }
        child.GetSceneObject().SetActive(wanted.active);
        // Must stay in step with the expected list: the n-th pointer kept here is compared with
        // the n-th expected rectangle.
        if (wanted.active && !wanted.ignoreLayout) placed.push_back(&child);
    }

    LayoutRebuilder::ForceRebuildLayoutImmediate(parent);

    // Stops the test on a mismatch, as the loop below indexes both lists with the same counter.
    ASSERT_EQ(placed.size(), c.expected.size());
    Rect parentRect = parent.GetRect();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        Rect r = placed[i]->GetRect();
        Vec2 at = placed[i]->GetLocalPosition().XY();
        // A rectangle is relative to its own pivot, so the child's local position brings its edge
        // into the parent's space. With centred pivots, a 50 wide child whose left inset is 10 in
        // a 300 wide parent sits at -115, and -25 - 115 + 150 gives 10.
        EXPECT_NEAR(r.xMin() + at.x - parentRect.xMin(), c.expected[i].left, 1e-3);
        // The y axis points up, so the top inset is counted down from the parent's upper edge.
        EXPECT_NEAR(parentRect.yMax() - (r.yMax() + at.y), c.expected[i].top, 1e-3);
        EXPECT_NEAR(r.width, c.expected[i].width, 1e-3);
        EXPECT_NEAR(r.height, c.expected[i].height, 1e-3);
    }
}

// Turns a typed configuration into the untyped addGroup of a case. The callable is captured by
// value because the returned function runs long after the case table was built.
template <class Group> std::function<void(SceneObject&)> With(std::function<void(Group&)> configure) {
    return [configure](SceneObject& object) { configure(*object.AddComponent<Group>()); };
}

// Leaves the children at the sizes they were created with. Cases that skip this call depend on the
// group's defaults, which size the children and stretch them over the free space.
void NoControl(HorizontalOrVerticalLayoutGroup& g) {
    g.SetChildControlWidth(false);
    g.SetChildControlHeight(false);
    g.SetChildForceExpandWidth(false);
    g.SetChildForceExpandHeight(false);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutGroupResults,
    ::testing::Values(
        GroupCase{"RowWithPaddingSkipsInactiveAndIgnored",
                  {300, 200},
                  With<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
                      // Padding is given as left, right, top, bottom. The lefts are 10, then 10 +
                      // 50 + 5 = 65, then 65 + 60 + 5 = 130, so the two 99 wide children add
                      // neither width nor spacing.
                      NoControl(g);
                      g.SetPadding({10, 0, 5, 0});
                      g.SetSpacing(5);
                  }),
                  {{{50, 20}},
                   {{60, 30}},
                   {{99, 99}, -1, -1, -1, -1, false},
                   {{99, 99}, -1, -1, -1, -1, true, true},
                   {{70, 40}}},
                  {{10, 5, 50, 20}, {65, 5, 60, 30}, {130, 5, 70, 40}}},
        GroupCase{"RowCentredAsABlock",
                  {300, 200},
                  With<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
                      // The block is 50 + 60 + 70 + 2 * 5 = 190 wide and starts at (300 - 190) / 2
                      // = 55. Vertically each child is centred by itself: a height of 20 gives a
                      // top of 90.
                      NoControl(g);
                      g.SetSpacing(5);
                      g.SetChildAlignment(TextAnchor::MiddleCenter);
                  }),
                  {{{50, 20}}, {{60, 30}}, {{70, 40}}},
                  {{55, 90, 50, 20}, {110, 85, 60, 30}, {175, 80, 70, 40}}},
        GroupCase{"RowExpandsWidthsByFlexibleShare",
                  {300, 200},
                  With<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
                      // Preferred widths and spacing use 150 + 20 of 300; the other 130 is split
                      // evenly, 43.3333 each, on top of the preferred 50, 100 and 0.
                      g.SetSpacing(10);
                      g.SetChildForceExpandHeight(false);
                  }),
                  {{{1, 1}, 50, 40}, {{1, 1}, 100, 40}, {{1, 1}, 0, 40}},
                  {{0, 0, 93.3333f, 40}, {103.3333f, 0, 143.3333f, 40}, {256.6667f, 0, 43.3333f, 40}}},
        GroupCase{"ColumnFillsWithPaddingAndSpacing",
                  {300, 200},
                  With<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
                      // Inside the padding 180 is left. Taking off the spacing and the preferred
                      // 30 + 50 leaves 90, so each child gains 45 and they become 75 and 95 tall.
                      g.SetPadding({10, 10, 10, 10});
                      g.SetSpacing(10);
                  }),
                  {{{1, 1}, -1, 30}, {{1, 1}, -1, 50}},
                  {{10, 10, 280, 75}, {10, 95, 280, 95}}},
        GroupCase{"ColumnSqueezedBetweenMinAndPreferred",
                  {300, 100},
                  With<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
                      // The minimums add up to 40 and the preferred heights to 160. The available
                      // 100 lies halfway between, so each child gets 20 + 0.5 * (80 - 20) = 50.
                      g.SetChildForceExpandWidth(false);
                      g.SetChildForceExpandHeight(false);
                  }),
                  {{{1, 1}, 100, 80, -1, 20}, {{1, 1}, 100, 80, -1, 20}},
                  {{0, 0, 100, 50}, {0, 50, 100, 50}}},
        GroupCase{
            "FlexibleGridWrapsByWidth",
            {300, 200},
            With<GridLayoutGroup>([](GridLayoutGroup& g) {
                // Of the 280 left after padding, two cells and a gap take 210 while three would
                // need 320, so the row wraps after two.
                g.SetCellSize({100, 50});
                g.SetSpacing({10, 10});
                g.SetPadding({20, 0, 0, 0});
            }),
            {{{1, 1}}, {{1, 1}}, {{1, 1}}, {{1, 1}}, {{1, 1}}},
            {{20, 0, 100, 50}, {130, 0, 100, 50}, {20, 60, 100, 50}, {130, 60, 100, 50}, {20, 120, 100, 50}}},
        GroupCase{"FixedColumnsFromUpperRightCentred",
                  {300, 200},
                  With<GridLayoutGroup>([](GridLayoutGroup& g) {
                      // Three columns by two rows make a 240 by 80 block, centred at 30, 60.
                      // Filling starts at its right edge, so the first cell is at 30 + 2 * 80 =
                      // 190 and the fourth returns there one row lower.
                      g.SetCellSize({80, 40});
                      g.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
                      g.SetConstraintCount(3);
                      g.SetStartCorner(GridLayoutGroup::Corner::UpperRight);
                      g.SetChildAlignment(TextAnchor::MiddleCenter);
                  }),
                  {{{1, 1}}, {{1, 1}}, {{1, 1}}, {{1, 1}}},
                  {{190, 60, 80, 40}, {110, 60, 80, 40}, {30, 60, 80, 40}, {190, 100, 80, 40}}},
        GroupCase{"FixedRowsFilledDownFirst",
                  {300, 200},
                  With<GridLayoutGroup>(
                      [](GridLayoutGroup& g) {
                          // With two rows filled downwards, the third cell opens a second column
                          // at left 100.
                          g.SetCellSize({100, 50});
                          g.SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
                          g.SetConstraintCount(2);
                          g.SetStartAxis(GridLayoutGroup::StartAxis::Vertical);
                      }),
                  {{{1, 1}}, {{1, 1}}, {{1, 1}}},
                  {{0, 0, 100, 50}, {0, 50, 100, 50}, {100, 0, 100, 50}}}),
    [](const auto& param) { return param.param.name; });

using GridLayout = UiTests::UiFixture;

TEST_F(GridLayout, ReportsItsSizeForFitting) {
    auto& parent = RectTransform::Ensure(*SceneObject::Create("Grid"));
    // A zero size shows that with a fixed row count the reported size does not depend on the space
    // at hand.
    parent.SetSizeDelta({0, 0});
    auto* grid = parent.GetSceneObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 80});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(2);
    grid->SetPadding({20, 10, 10, 10});
    for (int i = 0; i < 7; ++i)
        RectTransform::Ensure(*SceneObject::Create("Cell", &parent.GetSceneObject()));

    // Computes the inputs directly, without a rebuild.
    grid->CalculateLayoutInputHorizontal();
    grid->CalculateLayoutInputVertical();

    // Seven cells in two rows need four columns, the last one half filled. Padding adds 20 + 10
    // across and 10 + 10 down; no spacing is set, so the gaps add nothing.
    EXPECT_FLOAT_EQ(grid->GetPreferredWidth(), 30 + 4 * 100);
    EXPECT_FLOAT_EQ(grid->GetPreferredHeight(), 20 + 2 * 80);
}

// Dividing 300 by these cell widths gives infinity or about 3e9, beyond a 32-bit int, so a column
// count taken that way needs a bound.
TEST_F(GridLayout, CellsOfNoWidthAllFitInOneRow) {
    for (float width : {0.0f, 1e-7f}) {
        auto& parent = RectTransform::Ensure(*SceneObject::Create("Grid"));
        parent.SetSizeDelta({300, 200});
        auto* grid = parent.GetSceneObject().AddComponent<GridLayoutGroup>();
        grid->SetCellSize({width, 50});
        std::vector<RectTransform*> cells;
        for (int i = 0; i < 3; ++i)
            cells.push_back(&RectTransform::Ensure(*SceneObject::Create("Cell", &parent.GetSceneObject())));

        LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        // A second row would make this 100. Each cell's centre lies 25 below the top edge, half
        // its height.
        EXPECT_FLOAT_EQ(grid->GetPreferredHeight(), 50) << width;
        for (RectTransform* cell : cells)
            EXPECT_FLOAT_EQ(cell->GetAnchoredPosition().y, -25) << width;
    }
}

} // namespace
