// The modal blocker against the clock: fades of the shared image, the sorting orders of the requesting
// canvases, taps and close actions, scene changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FrameworkFixture.h"
#include "engine/scene/SceneRegistry.h"

namespace {

using namespace FrameworkTests;

// Drives the shared blocker with two canvases of different sorting orders, so a test can tell
// whose order was raised and whose came back. Request opens the blocker for a canvas and returns
// the id that closes it again; each close action that runs adds its canvas's name to closed. The
// table's cases are functions over this fixture, which is why its members are public. Frames are
// stepped by hand, since the fades follow the clock while changes of the front canvas happen at
// once.
class BlockerManagerTest : public FrameworkFixture {
public:
    void SetUp() override {
        FrameworkFixture::SetUp();
        a = &MakeCanvas("A", 5);
        b = &MakeCanvas("B", 7);
        // The canvas in front is expected at exactly one above this order, so it is read before a
        // request can change anything.
        blockerOrder = Blocker().GetSceneObject().GetComponent<Engine::Canvas>()->GetSortingOrder();
    }
    std::string Request(Engine::Canvas& canvas, bool closes = true) {
        // Left empty when closes is false, which is how a request says that taps must not close
        // it.
        std::function<void()> onClose;
        if (closes) onClose = [this, &canvas] { closed.push_back(canvas.GetSceneObject().GetName()); };
        // The id is the handle to this one request: two requests for the same canvas get an id
        // each.
        return Blocker().ShowBlocker(canvas, false, false, onClose);
    }

