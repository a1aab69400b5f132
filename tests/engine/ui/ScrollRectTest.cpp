/*
 * Drives a scroll list with queued touches and checks where its content comes to rest. The fixture
 * builds the list once per test, and Drag plays a finger path, one event per frame. ContentTop is
 * the distance the content has moved up: 0 at the top of the list and 300 at the bottom, since 600
 * units of rows pass through a 300-unit view. The normalised position runs the other way, from 1
 * at the top to 0 at the bottom.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace Engine;

namespace {

// A 400 x 300 scroll view in the middle of the screen (300..700 x 250..550) whose content is a
// column of six 100-tall rows, each a button.
class ScrollRectTest : public UiTests::UiFixture {
protected:
    // The content is anchored to the view's top edge with its pivot there too, so it grows
    // downwards as rows are added and its anchored y starts at 0. The layout group leaves row
    // heights alone, which keeps them at 100, and the fitter makes the content as tall as their
    // sum.
    void SetUp() override {
        UiFixture::SetUp();
        Canvas& canvas = MakeCanvas("Canvas");
        Image& view = MakeImage("Scroll View", canvas.GetSceneObject(), {400, 300});
        scroll = view.GetSceneObject().AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        RectTransform& content = MakeRect("Content", view.GetSceneObject(), {0, 0});
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        auto* column = content.GetSceneObject().AddComponent<VerticalLayoutGroup>();
        column->SetChildControlHeight(false);
        column->SetChildForceExpandHeight(false);
        content.GetSceneObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 6; ++i) {
            Image& row = MakeImage("Row" + std::to_string(i), content.GetSceneObject(), {400, 100});
            auto* button = row.GetSceneObject().AddComponent<Button>();
            // The index is captured by value because the click arrives long after the loop has
            // ended.
            button->OnClick.Subscribe([this, i] { clicked.push_back(i); });
        }
        scroll->SetContent(&content);
        scroll->OnValueChanged.Subscribe([this](Vec2 position) { positions.push_back(position.y); });
        MakeEventSystem();
        RunFrames(1); // lays the content out
    }

    // The path needs at least one point. The steps are 0.02 s apart, which gives the scroll view a
    // finger speed to carry on with when inertia is on.
    void Drag(std::vector<Vec2> path) {
        Queue().TouchDown(0, path.front());
        RunFrames(1, 0.02f);
        for (std::size_t i = 1; i < path.size(); ++i) {
            Queue().TouchMove(0, path[i]);
            RunFrames(1, 0.02f);
        }
        Queue().TouchUp(0, path.back());
        RunFrames(1, 0.02f);
    }

    float ContentTop() const { return scroll->GetContent()->GetAnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
    std::vector<float> positions;
};

TEST_F(ScrollRectTest, ATapOnARowClicksIt) {
    ASSERT_FLOAT_EQ(scroll->GetContent()->GetSize().y, 600);
    ASSERT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1); // at the top
    Queue().TouchDown(0, {500, 440});                            // second row: 350..450
    RunFrames(1);
    // The finger slips by 3 and 4 pixels, 5 in all, which must still count as a tap and not as a
    // drag.
    Queue().TouchUp(0, {503, 444});
    RunFrames(1);
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_FLOAT_EQ(ContentTop(), 0);
}

TEST_F(ScrollRectTest, ADragOnARowScrollsTheListInsteadOfClicking) {
    scroll->SetInertia(false);
    Drag({{500, 300}, {500, 320}, {500, 370}, {500, 420}}); // the drag begins at 320 and follows the finger

    EXPECT_TRUE(clicked.empty());
    EXPECT_FLOAT_EQ(ContentTop(), 100);
    // 100 of the 300 scrollable units are gone, so 1 - 100/300 = 2/3 remains.
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 2.0f / 3.0f, 1e-4);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), 2.0f / 3.0f, 1e-4);
    RunFrames(5);
    EXPECT_FLOAT_EQ(ContentTop(), 100); // no inertia: it stays where it was let go
}

TEST_F(ScrollRectTest, ReleasedItGlidesOnAndSlowsDown) {
    Drag({{500, 300}, {500, 320}, {500, 370}, {500, 420}});
    float released = ContentTop();
    ASSERT_GT(scroll->GetVelocity().y, 0);

    RunFrames(1, 0.02f);
    float first = ContentTop() - released;
    RunFrames(1, 0.02f);
    float second = ContentTop() - released - first;
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_LT(second, first);
    // 400 frames of 0.02 s are 8 seconds, enough for the speed to reach exactly zero instead of
    // creeping on.
    RunFrames(400, 0.02f);
    EXPECT_EQ(scroll->GetVelocity(), (Vec2{}));
    EXPECT_LE(ContentTop(), 300 + 0.01f); // never left past the bottom end
}

TEST_F(ScrollRectTest, PulledPastTheEndItSpringsBack) {
    scroll->SetInertia(false);
    Drag({{500, 500}, {500, 480}, {500, 380}}); // pulls the top row down away from the top edge
    float pulled = ContentTop();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100); // the rubber band gives less than the finger moved

    RunFrames(60, 0.02f);
    EXPECT_NEAR(ContentTop(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedMovementStopsAtTheEnds) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // The finger travels 580 units after the drag begins, well past the 300 available, so the
    // content has to stop at 300.
    Drag({{500, 300}, {500, 320}, {500, 900}});
    EXPECT_FLOAT_EQ(ContentTop(), 300);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, NormalisedPositionMovesTheContent) {
    scroll->SetVerticalNormalizedPosition(0.25f);
    // A quarter of the way up from the bottom leaves (1 - 0.25) * 300 = 225 units scrolled.
    EXPECT_FLOAT_EQ(ContentTop(), 225);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.25f);
}

} // namespace
