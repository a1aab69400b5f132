/*
 * Builds whole screens from JSON templates and uses them as a player would, through the touch
 * queue. The fixture writes the list screen and the row template to disk, registers the UI types
 * that the templates name, and adds an event system to turn touches into clicks. The tests then
 * instantiate templates, run frames so that layout settles, and tap at screen points. Screen
 * points are twice the canvas units quoted in the comments, because the canvas scales a 500 x 400
 * reference to 1000 x 800.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"

using namespace Engine;

namespace {

// A list screen on a 500 x 400 reference canvas shown on a 1000 x 800 screen (scale 2): a panel
// (canvas 50..450 x 20..380) with a title, a scroll list (canvas y 80..320) and a close button
// (canvas 170..330 x 30..70).
constexpr const char* kListScreen = R"({
  "name": "ListScreen",
  "transform": {"type": "RectTransform"},
  "components": [
    {"type": "Canvas", "properties": {"SortingOrder": 2}},
    {"type": "CanvasScaler", "properties": {"ScaleMode": 1, "ReferenceResolution": [500, 400]}},
    {"type": "GraphicRaycaster"}
  ],
  "children": [{
    "name": "Panel",
    "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -40]},
    "components": [{"type": "Image", "properties": {"Colour": "#FFFFFFCC"}}],
    "children": [
      {"name": "Title",
       "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                     "sizeDelta": [0, 40]},
       "components": [{"type": "Text", "properties": {"Text": "<b>Guests</b>", "FontSize": 20, "RaycastTarget": false}}]},
      {"name": "Scroll View",
       "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -120]},
       "components": [
         {"type": "Image"},
         {"type": "ScrollRect", "properties": {"Content": "Viewport/Content", "Viewport": "Viewport",
                                               "Horizontal": false, "Inertia": false}}
       ],
       "children": [{
         "name": "Viewport",
         "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "Image"}, {"type": "Mask", "properties": {"ShowMaskGraphic": false}}],
         "children": [{
           "name": "Content",
           "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                         "sizeDelta": [0, 0]},
           "components": [
             {"type": "VerticalLayoutGroup", "properties": {"Spacing": 10, "ChildForceExpandHeight": false}},
             {"type": "ContentSizeFitter", "properties": {"VerticalFit": 2}}
           ]
         }]
       }]},
      {"name": "CloseButton",
       "transform": {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                     "sizeDelta": [160, 40], "anchoredPosition": [0, 10]},
       "components": [{"type": "Image"}, {"type": "Button", "properties": {"PressedColour": "#808080"}}],
       "children": [{"name": "Label",
                     "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     "components": [{"type": "Text", "properties": {"Text": "Close", "RaycastTarget": false}}]}]}
    ]
  }]
})";

// A 60-tall row: the list places rows 70 apart from the top of the viewport.
constexpr const char* kGuestRow = R"({
  "name": "GuestRow",
  "transform": {"type": "RectTransform"},
  "components": [{"type": "Image"}, {"type": "LayoutElement", "properties": {"PreferredHeight": 60}}, {"type": "Button"}],
  "children": [{"name": "Name", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                              "sizeDelta": [0, 0]},
                "components": [{"type": "Text", "properties": {"RaycastTarget": false}}]}]
})";

class TemplateScreen : public TestSupport::TemplateFixture {
protected:
    // The base fixture goes first, since the registry and the template folder used below belong to
    // it. The types must be registered before a test instantiates a template that names them.
    void SetUp() override {
        TemplateFixture::SetUp();
        Screen::SetSize(1000, 800);
        UIRegistration::RegisterTypes(registry);
        WriteTemplate("Screens/ListScreen", kListScreen);
        WriteTemplate("Widgets/GuestRow", kGuestRow);
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // The screen size is global state, so it is put back for the tests that follow.
    void TearDown() override {
        TemplateFixture::TearDown();
        Screen::Reset();
    }
    // Press and release are queued together at one point, so no movement can turn the tap into a
    // drag. Frames run afterwards to deliver both and let the click handlers fire before the
    // caller checks its counters.
    static void Tap(Vec2 screenPoint) {
        Input::Instance().GetQueue().TouchDown(0, screenPoint);
        Input::Instance().GetQueue().TouchUp(0, screenPoint);
        RunFrames(2);
    }
};

TEST_F(TemplateScreen, BuildsAListScreenAndClicksItsButtonThroughTheInputQueue) {
    SceneObject* screen = templates.Instantiate("Screens/ListScreen");
    ASSERT_NE(screen, nullptr);
    // The path is walked child by child from the screen's root, one name between each pair of
    // slashes.
    SceneObject* content = screen->FindChild("Panel/Scroll View/Viewport/Content");
    ASSERT_NE(content, nullptr);
    std::vector<int> rowsTapped;
    for (int i = 0; i < 6; ++i) {
        // Giving the content as parent puts the row into the layout group, which stacks rows in
        // the order they are added: Row0 ends up at the top.
        SceneObject* row = templates.Instantiate("Widgets/GuestRow", content, "Row" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        row->FindChild("Name")->GetComponent<Text>()->SetText("Guest " + std::to_string(i));
        // The vector is shared by reference, but the index is copied, because the loop variable is
        // gone by the time a tap arrives.
        row->GetComponent<Button>()->OnClick.Subscribe([&rowsTapped, i] { rowsTapped.push_back(i); });
    }
    int closes = 0;
    screen->FindChild("Panel/CloseButton")->GetComponent<Button>()->OnClick.Subscribe([&] { ++closes; });
    // Sizes and positions are settled by a frame. The content height and the tap targets below
    // depend on it having run.
    RunFrames(1);

    auto* scroll = screen->FindChild("Panel/Scroll View")->GetComponent<ScrollRect>();
    // Six rows of 60 and the five gaps of 10 between them make 410, taller than the 240-unit
    // viewport, so the lower rows are clipped.
    EXPECT_FLOAT_EQ(scroll->GetContent()->GetSize().y, 6 * 60 + 5 * 10);
    // "<b>Guests</b>" counts six characters, which shows that text set through a template goes
    // through the tag parser.
    EXPECT_EQ(screen->FindChild("Panel/Title")->GetComponent<Text>()->GetCharacterCount(), 6);

    Tap({500, 100}); // the close button (canvas 250, 50)
    EXPECT_EQ(closes, 1);
    // The point is canvas (250, 220). The list starts at canvas y 320 and rows are 70 apart, so
    // row 1 spans 320 - 70 = 250 down to 190.
    Tap({500, 440}); // the second row (canvas y 190..250)
    EXPECT_EQ(rowsTapped, std::vector<int>{1});
    // The point is canvas (100, 75). Row 3 spans 110 down to 50 and would be hit without the mask,
    // while the close button starts at x 170 and is missed as well. Both counters must therefore
    // keep their values.
    Tap({200, 150}); // the fourth row reaches down to canvas y 50, but the viewport clips it at 80
    EXPECT_EQ(rowsTapped, std::vector<int>{1});
    EXPECT_EQ(closes, 1);
}

// A rectangle the template gives no anchored position sits at anchored position 0, also below a parent
// whose pivot is its corner: a backing stretched over its parent covers it, a sized child centres.
TEST_F(TemplateScreen, AChildWithoutAnchoredPositionSitsAtItsAnchors) {
    // The speech bubble's pivot is its lower-left corner, so a child placed relative to the pivot
    // instead of its anchors would land off by half the parent's size, 230 by 30 units. The
    // portrait names no anchors and is expected at the parent's centre.
    WriteTemplate("Widgets/Speech", R"({
      "name": "Speech",
      "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                    "sizeDelta": [460, 60]},
      "children": [
        {"name": "Background", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [0, 0]}},
        {"name": "Portrait", "transform": {"type": "RectTransform", "sizeDelta": [40, 40]}}
      ]
    })");
    SceneObject* speech =
        templates.Instantiate("Widgets/Speech", templates.Instantiate("Screens/ListScreen"));
    ASSERT_NE(speech, nullptr);
    // The cast is to a reference, so an object with a plain transform throws and fails the test
    // instead of yielding a null pointer.
    auto corners = [](SceneObject& object) {
        return dynamic_cast<RectTransform&>(object.GetTransform()).GetWorldCorners();
    };
    const auto outer = corners(*speech);
    const auto backing = corners(*speech->FindChild("Background"));
    const auto portrait = corners(*speech->FindChild("Portrait"));
    // Corners 0 and 2 are diagonally opposite, which is enough to pin down an upright rectangle.
    // Half their sum gives its centre below.
    for (int corner : {0, 2}) {
        EXPECT_FLOAT_EQ(backing[corner].x, outer[corner].x);
        EXPECT_FLOAT_EQ(backing[corner].y, outer[corner].y);
    }
    EXPECT_FLOAT_EQ((portrait[0].x + portrait[2].x) / 2, (outer[0].x + outer[2].x) / 2);
    EXPECT_FLOAT_EQ((portrait[0].y + portrait[2].y) / 2, (outer[0].y + outer[2].y) / 2);
}

// A component property that points at an object is a path below the object carrying the component.
// When the path leads nowhere the object is still built, the reference stays null, and the log
// names the property, the object and the path.
TEST_F(TemplateScreen, AReferenceToAMissingChildIsLogged) {
    WriteTemplate("Screens/Broken", R"({
      "name": "Broken",
      "transform": {"type": "RectTransform"},
      "components": [{"type": "ScrollRect", "properties": {"Content": "Viewport/Missing"}}]
    })");
    SceneObject* broken = templates.Instantiate("Screens/Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Content of \"Broken\": no child \"Viewport/Missing\""));
    EXPECT_EQ(broken->GetComponent<ScrollRect>()->GetContent(), nullptr);
}

} // namespace