    Engine::Canvas* a = nullptr;
    Engine::Canvas* b = nullptr;
    int blockerOrder = 0;
    std::vector<std::string> closed;
};

struct BlockerCase {
    const char* name;
    std::function<void(BlockerManagerTest&)> run;
};

class BlockerTable : public BlockerManagerTest, public ::testing::WithParamInterface<BlockerCase> {};

TEST_P(BlockerTable, Sequence) {
    // Each case gets a fresh fixture, so no case sees the open requests of another.
    GetParam().run(*this);
}

const BlockerCase kBlockerCases[] = {
    {"AFirstRequestFadesInAndRaisesItsCanvas",
     [](BlockerManagerTest& t) {
         t.Request(*t.a);
         EXPECT_TRUE(t.Blocker().BlockerImage()->IsEnabled());
         EXPECT_EQ(t.a->GetSortingOrder(), t.blockerOrder + 1);
         // The fade goes from 0 to 0.25 in 0.25 s, so a frame of 0.125 s adds 0.125. Such steps
         // are exact in binary and add up without rounding.
         t.RunFrames(1, 0.125f);
         EXPECT_FLOAT_EQ(t.BlockerAlpha(), 0.125f);
         t.RunFrames(1, 0.125f);
         EXPECT_FLOAT_EQ(t.BlockerAlpha(), 0.25f);
     }},
    {"ASecondCanvasTakesTheFrontAndGivesItBackWhenClosed",
     [](BlockerManagerTest& t) {
         t.Request(*t.a);
         t.RunFrames(2, 0.125f);
         const std::string second = t.Request(*t.b);
         // The canvas that loses the front drops to its own order at once, and rises again below
         // when the newer request closes.
         EXPECT_EQ(t.a->GetSortingOrder(), 5);
         EXPECT_EQ(t.b->GetSortingOrder(), t.blockerOrder + 1);
         t.Blocker().CloseBlockerForID(second);
         EXPECT_EQ(t.b->GetSortingOrder(), 7);
         EXPECT_EQ(t.a->GetSortingOrder(), t.blockerOrder + 1);
         EXPECT_FLOAT_EQ(t.BlockerAlpha(), 0.25f) << "no fade between requests";
         EXPECT_EQ(t.closed, std::vector<std::string>{"B"});
     }},
    {"TwoRequestsForOneCanvasAreBothKeptAndItsOldOrderComesBack",
     [](BlockerManagerTest& t) {
         const std::string first = t.Request(*t.a);
         const std::string second = t.Request(*t.a);
         EXPECT_EQ(t.Blocker().OpenRequestCount(), 2u);
         // Closing one of two requests must not lower the canvas, as the other still needs it in
         // front.
         t.Blocker().CloseBlockerForID(second);
         EXPECT_EQ(t.a->GetSortingOrder(), t.blockerOrder + 1) << "its first request is still open";
         t.Blocker().CloseBlockerForID(first);
         // Three frames are 0.375 s, longer than the fade-out, and the order comes back only when
         // that has ended.
         t.RunFrames(3, 0.125f);
         EXPECT_EQ(t.a->GetSortingOrder(), 5) << "the order from before its first request";
         EXPECT_EQ(t.closed, (std::vector<std::string>{"A", "A"})) << "both close actions ran";
     }},
    {"TwoRequestsForOneCanvasClosedFirstToLastGiveItsOldOrderBackToo",
     [](BlockerManagerTest& t) {
         const std::string first = t.Request(*t.a);
         const std::string second = t.Request(*t.a);
         // The harder order of closing: the request that found the canvas at its own 5 goes first,
         // yet that 5 has to survive for the one that remains.
         t.Blocker().CloseBlockerForID(first);
         EXPECT_EQ(t.a->GetSortingOrder(), t.blockerOrder + 1) << "its second request is still open";
         t.Blocker().CloseBlockerForID(second);
         t.RunFrames(3, 0.125f);
         EXPECT_EQ(t.a->GetSortingOrder(), 5) << "not the raised order the second request found";
         EXPECT_EQ(t.closed, (std::vector<std::string>{"A", "A"}));
     }},
    {"ClosingTheLastFadesOutWithTheCanvasInFrontUntilTheEnd",
     [](BlockerManagerTest& t) {
         t.Request(*t.a);
         t.RunFrames(2, 0.125f);
         t.Blocker().CloseCurrentBlocker();
         // Half of the fade-out. The canvas stays raised until the image is gone, so it does not
         // drop behind a blocker that can still be seen.
         t.RunFrames(1, 0.125f);
         EXPECT_FLOAT_EQ(t.BlockerAlpha(), 0.125f);
         EXPECT_EQ(t.a->GetSortingOrder(), t.blockerOrder + 1);
         t.RunFrames(1, 0.125f);
         EXPECT_FLOAT_EQ(t.BlockerAlpha(), 0.0f);
         EXPECT_EQ(t.a->GetSortingOrder(), 5);
         EXPECT_FALSE(t.Blocker().BlockerImage()->IsEnabled());
     }},
    {"AFirstRequestDuringTheFadeOutGivesTheClosedCanvasItsOrderBack",
     [](BlockerManagerTest& t) {
         t.Request(*t.a);
         t.RunFrames(2, 0.125f);
         t.Blocker().CloseCurrentBlocker();
         t.RunFrames(1, 0.125f);
         // This request arrives with the alpha at 0.125 and the closed canvas still raised,
         // waiting for the end of a fade that will now not come.
         t.Request(*t.b);
         EXPECT_EQ(t.a->GetSortingOrder(), 5) << "not left raised for good";
         EXPECT_EQ(t.b->GetSortingOrder(), t.blockerOrder + 1);
         t.RunFrames(1, 0.0625f);
         // The fade takes its full 0.25 s from wherever it starts, so the remaining 0.125 is
         // covered at 0.5 per second: after 0.0625 s the alpha is 0.125 + 0.03125 = 0.15625.
         EXPECT_FLOAT_EQ(t.BlockerAlpha(), 0.125f + 0.0625f * 0.5f) << "fades back in from where it was";
         t.RunFrames(4, 0.125f);
         EXPECT_FLOAT_EQ(t.BlockerAlpha(), 0.25f);
         // The interrupted fade-out must not switch the image off later on.
         EXPECT_TRUE(t.Blocker().BlockerImage()->IsEnabled());
     }},
    {"TapsCloseOnlyARequestWithACloseAction",
     [](BlockerManagerTest& t) {
         t.Request(*t.a);
         t.Request(*t.b, false);
         // B is in front and has no close action, so the tap does nothing; it does not fall
         // through to A beneath.
         t.Blocker().OnTapped();
         EXPECT_EQ(t.Blocker().OpenRequestCount(), 2u);
         t.Blocker().CloseCurrentBlocker();
         t.Blocker().OnTapped();
         // With nothing left open, a further tap is ignored and no action runs twice.
         t.Blocker().OnTapped();
         EXPECT_EQ(t.closed, std::vector<std::string>{"A"});
         // An unknown id is ignored as well.
         t.Blocker().CloseBlockerForID("no such id");
     }},
    {"ASceneChangeEmptiesTheStackSilentlyAndGivesOrdersBack",
     [](BlockerManagerTest& t) {
         t.Request(*t.a);
         t.Request(*t.b);
         Engine::SceneRegistry& scenes = Engine::SceneRegistry::Instance();
         // The change of the active scene is what empties the stack. Orders and image are reset
         // within this call, with no fade and no close action.
         scenes.SetActiveScene(scenes.CreateScene("Next"));
         EXPECT_EQ(t.Blocker().OpenRequestCount(), 0u);
         EXPECT_TRUE(t.closed.empty());
         EXPECT_EQ(t.a->GetSortingOrder(), 5);
         EXPECT_EQ(t.b->GetSortingOrder(), 7);
         EXPECT_FALSE(t.Blocker().BlockerImage()->IsEnabled());
     }},
    {"AnInvisibleBlockerStillCatchesTaps",
     [](BlockerManagerTest& t) {
         t.Request(*t.a);
         // Hides the image but keeps the request open; without it the two frames below would bring
         // the alpha to 0.25.
         t.Blocker().EnableBlockerImage(false);
         t.RunFrames(2, 0.125f);
         EXPECT_FLOAT_EQ(t.BlockerAlpha(), 0.0f) << "the fade-in was cancelled";
         t.Blocker().OnTapped();
         EXPECT_EQ(t.closed, std::vector<std::string>{"A"});
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, BlockerTable, ::testing::ValuesIn(kBlockerCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
