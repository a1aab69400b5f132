/*
 * Drives buttons, images, toggles, sliders and dropdowns through queued touches and checks their
 * state, their graphics and the events they raise. The fixture puts one canvas and an event system
 * in place before each test; a test then builds its control under the canvas root, subscribes to
 * the control's event and taps at screen positions. A queued touch takes effect when a frame runs,
 * so expectations follow a RunFrames call. Controls sit at the canvas centre, which is (500, 400)
 * on screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;

namespace {

// Each call returns a new Sprite object, so tests can tell two sprites of equal size apart by
// pointer.
std::shared_ptr<const Sprite> MakeSprite(int width, int height, float pixelsPerUnit = 100) {
    Sprite::Settings settings;
    settings.pixelsPerUnit = pixelsPerUnit;
    return Sprite::Create(std::make_shared<const Texture>(width, height), settings);
}

class ControlsTest : public UiTests::UiFixture {
protected:
    // The base set-up has to come first, as the canvas and event system are made on top of it.
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &MakeCanvas("Canvas");
        MakeEventSystem();
    }
    // Press and release go in separate frames, so the control passes through its pressed state as
    // with a real finger.
    void Tap(Vec2 at) {
        Queue().TouchDown(0, at);
        RunFrames(1);
        Queue().TouchUp(0, at);
        RunFrames(1);
    }
    SceneObject& Root() { return canvas->GetSceneObject(); }
    Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, ButtonTintsWhilePressedAndIgnoresTapsWhenNotInteractable) {
    Image& image = MakeImage("Button", Root(), {200, 100});
    auto* button = image.GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Subscribe([&] { ++clicks; });

    // The touch is held across a frame here instead of using Tap, because the pressed tint can be
    // seen only before the release.
    Queue().TouchDown(0, {500, 400});
    RunFrames(1);
    EXPECT_EQ(button->GetCurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(image.GetDrawColour(), button->GetColours().pressed);
    Queue().TouchUp(0, {500, 400});
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.GetDrawColour(), Colour::White());

    button->SetInteractable(false);
    Tap({500, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.GetDrawColour(), button->GetColours().disabled);

    // A group above that is not interactable disables it as well.
    button->SetInteractable(true);
    // The group sits on the canvas root, above the button. The button's own flag is back to true,
    // so the Disabled state below can come only from the group.
    Root().AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap({500, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->GetCurrentState(), Selectable::State::Disabled);
}

TEST_F(ControlsTest, ButtonSwapsInItsPressedSprite) {
    Image& image = MakeImage("Button", Root(), {200, 100});
    auto up = MakeSprite(8, 8);
    auto pressed = MakeSprite(8, 8);
    image.SetSprite(up);
    auto* button = image.GetSceneObject().AddComponent<Button>();
    button->SetTransition(Selectable::Transition::SpriteSwap);
    // The middle entry is the pressed sprite; the empty ones leave the other states without a
    // replacement.
    button->SetSpriteState({nullptr, pressed, nullptr});

    Queue().TouchDown(0, {500, 400});
    RunFrames(1);
    // The swap changes the sprite being shown and leaves the assigned one alone, which is what
    // lets the release bring it back.
    EXPECT_EQ(image.GetActiveSprite(), pressed);
    EXPECT_EQ(image.GetSprite(), up);
    Queue().TouchUp(0, {500, 400});
    RunFrames(1);
    EXPECT_EQ(image.GetActiveSprite(), up);
}

TEST_F(ControlsTest, ImageNativeSizeFollowsTheSpriteDensity) {
    Image& image = MakeImage("Icon", Root(), {1, 1});
    image.SetSprite(MakeSprite(64, 32, 200));
    image.SetNativeSize();
    // Size is pixels x 100 / density: 64 x 100 / 200 = 32 and 32 x 100 / 200 = 16.
    EXPECT_EQ(image.GetRectTransform().GetSizeDelta(), (Vec2{32, 16}));
    image.SetSprite(nullptr);
    EXPECT_EQ(image.GetPreferredWidth(), 0);
}

TEST_F(ControlsTest, ToggleFlipsOnTapAndShowsStoredValuesQuietly) {
    Image& box = MakeImage("Toggle", Root(), {100, 100});
    Image& check = MakeImage("Checkmark", box.GetSceneObject(), {80, 80});
    auto* toggle = box.GetSceneObject().AddComponent<Toggle>();
    toggle->SetGraphic(&check);
    std::vector<bool> changes;
    toggle->OnValueChanged.Subscribe([&](bool on) { changes.push_back(on); });

    Tap({500, 400}); // on the checkmark: the toggle above it handles the click
    // A new toggle starts on, so the first tap turns it off.
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(check.GetRendererAlpha(), 0);
    // Updates the checkmark but raises no event, which is why the list below holds just the change
    // from the tap.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(check.GetRendererAlpha(), 1);
    toggle->SetIsOn(true); // unchanged: no event
    EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST_F(ControlsTest, SliderFollowsTheFingerWithinItsRange) {
    RectTransform& sliderRect = MakeImage("Slider", Root(), {200, 20}).GetRectTransform(); // 400..600
    auto* slider = sliderRect.GetSceneObject().AddComponent<Slider>();
    RectTransform& area = MakeRect("Handle Slide Area", sliderRect.GetSceneObject(), {0, 0});
    // Anchors stretched to both corners with a zero size delta make the area as wide as the
    // slider, so positions from 400 to 600 map onto the whole range.
    area.SetAnchors({0, 0}, {1, 1});
    Image& handle = MakeImage("Handle", area.GetSceneObject(), {20, 20});
    slider->SetHandleRect(&handle.GetRectTransform());
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->OnValueChanged.Subscribe([&](float v) { values.push_back(v); });

    Queue().TouchDown(0, {450, 400}); // a quarter along
    RunFrames(1);
    // (450 - 400) / 200 = 0.25 of the range 0 to 10 is 2.5, and whole numbers turn that into 3.
    EXPECT_FLOAT_EQ(slider->GetValue(), 3); // 2.5 rounded
    Queue().TouchMove(0, {700, 400});       // past the end: clamped, and no drag threshold to wait for
    RunFrames(1);
    Queue().TouchUp(0, {700, 400});
    RunFrames(1);
    EXPECT_FLOAT_EQ(slider->GetValue(), 10);
    // The handle is moved through its anchors: the normalised value, here 1 for the maximum,
    // becomes the anchor's x.
    EXPECT_FLOAT_EQ(handle.GetRectTransform().GetAnchorMin().x, 1);
    EXPECT_EQ(values, (std::vector<float>{3, 10}));

    // Values set from code are clamped as well: -4 becomes the minimum, 0.
    slider->SetValueWithoutNotify(-4);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0);
    EXPECT_THROW(slider->SetRange(2, 1), std::invalid_argument);
}

TEST_F(ControlsTest, DropdownOpensItsListAndTakesTheTappedOption) {
    Image& field = MakeImage("Dropdown", Root(), {200, 40}); // 400..600 x 380..420
    auto* dropdown = field.GetSceneObject().AddComponent<Dropdown>();
    auto* caption = SceneObject::Create("Label", &field.GetSceneObject())->AddComponent<Text>();
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions({"English", "Deutsch", "Français"});
    std::vector<int> chosen;
    dropdown->OnValueChanged.Subscribe([&](int index) { chosen.push_back(index); });
    EXPECT_EQ(caption->GetText(), "English");

    Tap({500, 400});
    ASSERT_TRUE(dropdown->IsExpanded());
    // One child for each option, so the list object holds nothing but rows.
    EXPECT_EQ(dropdown->GetListObject()->GetChildCount(), 3u);
    // The field's bottom edge is at 380, so the first row spans 340 to 380 and y = 330 falls in
    // the second, index 1.
    Tap({500, 330}); // the rows hang below the field, 40 tall each: the second is 300..340
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(caption->GetText(), "Deutsch");

    Tap({500, 400});
    Tap({900, 700}); // outside the list: closes it, nothing chosen
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, std::vector<int>{1});
}

} // namespace
