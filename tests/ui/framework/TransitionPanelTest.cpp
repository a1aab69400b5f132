// Popup panels: the show and hide sequences with their blocker, events and continuation, and the
// two motions (a slide that starts a frame late, a scale that starts at once); and the self-contained
// sliding panel.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FrameworkFixture.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/PositionTransitionPanel.h"
#include "ui/framework/TransitionPanelRefactor.h"

namespace {

using namespace FrameworkTests;

// Runs pop-up panels frame by frame and records their four events by name, so that a case can
// compare the whole order at once. A table of cases drives one scaling pop-up through shows,
// hides, blocker taps and interruptions, and a further test sets a sliding pop-up beside it to
// compare when the two motions begin. The last fixture covers a panel that moves its own rectangle
// and is driven without a blocker. SlidingPopup adds nothing to the sliding panel but an empty
// configuration step.
class SlidingPopup : public Quillmere::PositionTransitionPanel {
public:
    void ConfigurePopUpData() override {}
};

// SetUp and the members are public because the cases are plain lambdas, which drive the fixture
// from outside through a reference.
class TransitionPanelTest : public FrameworkFixture {
public:
    void SetUp() override {
        FrameworkFixture::SetUp();
        popup = &MakePopup<QueuedPopup>("Popup");
        // The events are reached through pointers to member functions, so each is called on the
        // pop-up to get the event to subscribe to. This happens before the first show, so no event
        // is missed.
        for (auto [event, name] : {std::pair{&Quillmere::TransitionPanel::OnShowing, "showing"},
                                   std::pair{&Quillmere::TransitionPanel::OnShown, "shown"},
                                   std::pair{&Quillmere::TransitionPanel::OnHiding, "hiding"},
                                   std::pair{&Quillmere::TransitionPanel::OnHidden, "hidden"}}) {
            (popup->*event)().Subscribe([this, name = std::string(name)] { events.push_back(name); });
        }
    }
    // The motion scales the child named Panel and not the pop-up's root, so that child is the one
    // to measure.
    Engine::Vec3 Scale() const {
        return popup->GetSceneObject().FindChild("Panel")->GetTransform().GetLocalScale();
    }

    QueuedPopup* popup = nullptr;
    std::vector<std::string> events;
};

// One row of the table. run drives the pop-up and makes its checks on the way, and events is the
// complete order expected once it returns, so an extra event fails as surely as a missing one.
struct PanelCase {
    const char* name;
    std::function<void(TransitionPanelTest&)> run;
    std::vector<std::string> events;
};

class PanelTable : public TransitionPanelTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTable, Events) {
    GetParam().run(*this);
    EXPECT_EQ(events, GetParam().events);
}

const PanelCase kPanelCases[] = {
    {"AShowAndAHideRunTheirWholeSequences",
     [](TransitionPanelTest& t) {
         // The argument says whether a tap on the blocker may hide the pop-up.
         t.popup->Show(false);
         // The scale grows by 0.1 a frame, so ten frames complete it and the eleventh is to spare.
         t.RunFrames(11);
         EXPECT_EQ(t.Scale().x, 1.0f);
         t.popup->Hide();
         t.RunFrames(11);
         EXPECT_FALSE(t.popup->GetSceneObject().IsActiveSelf());
         EXPECT_EQ(t.Blocker().OpenRequestCount(), 0u);
     },
     {"showing", "shown", "hiding", "hidden"}},
    {"ShowWhileShowingAndHideWhileHiddenChangeNothing",
     [](TransitionPanelTest& t) {
         // A hide before any show raises nothing. No frames run in this case, so the list ends at
         // "showing".
         t.popup->Hide();
         t.popup->Show(true);
         t.popup->Show(true);
         EXPECT_EQ(t.Blocker().OpenRequestCount(), 1u) << "no second blocker";
     },
     {"showing"}},
    {"ATapOnTheBlockerHidesExactlyOnceWhenAllowed",
     [](TransitionPanelTest& t) {
         t.popup->Show(true);
         t.Blocker().OnTapped();
         // The first tap has already ended the showing state, so this one must not add a second
         // "hiding".
         t.Blocker().OnTapped();
         EXPECT_FALSE(t.popup->Showing());
     },
     {"showing", "hiding"}},
    {"ATapOnTheBlockerIsIgnoredWhenNotAllowed",
     [](TransitionPanelTest& t) {
         t.popup->Show(false);
         t.Blocker().OnTapped();
         EXPECT_TRUE(t.popup->Showing());
     },
     {"showing"}},
    {"WithoutShowBlockerNoBlockerIsRequestedOrClosed",
     [](TransitionPanelTest& t) {
         t.popup->showBlocker = false;
         Engine::Canvas& other = t.MakeCanvas("Other", 3);
         // With a request from another canvas open, both mistakes would show: a blocker asked for
         // by the show would raise the count, and a hide closing one that it never asked for would
         // bring it to 0.
         t.Blocker().ShowBlocker(other, true, true, nullptr);
         t.popup->Show(true);
         t.popup->Hide();
         EXPECT_EQ(t.Blocker().OpenRequestCount(), 1u);
     },
     {"showing", "hiding"}},
    {"HideUnderAnInactiveParentClosesButNeitherAnimatesNorDeactivates",
     [](TransitionPanelTest& t) {
         Engine::SceneObject* parent = Engine::SceneObject::Create("Parent");
         t.popup->GetSceneObject().SetParent(parent);
         t.popup->Show(false);
         int continued = 0;
         t.popup->PopUpData()->ShowAction = nullptr;
         t.popup->ConfigurePopUpData();
         t.popup->PopUpData()->ShowAction(
             [&] { ++continued; }); // a queued show: shows (already) and keeps it
         // The pop-up's own active flag stays set, but it is no longer active in the scene, so the
         // hide has no animation to wait for.
         parent->SetActive(false);
         t.popup->Hide();
         // Longer than a whole hide takes, so a late "hidden" or a late deactivation would have
         // come by now.
         t.RunFrames(12);
         // The continuation must run even though the animation does not, or a queue waiting on
         // this pop-up would stall.
         EXPECT_EQ(continued, 1);
         EXPECT_EQ(t.Blocker().OpenRequestCount(), 0u);
         EXPECT_TRUE(t.popup->GetSceneObject().IsActiveSelf());
     },
     {"showing", "hiding"}},
    {"HideDuringTheShowEndsHiddenWithoutOnShown",
     [](TransitionPanelTest& t) {
         t.popup->Show(false);
         // Three of ten frames leave the show about a third of the way, with its "shown" still to
         // come.
         t.RunFrames(3);
         t.popup->Hide();
         t.RunFrames(12);
         EXPECT_FALSE(t.popup->GetSceneObject().IsActiveSelf());
         EXPECT_EQ(t.Scale().x, 0.0f) << "the hide, started last, finishes last";
     },
     {"showing", "hiding", "hidden"}},
};

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, PanelTable, ::testing::ValuesIn(kPanelCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TransitionPanelTest, TheSlideStartsAFrameLateAndTheScaleAtOnce) {
    SlidingPopup& slide = MakePopup<SlidingPopup>("Slide");
    auto& panel =
        static_cast<Engine::RectTransform&>(slide.GetSceneObject().FindChild("Panel")->GetTransform());
    // Placed before the show, because the slide takes its start from here and returns to it on
    // hiding.
    panel.SetAnchoredPosition({0.0f, -1000.0f});
    slide.Show(false);
    popup->Show(false);
    RunFrames(1);
    // After one frame the slide has not moved, while the scale beside it has already taken its
    // first tenth.
    EXPECT_EQ(panel.GetAnchoredPosition().y, -1000.0f) << "its start is read first";
    EXPECT_FLOAT_EQ(Scale().x, 0.1f);
    // Twelve frames in all cover the one the slide waits and the ten it moves.
    RunFrames(11);
    EXPECT_EQ(panel.GetAnchoredPosition().y, 0.0f);
    slide.Hide();
    RunFrames(11);
    EXPECT_EQ(panel.GetAnchoredPosition().y, -1000.0f) << "back where the template placed it";
}

} // namespace

