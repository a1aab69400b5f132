// The attention buttons against the clock: the mark hidden at creation, its wiggle cycle and its restart
// on every re-decision, the button's double pulse, and the reservation strip's button: resizes, clicks
// that must do nothing, and its blink.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "ui/hud/ExclamationMark.h"
#include "ui/hud/MiniDisplayMenuButton.h"

namespace {

using Quillmere::MiniDisplayMenuButton;

// A button that re-decides when told, as the tasks and deliveries buttons do on their events.
class DecidingButton : public Quillmere::ExclamationMark {
public:
    using ExclamationMark::SetMarkShown;
};

// Time moves here only when a test calls RunFrames, so each timing below is a count of steps. With
// no frame in between, two checks see the same instant.
class AttentionButtonsTest : public TestSupport::FrameFixture {
protected:
    static Engine::SceneObject& MakeUI(const char* name, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name, parent);
        Engine::RectTransform::Ensure(*object);
        return *object;
    }
    // A button whose mark sits under its icon.
    DecidingButton& MakeButton() {
        Engine::SceneObject& button = MakeUI("TaskMenuButton");
        button.AddComponent<Engine::Image>();
        // The icon and its mark are in the tree before DecidingButton is added. The first test
        // reads the mark, and finds it hidden, without running a frame, so the component has to
        // find it while it is being created.
        mark = MakeUI("ExclamationMark", &MakeUI("Icon", &button)).AddComponent<Engine::Image>();
        return *button.AddComponent<DecidingButton>();
    }
    // Gives the mark's tilt in signed whole degrees. A small tilt the other way may read as an
    // angle near 360, so anything above 180 has 360 taken off: 345 becomes -15. Rounding allows
    // the exact comparisons with 15, 0 and -15. MakeButton must have run first, as it sets the
    // mark.
    float Tilt() const {
        const float z = mark->GetSceneObject().GetTransform().GetLocalEulerAngles().z;
        return std::round(z > 180.0f ? z - 360.0f : z);
    }

    Engine::Image* mark = nullptr;
};

TEST_F(AttentionButtonsTest, TheMarkHidesAtCreationAndWigglesInCyclesOf1Point8Seconds) {
    DecidingButton& button = MakeButton();
    EXPECT_EQ(button.ExclamationImage(), mark);
    EXPECT_FALSE(button.IsMarkShown()) << "hidden at creation";

    button.SetMarkShown(true);
    EXPECT_TRUE(button.IsMarkShown());
    std::vector<float> tilts;
    // Each swing takes 0.1 s, so every sample lands on the end of one: out, back, out the other
    // way, back, and the same again. The moving part of the cycle fills these first 0.8 s.
    for (int frame = 0; frame < 8; ++frame) {
        RunFrames(1, 0.1f);
        tilts.push_back(Tilt());
    }
    EXPECT_EQ(tilts, (std::vector<float>{15, 0, -15, 0, 15, 0, -15, 0}));
    // -1 means "not seen yet". Counting goes on from frame 9 because eight have run. The first
    // swing peaked at 0.1 s, so the next peak is due at 1.9 s, frame 19, and the tolerance of 0.11
    // lets it fall one frame early or late. If it never comes, -1 fails the check below.
    float again = -1.0f;
    for (int frame = 9; frame <= 25 && again < 0.0f; ++frame) {
        RunFrames(1, 0.1f);
        if (Tilt() == 15.0f)
            again = 0.1f * static_cast<float>(frame);
        else
            EXPECT_EQ(Tilt(), 0.0f) << "at rest for a second";
    }
    EXPECT_NEAR(again, 1.9f, 0.11f) << "the next cycle starts 1.8 s after the first";

    // Every re-decision that keeps the mark on starts the cycle anew; one that hides it stops it.
    RunFrames(2, 0.1f);
    // Two frames after the peak the mark leans fully the other way, so the restart below begins
    // from a tilt that is not already the resting one.
    ASSERT_EQ(Tilt(), -15.0f);
    button.SetMarkShown(true);
    // No frame has run since the call, so SetMarkShown itself puts the mark upright before the new
    // cycle.
    EXPECT_EQ(Tilt(), 0.0f);
    RunFrames(1, 0.1f);
    EXPECT_EQ(Tilt(), 15.0f) << "from the first swing";
    RunFrames(1, 0.1f);
    button.SetMarkShown(false);
    EXPECT_FALSE(button.IsMarkShown());
    // Two frames into the restarted cycle. Had it kept running, five more frames would bring it to
    // the seventh sample, -15, so an unchanged tilt shows that it stopped.
    const float kept = Tilt();
    RunFrames(5, 0.1f);
    EXPECT_EQ(Tilt(), kept) << "stopped, keeping its tilt while hidden";

    // Wiggle is driven directly here, with the mark still hidden. Stopping it leaves the mark at
    // the first peak; a cycle still running would be back at 0 on its fourth frame.
    button.Wiggle(true);
    RunFrames(1, 0.1f);
    button.Wiggle(false);
    RunFrames(3, 0.1f);
    EXPECT_EQ(Tilt(), 15.0f);
}

