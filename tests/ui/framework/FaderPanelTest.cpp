// The fader overlay against the clock: fades to and from black, the out-and-in fade with its callback
// at the darkest moment, replacement, and fades of no length.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/runtime/FrameFixture.h"
#include "engine/ui/Image.h"
#include "ui/framework/FaderPanel.h"

namespace {

using Quillmere::FaderPanel;

// Drives the fader's static functions frame by frame and compares the overlay's alpha and the
// callback count with hand-computed values. Each table entry is a function that gets the fixture
// and its counter, and the parameterised test does no more than call it. Frame lengths of 0.25 and
// 0.5 seconds are exact in binary, so the sums land on the fade's end points.
class FaderPanelTest : public TestSupport::FrameFixture {
public: // the tables' cases drive it
    using FrameFixture::RunFrames;
    // With no overlay the result is -1, a value no fade reaches, so a missing overlay cannot pass
    // for a clear one.
    static float Alpha() {
        return FaderPanel::Renderer() ? FaderPanel::Renderer()->GetRendererAlpha() : -1.0f;
    }
    int done = 0;
};

struct FadeCase {
    const char* name;
    std::function<void(FaderPanelTest&, int& done)> run;
};

class FadeTable : public FaderPanelTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTable, Case) {
    GetParam().run(*this, done);
}

const FadeCase kFadeCases[] = {
    {"ToBlackOverASecondThenTheBlackOverlayStays",
     [](FaderPanelTest& t, int& done) {
         // The first argument gives the direction, 1 to black and -1 from black, followed by the
         // callback, the length and the delay. Two frames of 0.25 s into a one-second fade give
         // alpha 0.5, and two more give 1.
         FaderPanel::FadePanel(
             1, [&] { ++done; }, 1.0f, 0.0f);
         EXPECT_FLOAT_EQ(t.Alpha(), 0.0f);
         t.RunFrames(2, 0.25f);
         EXPECT_FLOAT_EQ(t.Alpha(), 0.5f);
         t.RunFrames(2, 0.25f);
         EXPECT_FLOAT_EQ(t.Alpha(), 1.0f);
         // A further second past the end shows that the callback does not repeat and the black
         // overlay is not taken away.
         t.RunFrames(4, 0.25f);
         EXPECT_EQ(done, 1);
         EXPECT_FLOAT_EQ(t.Alpha(), 1.0f);
         EXPECT_FALSE(FaderPanel::IsTransitionPanelOff());
     }},
    {"FromBlackAfterADelay",
     [](FaderPanelTest& t, int& done) {
         FaderPanel::FadePanel(
             -1, [&] { ++done; }, 0.5f, 0.5f);
         // The delay uses up the first 0.5 s, during which the overlay is already fully black. The
         // fade itself takes the next 0.5 s.
         t.RunFrames(2, 0.25f);
         EXPECT_FLOAT_EQ(t.Alpha(), 1.0f);
         t.RunFrames(2, 0.25f);
         EXPECT_FLOAT_EQ(t.Alpha(), 0.0f);
         EXPECT_EQ(done, 1);
         EXPECT_TRUE(FaderPanel::IsTransitionPanelOff());
     }},
    {"OutAndInRunsTheMiddleOnceAtBlackAndRemovesTheOverlay",
     [](FaderPanelTest& t, int& done) {
         // The length covers both halves: of 3 s, black comes at 1.5 s, which is three frames of
         // 0.5 s. The fade is off at 3 s, and the overlay object is gone one frame later.
         FaderPanel::FadePanelOutIn([&] { ++done; }, 3.0f);
         t.RunFrames(3, 0.5f);
         EXPECT_FLOAT_EQ(t.Alpha(), 1.0f);
         EXPECT_EQ(done, 1);
         t.RunFrames(2, 0.5f);
         EXPECT_EQ(done, 1);
         t.RunFrames(1, 0.5f);
         EXPECT_TRUE(FaderPanel::IsTransitionPanelOff());
         t.RunFrames(1, 0.5f);
         EXPECT_EQ(FaderPanel::Renderer(), nullptr) << "the overlay is gone";
     }},
    {"ANewFadeReplacesTheRunningOneWhoseCallbacksNeverRun",
     [](FaderPanelTest& t, int& done) {
         // Adding 100 makes a stray callback from the replaced fade visible, as done would then be
         // 101. The four frames after the replacement last 1 s, well beyond the 0.5 s at which the
         // old fade would have reached black.
         FaderPanel::FadePanelOutIn([&] { done += 100; }, 1.0f);
         t.RunFrames(1, 0.25f);
         FaderPanel::FadePanel(
             1, [&] { ++done; }, 0.5f, 0.0f);
         t.RunFrames(4, 0.25f);
         EXPECT_EQ(done, 1);
         EXPECT_FLOAT_EQ(t.Alpha(), 1.0f);
     }},
    {"AFadeOfNoLengthEndsAtOnceWithItsCallbacks",
     [](FaderPanelTest& t, int& done) {
         // No frame runs in this case, so the callbacks must come before the calls return. A
         // negative length behaves like zero.
         FaderPanel::FadePanel(
             1, [&] { ++done; }, 0.0f, 0.0f);
         EXPECT_EQ(done, 1);
         EXPECT_FLOAT_EQ(t.Alpha(), 1.0f);
         FaderPanel::FadePanel(
             -1, [&] { ++done; }, -1.0f, 0.0f);
         EXPECT_EQ(done, 2);
         EXPECT_FLOAT_EQ(t.Alpha(), 0.0f);
         FaderPanel::FadePanelOutIn([&] { ++done; }, 0.0f);
         EXPECT_EQ(done, 3);
         EXPECT_TRUE(FaderPanel::IsTransitionPanelOff());
     }},
};

// GoogleTest uses the returned string in the test's name, so case names must be unique and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, FadeTable, ::testing::ValuesIn(kFadeCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
