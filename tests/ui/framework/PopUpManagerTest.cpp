// The popup queue: one popup at a time, the highest priority first, each continuation removing its
// own place once; entries that cannot show are dropped; and the generic popup outside the queue.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"

namespace {

using namespace FrameworkTests;
using Quillmere::GenericPopup;

// Drives the real popup manager with popups that note their name when shown. Tests queue entries,
// advance time in fixed frames and compare the order of shows.
class PopUpManagerTest : public FrameworkFixture {
public:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Called for its effect, so that the manager is there before the first frame runs.
        PopUps();
        RunFrames(1, 0.05f); // the manager starts its check
    }
    QueuedPopup& Queue(const std::string& name, int priority, bool withShowAction = true) {
        QueuedPopup& popup = Popup(name, priority, withShowAction);
        popup.AddPopUp();
        return popup;
    }
    // Makes a popup without queueing it. The priority and the show action are set before Queue
    // calls AddPopUp, so the entry goes in with its final values.
    QueuedPopup& Popup(const std::string& name, int priority, bool withShowAction = true) {
        QueuedPopup& popup = MakePopup<QueuedPopup>(name);
        popup.priority = priority;
        popup.withShowAction = withShowAction;
        popup.shows = &shows;
        return popup;
    }
    // Frames of 0.05 s: the check comes every other frame.
    static void Wait(float seconds) { RunFrames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }

    // Shared by all popups of a test, in the order they were shown; a popup shown twice appears
    // twice.
    std::vector<std::string> shows;
};

struct QueueCase {
    const char* name;
    std::function<void(PopUpManagerTest&)> run;
    std::vector<std::string> shows;
};

class PopUpQueueTable : public PopUpManagerTest, public ::testing::WithParamInterface<QueueCase> {};

// The common ending holds for every row: whatever the steps did, no entry, active popup or blocker
// request may remain. Each row therefore has to hide what it shows.
TEST_P(PopUpQueueTable, ShowsOneAtATimeAndEndsWithNothingLeft) {
    GetParam().run(*this);
    Wait(1.5f); // every hide transition ends
    EXPECT_EQ(shows, GetParam().shows);
    EXPECT_EQ(PopUps().QueuedCount(), 0u);
    EXPECT_FALSE(PopUps().IsAnyPopUpActive());
    EXPECT_EQ(Blocker().OpenRequestCount(), 0u) << "no blocker left";
}