namespace {

class TransitionPanelRefactorTest : public TestSupport::FrameFixture {};

TEST_F(TransitionPanelRefactorTest, ItSlidesItsOwnRectangleBothWaysAndAHideMidShowTurnsItBack) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Panel");
    Engine::RectTransform& rect = Engine::RectTransform::Ensure(*object);
    // Starts inactive, so the show has to activate the object itself before its sequence can run.
    object->SetActive(false);
    auto* panel = object->AddComponent<Quillmere::TransitionPanelRefactor>();
    panel->OffScreenPosition = {0.0f, -500.0f};
    std::vector<std::string> events;
    // Here the events are fields and not methods, so the member pointer gives the event without a
    // call.
    for (auto [event, name] : {std::pair{&Quillmere::TransitionPanelRefactor::OnShowing, "showing"},
                               std::pair{&Quillmere::TransitionPanelRefactor::OnShown, "shown"},
                               std::pair{&Quillmere::TransitionPanelRefactor::OnHiding, "hiding"},
                               std::pair{&Quillmere::TransitionPanelRefactor::OnHidden, "hidden"}}) {
        (panel->*event).Subscribe([&events, name = std::string(name)] { events.push_back(name); });
    }

    panel->Show();
    EXPECT_TRUE(object->IsActiveSelf());
    EXPECT_TRUE(panel->Showing());
    EXPECT_EQ(rect.GetAnchoredPosition().y, -500.0f) << "the move starts where the panel is off screen";
    // One step of 0.1 seconds lands part of the way, and the two further steps below complete the
    // move.
    RunFrames(1, 0.1f);
    EXPECT_GT(rect.GetAnchoredPosition().y, -500.0f);
    EXPECT_LT(rect.GetAnchoredPosition().y, 0.0f);
    panel->Show(); // already showing: nothing again
    RunFrames(2, 0.1f);
    EXPECT_EQ(rect.GetAnchoredPosition(), Engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(events, (std::vector<std::string>{"showing", "shown"}));

    events.clear();
    panel->Hide();
    // The second call finds the panel no longer showing, so "hiding" is recorded once.
    panel->Hide();
    EXPECT_FALSE(panel->Showing());
    RunFrames(3, 0.1f);
    EXPECT_EQ(rect.GetAnchoredPosition().y, -500.0f);
    EXPECT_FALSE(object->IsActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"hiding", "hidden"}));

    events.clear();
    panel->Show();
    // Leaves the panel between its two positions, so the hide has to turn it round in mid-move.
    RunFrames(1, 0.1f);
    panel->Hide(); // the show's sequence stops: no "shown"
    RunFrames(3, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"showing", "hiding", "hidden"}));
    EXPECT_FALSE(object->IsActiveSelf());
}

} // namespace