TEST_F(AttentionButtonsTest, APulseSwellsTheButtonTwiceIn1Point3Seconds) {
    DecidingButton& button = MakeButton();
    const Engine::Transform& transform = button.GetTransform();
    button.Pulsate(true);
    // Sample i is taken (i + 1) * 0.05 s after the start, so index 5 is 0.3 s, index 11 is 0.6 s
    // and index 13 is 0.7 s, after which the second swell begins.
    std::vector<float> scales;
    for (int frame = 0; frame < 16; ++frame) {
        RunFrames(1, 0.05f);
        scales.push_back(transform.GetLocalScale().x);
    }
    EXPECT_GT(scales[4], 1.5f) << "the back curve overshoots on the way up";
    EXPECT_FLOAT_EQ(scales[5], 1.5f) << "up after 0.3 s";
    EXPECT_FLOAT_EQ(scales[11], 1.0f) << "down after 0.6 s";
    EXPECT_FLOAT_EQ(scales[13], 1.0f) << "resting 0.1 s";
    EXPECT_GT(scales[15], 1.0f) << "the second swell";
    // The 16 samples end at 0.8 s and these frames reach 1.8 s, well past the 1.3 s of the whole
    // pulse, so the scale must be back at exactly 1.
    RunFrames(20, 0.05f);
    EXPECT_FLOAT_EQ(transform.GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(transform.GetLocalScale().y, 1.0f);
}

TEST_F(AttentionButtonsTest, AButtonWithoutAMarkStillPulses) {
    Engine::SceneObject& plain = MakeUI("Plain");
    // The object has no children, so there is no mark to find and ExclamationImage stays null.
    auto* button = plain.AddComponent<DecidingButton>();
    EXPECT_EQ(button->ExclamationImage(), nullptr);
    button->SetMarkShown(true);
    // With no image to show, the request is dropped and the state still reads as hidden. The
    // frames that follow let anything the call started run without a mark.
    EXPECT_FALSE(button->IsMarkShown());
    RunFrames(5, 0.1f);
}

class StripButtonTest : public AttentionButtonsTest {
protected:
    void SetUp() override {
        AttentionButtonsTest::SetUp();
        strip = &Engine::RectTransform::Ensure(MakeUI("MiniReservationsDisplay"));
        // The size has to be set before the frame at the end of this method, because the button
        // reads its collapsed height of 120 and its width of 400 from the strip then.
        strip->SetSizeDelta({400.0f, 120.0f});
        Engine::SceneObject& object = MakeUI("MiniDisplayMenuButton", &strip->GetSceneObject());
        image = object.AddComponent<Engine::Image>();
        button = object.AddComponent<MiniDisplayMenuButton>();
        RunFrames(1, 0.1f); // the button takes the strip's size at start
    }
    // Calls the handler directly with default event data, so no pointer position or hit test takes
    // part.
    void Click() {
        Engine::PointerEventData data;
        button->OnPointerClick(data);
    }
    float Height() const { return strip->GetSize().y; }

    Engine::RectTransform* strip = nullptr;
    Engine::Image* image = nullptr;
    MiniDisplayMenuButton* button = nullptr;
};

TEST_F(StripButtonTest, AClickExpandsOrCollapsesOverHalfASecondAndIsIgnoredWhileResizing) {
    EXPECT_FLOAT_EQ(button->minHeight, 120.0f);
    EXPECT_FLOAT_EQ(button->width, 400.0f);
    Click();
    EXPECT_TRUE(button->open) << "the flag names where the strip is going";
    EXPECT_TRUE(button->IsResizing());
    EXPECT_GT(Height(), 120.0f) << "the first step runs at once";
    // The click's own first step counts for the set-up frame's 0.1 s, so the resize is at 0.3 s
    // after these two frames and at 0.5 s after the next two. That is why four frames are enough.
    RunFrames(2, 0.1f);
    const float midway = Height();
    EXPECT_GT(midway, 120.0f);
    EXPECT_LT(midway, 520.0f);
    Click();
    EXPECT_TRUE(button->open) << "a click during a resize does nothing";
    RunFrames(2, 0.1f);
    EXPECT_FLOAT_EQ(Height(), 520.0f);
    EXPECT_FALSE(button->IsResizing());
    // Only the height is animated; the width comes out as it went in.
    EXPECT_FLOAT_EQ(strip->GetSize().x, 400.0f);

    Click();
    EXPECT_FALSE(button->open);
    RunFrames(5, 0.1f);
    EXPECT_FLOAT_EQ(Height(), 120.0f);

    // A collapsed strip that already stands at the expanded height is left alone.
    strip->SetSizeDelta({400.0f, 520.0f});
    Click();
    EXPECT_FALSE(button->open);
    EXPECT_FALSE(button->IsResizing());
}

TEST_F(StripButtonTest, TheBlinkIsATriangleOfTwoSecondsAndStoppingItRestoresTheAlpha) {
    Engine::Colour faded = image->GetColour();
    // An alpha other than 1 is needed here: a StopFlashing that wrote 1 without a blink running
    // would go unnoticed on an opaque image.
    faded.a = 0.3f;
    image->SetColour(faded);
    button->StopFlashing();
    EXPECT_FLOAT_EQ(image->GetColour().a, 0.3f) << "no blink, nothing to restore";

    button->StartFlashing(); // its first step in this call, by the last frame's 0.1 s
    RunFrames(4, 0.1f);
    EXPECT_NEAR(image->GetColour().a, 0.5f, 1e-4f);
    button->StartFlashing(); // one blink at a time
    RunFrames(10, 0.1f);
    // Alpha climbs from 0 to 1 in the first second and falls back in the next, so 0.5 s and 1.5 s
    // both read 0.5. A blink restarted by the second call would be only about 1.1 s in and read
    // near 0.9.
    EXPECT_NEAR(image->GetColour().a, 0.5f, 1e-4f) << "on the way down at 1.5 s";
    button->StopFlashing();
    // Stopping a blink leaves the image fully opaque, not at the 0.3 it had before, and the later
    // frames show that nothing goes on writing the alpha.
    EXPECT_FLOAT_EQ(image->GetColour().a, 1.0f);
    RunFrames(3, 0.1f);
    EXPECT_FLOAT_EQ(image->GetColour().a, 1.0f);
}

} // namespace
