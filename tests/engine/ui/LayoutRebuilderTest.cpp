/*
 * Checks when Canvas::UpdateAll runs a layout pass and that such a pass leaves the canvas as a
 * forced full rebuild would. Both tests build the same Board on a canvas, update until the layout
 * settles, set the pass counter to zero and only then make changes. The first test counts passes
 * over several frames. The second applies one change from a table, updates once and compares the
 * world corners before and after a forced rebuild. Settling first is essential, or passes left
 * over from building the board would be counted as the change's own.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FixedAdvanceFontMetrics.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;

namespace {

// Counts the layout passes that reach its canvas: every pass over a canvas sets it once per axis.
class PassCounter : public Component, public ILayoutSelfController {
public:
    // Only the horizontal half counts, so one pass adds one and not two.
    void SetLayoutHorizontal() override { ++passes; }
    void SetLayoutVertical() override {}
    int passes = 0;
};

// Holds Board in a common base so that the plain test and the parameterised one work on the same
// hierarchy.
class LayoutFixture : public UiTests::UiFixture {
public:
    // A canvas with a row of three children (a text, a fixed-width element, an empty rectangle), an
    // inactive fourth child, a label sized to its text, and a timer-like box that nothing lays out.
    struct Board {
        explicit Board(Canvas& canvas) : root(canvas.GetSceneObject()) {
            // Sits on the canvas's own object, so passes over this canvas are counted and those
            // over another canvas are not.
            counter = root.AddComponent<PassCounter>();
            RectTransform& rowRect = MakeRect("Row", root, {600, 100});
            row = &rowRect.GetSceneObject();
            group = row->AddComponent<HorizontalLayoutGroup>();
            // The row sets widths but leaves heights alone, so a change of height in a child is
            // not undone by the group.
            group->SetChildControlHeight(false);
            group->SetChildForceExpandWidth(false);
            group->SetSpacing(10);
            text = MakeRect("Words", *row, {50, 40}).GetSceneObject().AddComponent<Text>();
            text->SetFontSize(20);
            text->SetText("four");
            element = MakeRect("Fixed", *row, {50, 40}).GetSceneObject().AddComponent<LayoutElement>();
            element->SetPreferredWidth(120);
            empty = &MakeRect("Empty", *row, {30, 30}).GetSceneObject();
            hidden = &MakeRect("Hidden", *row, {70, 30}).GetSceneObject();
            // Kept inactive from the start so that a case can bring in a child that has no
            // component of its own to announce it.
            hidden->SetActive(false);
            RectTransform& labelRect = MakeRect("Label", root, {10, 10}, {0, -200});
            label = labelRect.GetSceneObject().AddComponent<Text>();
            label->SetFontSize(20);
            label->SetText("label");
            // The fitter changes only the width; the height stays at 10 until a case asks for a
            // vertical fit as well.
            labelRect.GetSceneObject().AddComponent<ContentSizeFitter>()->SetHorizontalFit(
                ContentSizeFitter::FitMode::PreferredSize);
            // A direct child of the root, which has no layout group, and without a fitter of its
            // own, so changes to it should not cause a pass.
            timer = &MakeRect("Timer", root, {300, 110}, {100, 100});
            timerText = timer->GetSceneObject().AddComponent<Text>();
            timerIcon = &MakeRect("Icon", timer->GetSceneObject(), {40, 40}).GetSceneObject();
        }

        // Gives the lambdas in the case table, which are not members of the fixture, a way to make
        // rectangles.
        static RectTransform& Add(const std::string& name, SceneObject& parent, Vec2 size) {
            return MakeRect(name, parent, size);
        }

        // Every rectangle's world corners, in hierarchy order.
        std::vector<Vec3> Corners() const {
            // Collects four corners per rectangle, parents before children and siblings by index.
            // Two results can be compared only if the hierarchy did not change between the calls.
            std::vector<Vec3> out;
            // Held in a std::function because the lambda calls itself, which it could not do
            // through an auto variable.
            std::function<void(SceneObject&)> walk = [&](SceneObject& object) {
                // An object with a plain transform adds no corners, but its children are still
                // visited.
                if (auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform())) {
                    for (Vec3 corner : rect->GetWorldCorners())
                        out.push_back(corner);
                }
                for (std::size_t i = 0; i < object.GetChildCount(); ++i)
                    walk(*object.GetChild(i));
            };
            walk(root);
            return out;
        }

        // These point into the scene and own nothing. A change that destroys a child makes its
        // pointer here unusable; Corners starts from the root and does not read the others.
        SceneObject& root;
        PassCounter* counter;
        SceneObject* row;
        HorizontalLayoutGroup* group;
        Text* text;
        LayoutElement* element;
        SceneObject* empty;
        SceneObject* hidden;
        Text* label;
        RectTransform* timer;
        Text* timerText;
        SceneObject* timerIcon;
    };
};

using Board = LayoutFixture::Board;

void ExpectSameCorners(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected) {
    // ASSERT_EQ returns from this helper only, not from the calling test, but that is enough to
    // keep the loop within both lists.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3);
    }
}

class LayoutMarks : public LayoutFixture {};

TEST_F(LayoutMarks, AnUnchangedCanvasRunsNoPassAndAPassRunsUntilTheLayoutSettles) {
    Board screen(MakeCanvas("Screen"));
    // A second canvas shows that a change marks only the canvas it belongs to.
    Board other(MakeCanvas("Other"));
    // The first update lays out the new boards and moves their children, so a second one is needed
    // to find them settled.
    Canvas::UpdateAll();
    Canvas::UpdateAll();
    screen.counter->passes = 0;

    // What no layout reads: a box moved, turned and scaled every frame, its words and its icon.
    for (int frame = 0; frame < 5; ++frame) {
        screen.timer->SetAnchoredPosition({100.0f + static_cast<float>(frame), 100});
        screen.timer->SetLocalZRotation(static_cast<float>(frame));
        screen.timer->SetLocalScale({1.0f + 0.1f * static_cast<float>(frame), 1, 1});
        screen.timerText->SetText(std::to_string(frame) + "s");
        // Switches the icon on in even frames and off in odd ones, so activation is covered in
        // both directions.
        screen.timerIcon->SetActive(frame % 2 == 0);
        screen.text->SetText("four");                                               // the same words again
        other.text->SetText(std::string(static_cast<std::size_t>(frame) + 1, 'x')); // another canvas
        Canvas::UpdateAll();
    }
    // Five frames of irrelevant changes give no pass here, while the other canvas, whose row text
    // grew from one letter to five, had some.
    EXPECT_EQ(screen.counter->passes, 0);
    EXPECT_GT(other.counter->passes, 0);
    // 100 + 4 from the last frame: the box kept the position it was given by hand.
    EXPECT_NEAR(screen.timer->GetAnchoredPosition().x, 104.0f, 1e-4);

    // A change runs a pass; the pass moves the row's children and so runs once more, finding the
    // layout settled; then nothing runs until the next change.
    screen.text->SetText("fourteen");
    Canvas::UpdateAll();
    // The count goes on from the reset near the top, so these checks read 1, then 2, then still 2.
    EXPECT_EQ(screen.counter->passes, 1);
    Canvas::UpdateAll();
    EXPECT_EQ(screen.counter->passes, 2);
    Canvas::UpdateAll();
    Canvas::UpdateAll();
    EXPECT_EQ(screen.counter->passes, 2);
}

// The change gets a board that has already settled. It may run updates of its own, but the one
// being tested comes after it returns.
struct ChangeCase {
    std::string name;
    std::function<void(Board&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class LayoutChanges : public LayoutFixture, public ::testing::WithParamInterface<ChangeCase> {};

// Each change leaves the canvas as a full pass over it does, as when every frame ran one.
TEST_P(LayoutChanges, RunAPassThatLaysTheCanvasOutAsAFullPassDoes) {
    Canvas& canvas = MakeCanvas("Screen");
    Board screen(canvas);
    // Two updates, as above, so that the passes counted later come from the change.
    Canvas::UpdateAll();
    Canvas::UpdateAll();
    screen.counter->passes = 0;

    GetParam().change(screen);
    Canvas::UpdateAll();
    // Taken after a single update, so that one update has to bring the layout to its final state.
    const std::vector<Vec3> updated = screen.Corners();
    EXPECT_GT(screen.counter->passes, 0);
    // A forced rebuild runs whether or not anything was marked, which makes it the reference: if
    // the update missed something, the corners move here.
    LayoutRebuilder::ForceRebuildLayoutImmediate(canvas.GetRectTransform());
    ExpectSameCorners(updated, screen.Corners());
}

RectTransform& RowRect(Board& s) {
    return RectTransform::Ensure(*s.row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutChanges,
    ::testing::Values(
        ChangeCase{"ATextInTheRowGrows", [](Board& s) { s.text->SetText("fourteen letters"); }},
        ChangeCase{"ItsFontGrows", [](Board& s) { s.text->SetFontSize(40); }},
        ChangeCase{"AnElementsPreferredWidth", [](Board& s) { s.element->SetPreferredWidth(200); }},
        ChangeCase{"AnElementIsDisabled", [](Board& s) { s.element->SetEnabled(false); }},
        ChangeCase{"AnElementIsAdded",
                   [](Board& s) { s.empty->AddComponent<LayoutElement>()->SetMinWidth(90); }},
        ChangeCase{"AChildIsDeactivated", [](Board& s) { s.text->GetSceneObject().SetActive(false); }},
        ChangeCase{"AChildWithoutComponentsIsActivated", [](Board& s) { s.hidden->SetActive(true); }},
        ChangeCase{"AChildIsCreated",
                   [](Board& s) {
                       Board::Add("New", *s.row, {80, 20});
                   }},
        ChangeCase{"AChildIsDestroyed", [](Board& s) { SceneObject::Destroy(&s.text->GetSceneObject()); }},
        ChangeCase{"AChildMovesToTheEnd", [](Board& s) { s.text->GetSceneObject().SetAsLastSibling(); }},
        ChangeCase{"AChildLeavesTheRow",
                   [](Board& s) { s.text->GetSceneObject().SetParent(&s.root, false); }},
        ChangeCase{"AChildIsResized",
                   [](Board& s) {
                       RectTransform::Ensure(*s.empty).SetSizeDelta({60, 30});
                   }},
        ChangeCase{"AChildIsMovedByHand",
                   [](Board& s) {
                       // The group decides where its children go, so the position set here has to
                       // be overruled by the update just as the forced rebuild overrules it.
                       RectTransform::Ensure(*s.empty).SetAnchoredPosition({-250, 33});
                   }},
        ChangeCase{"TheRowsSpacing", [](Board& s) { s.group->SetSpacing(40); }},
        ChangeCase{"TheRowsAlignment",
                   [](Board& s) { s.group->SetChildAlignment(TextAnchor::MiddleCenter); }},
        ChangeCase{"TheRowIsDisabledAndEnabled",
                   [](Board& s) {
                       // The text changes while the group is off. Switching the group on again has
                       // to lay out the row with the new words.
                       s.group->SetEnabled(false);
                       s.text->SetText("seven letters");
                       s.group->SetEnabled(true);
                   }},
        ChangeCase{"TheRowIsResized",
                   [](Board& s) {
                       RowRect(s).SetSizeDelta({300, 100});
                   }},
        ChangeCase{"TheRowIsStretchedByTheScreen",
                   [](Board& s) {
                       // Only the screen's size should count as the change, so the new anchors are
                       // settled first and their passes are wiped from the counter.
                       RowRect(s).SetAnchors({0, 0}, {1, 1});
                       Canvas::UpdateAll();
                       Canvas::UpdateAll();
                       s.counter->passes = 0;
                       Engine::Screen::SetSize(700, 900);
                   }},
        ChangeCase{"ARowArrivesFromOutsideTheCanvas",
                   [](Board& s) {
                       // Created without a parent, the row goes through an update outside the
                       // canvas. Its arrival alone has to cause the pass, since nothing in it
                       // changes afterwards.
                       auto& row = RectTransform::Ensure(*SceneObject::Create("Outside"));
                       row.GetSceneObject().AddComponent<HorizontalLayoutGroup>();
                       Board::Add("Cell", row.GetSceneObject(), {20, 20});
                       Canvas::UpdateAll();
                       row.SetParent(&s.root, false);
                   }},
        ChangeCase{"TheLabelsWords", [](Board& s) { s.label->SetText("a longer label"); }},
        ChangeCase{"TheLabelsFitter",
                   [](Board& s) {
                       // Adds the vertical fit to the horizontal one, so the label's height now
                       // follows its text too.
                       s.label->GetComponent<ContentSizeFitter>()->SetVerticalFit(
                           ContentSizeFitter::FitMode::PreferredSize);
                   }},
        ChangeCase{"TheLabelComesBackActive",
                   [](Board& s) {
                       // The words change while the label is inactive and an update goes by before
                       // it returns, so its activation has to bring the new width in.
                       s.label->GetSceneObject().SetActive(false);
                       Canvas::UpdateAll();
                       s.label->SetText("changed while away");
                       Canvas::UpdateAll();
                       s.label->GetSceneObject().SetActive(true);
                   }},
        ChangeCase{"TheDefaultFontIsWider",
                   [](Board&) {
                       // The board is not touched: its texts set no font of their own, so
                       // replacing the default has to reach them.
                       FontAsset::SetDefault(std::make_shared<FontAsset>(
                           "Wide", std::make_shared<FixedAdvanceFontMetrics>(0.9f, 1.2f)));
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return param.param.name; });

} // namespace