const QueueCase kQueueCases[] = {
    {"HighestPriorityFirstEachAfterThePreviousStartsHiding",
     [](PopUpManagerTest& t) {
         // Queued neither in rising nor in falling priority, so the order of showing cannot come
         // from the order of arrival.
         QueuedPopup& low = t.Queue("Low", 1);
         QueuedPopup& high = t.Queue("High", 3);
         QueuedPopup& middle = t.Queue("Middle", 2);
         // 0.1 s makes two frames of 0.05 s, which is enough for one check.
         t.Wait(0.1f);
         EXPECT_TRUE(high.Showing());
         high.Hide();
         // No frame has passed since Hide, so the next popup is shown from within that call and
         // not by the periodic check.
         EXPECT_TRUE(middle.Showing()) << "the next shows while the previous animates out";
         middle.Hide();
         EXPECT_TRUE(low.Showing());
         low.Hide();
     },
     {"High", "Middle", "Low"}},
    {"AHigherPopupOverALowerOneTheLowerHidingFirst",
     [](PopUpManagerTest& t) {
         QueuedPopup& low = t.Queue("Low", 1);
         t.Wait(0.1f);
         // Arrives while the lower popup is already up. Both are then open, and each must later
         // remove its own entry although it may no longer be at the head.
         QueuedPopup& high = t.Queue("High", 3);
         t.Wait(0.1f);
         EXPECT_TRUE(high.Showing() && low.Showing()) << "the higher one shows over the lower one";
         low.Hide(); // removes its own place, not the higher one's
         t.Wait(0.2f);
         EXPECT_TRUE(high.Showing());
         EXPECT_FALSE(low.Showing()) << "the lower one is not shown again";
         high.Hide();
     },
     {"Low", "High"}},
    {"OneEntryQueuedTwiceShowsTwice",
     [](PopUpManagerTest& t) {
         QueuedPopup& twice = t.Queue("Twice", 2);
         // The same popup now holds two places in the queue, and one hide may use up only one of
         // them.
         twice.AddPopUp();
         t.Wait(0.1f);
         twice.Hide();
         EXPECT_FALSE(twice.Showing()) << "not shown again from inside its own hide";
         t.Wait(0.1f);
         EXPECT_TRUE(twice.Showing()) << "the next check shows it again";
         // Long enough for the first hide transition to have ended. That ending must not
         // deactivate the popup, which has been shown again in the meantime.
         t.Wait(1.2f);
         EXPECT_TRUE(twice.GetSceneObject().IsActiveSelf());
         twice.Hide();
         t.Wait(1.2f);
         EXPECT_FALSE(twice.GetSceneObject().IsActiveSelf()) << "ends hidden";
     },
     {"Twice", "Twice"}},
    {"AnEntryWithoutAShowActionIsDroppedAndTheNextShowsInTheSameCheck",
     [](PopUpManagerTest& t) {
         t.Queue("Silent", 3, false);
         QueuedPopup& shown = t.Queue("Shown", 1);
         t.Wait(0.1f);
         // Both checks follow a single wait, so dropping the silent entry did not cost the next
         // one its turn.
         EXPECT_TRUE(
             t.log.Contains(Engine::LogLevel::Warning,
                            "No show action found for popup with ID: Silent - Removing and trying next"));
         EXPECT_TRUE(shown.Showing());
         shown.Hide();
         // This time the dropped entry was the last, so the search for another ends with an empty
         // queue and an info line.
         t.Queue("AlsoSilent", 1, false);
         t.Wait(0.1f);
         EXPECT_TRUE(t.log.Contains(Engine::LogLevel::Info, "No more popups to show"));
     },
     {"Shown"}},
    {"AnEntryWhosePopupIsGoneIsDropped",
     [](PopUpManagerTest& t) {
         QueuedPopup& gone = t.Queue("Gone", 3);
         // The entry stays queued after its popup is destroyed, and is treated like one without a
         // show action. The reference is not used after this line.
         Engine::SceneObject::Destroy(&gone.GetSceneObject());
         QueuedPopup& shown = t.Queue("Shown", 1);
         t.Wait(0.1f);
         EXPECT_TRUE(
             t.log.Contains(Engine::LogLevel::Warning,
                            "No show action found for popup with ID: Gone - Removing and trying next"));
         EXPECT_TRUE(shown.Showing());
         shown.Hide();
     },
     {"Shown"}},
    {"NothingCountsAsActiveWhileTheHeadWaitsForTheCheck",
     [](PopUpManagerTest& t) {
         QueuedPopup& waiting = t.Queue("Waiting", 1);
         EXPECT_FALSE(t.PopUps().IsAnyPopUpActive());
         t.Wait(0.1f);
         EXPECT_TRUE(t.PopUps().IsAnyPopUpActive());
         waiting.Hide();
         // Inactive as soon as the hide starts, without waiting for its transition.
         EXPECT_FALSE(t.PopUps().IsAnyPopUpActive());
     },
     {"Waiting"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PopUpQueueTable, ::testing::ValuesIn(kQueueCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PopUpManagerTest, APopupShownDirectlyAfterAQueuedShowHandsNoTurnOn) {
    QueuedPopup& first = Queue("First", 2);
    Wait(0.1f);
    first.Hide();
    // Lets the hide transition finish, so the direct show below starts from a fully hidden popup
    // whose queued turn is over.
    Wait(1.2f);
    QueuedPopup& next = Queue("Next", 1);
    QueuedPopup& later = Queue("Later", 1);
    first.Show(true); // directly: the old continuation must not dequeue the others
    first.Hide();
    // Both entries are still there, so hiding a directly shown popup removed neither of them.
    EXPECT_EQ(PopUps().QueuedCount(), 2u);
    Wait(0.1f);
    // The two have equal priority, and the test leaves open which goes first.
    EXPECT_TRUE(next.Showing() || later.Showing());
}

TEST_F(PopUpManagerTest, TheGenericPopupShowsAtOnceOutsideTheQueueAndGoesOnceHidden) {
    // Keeps the queue occupied, so the generic popup can show at once only by going round it.
    QueuedPopup& queued = Queue("Queued", 1);
    Wait(0.1f);
    std::vector<std::string> ran;
    GenericPopup* popup = PopUps().ShowGenericPopup(
        "Title", "Text", [&] { ran.push_back("accept"); }, nullptr);
    EXPECT_TRUE(popup->Showing());
    EXPECT_TRUE(queued.Showing());
    EXPECT_EQ(popup->Title(), "Title");
    EXPECT_EQ(popup->Description(), "Text");
    EXPECT_TRUE(popup->AcceptButtonActive());
    EXPECT_FALSE(popup->CancelButtonActive()) << "no cancel action, no cancel button";
    // A generic popup has no place in the queue, and asking for one throws.
    EXPECT_THROW(popup->AddPopUp(), std::logic_error);

    // Taken while the popup is alive, because the raw pointer dangles once the popup is destroyed.
    // The handle turns false then and can still be tested.
    Engine::Handle<GenericPopup> handle(popup);
    popup->AcceptTapped();
    EXPECT_EQ(ran, std::vector<std::string>{"accept"});
    EXPECT_FALSE(popup->Showing());
    Wait(1.2f);
    EXPECT_FALSE(handle) << "destroyed once its hide transition ended";
    EXPECT_TRUE(queued.Showing()) << "the queue never waited for it";

    // Neither action: no button; only a tap on the blocker closes it, running neither.
    GenericPopup* bare = PopUps().ShowGenericPopup("Bare", "", nullptr, nullptr);
    EXPECT_FALSE(bare->AcceptButtonActive() || bare->CancelButtonActive());
    // Hidden first, so that the tap is left for the bare popup.
    queued.Hide();
    Blocker().OnTapped();
    EXPECT_FALSE(bare->Showing());
}

} // namespace
