// Popup panels: the show and hide sequences with their blocker, events and continuation, and the
// two motions (a slide that starts a frame late, a scale that starts at once).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FrameworkFixture.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace {

using namespace FrameworkTests;

class SlidingPopup : public Quillmere::PositionTransitionPanel {
public:
    void ConfigurePopUpData() override {}
};

class TransitionPanelTest : public FrameworkFixture {
public:
    void SetUp() override {
        FrameworkFixture::SetUp();
        popup = &MakePopup<QueuedPopup>("Popup");
        for (auto [event, name] : {std::pair{&Quillmere::TransitionPanel::OnShowing, "showing"},
                                   std::pair{&Quillmere::TransitionPanel::OnShown, "shown"},
                                   std::pair{&Quillmere::TransitionPanel::OnHiding, "hiding"},
                                   std::pair{&Quillmere::TransitionPanel::OnHidden, "hidden"}}) {
            (popup->*event)().Subscribe([this, name = std::string(name)] { events.push_back(name); });
        }
    }
    Engine::Vec3 Scale() const {
        return popup->GetSceneObject().FindChild("Panel")->GetTransform().GetLocalScale();
    }

    QueuedPopup* popup = nullptr;
    std::vector<std::string> events;
};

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
         t.popup->Show(false);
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
         parent->SetActive(false);
         t.popup->Hide();
         t.RunFrames(12);
         EXPECT_EQ(continued, 1);
         EXPECT_EQ(t.Blocker().OpenRequestCount(), 0u);
         EXPECT_TRUE(t.popup->GetSceneObject().IsActiveSelf());
     },
     {"showing", "hiding"}},
    {"HideDuringTheShowEndsHiddenWithoutOnShown",
     [](TransitionPanelTest& t) {
         t.popup->Show(false);
         t.RunFrames(3);
         t.popup->Hide();
         t.RunFrames(12);
         EXPECT_FALSE(t.popup->GetSceneObject().IsActiveSelf());
         EXPECT_EQ(t.Scale().x, 0.0f) << "the hide, started last, finishes last";
     },
     {"showing", "hiding", "hidden"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PanelTable, ::testing::ValuesIn(kPanelCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TransitionPanelTest, TheSlideStartsAFrameLateAndTheScaleAtOnce) {
    SlidingPopup& slide = MakePopup<SlidingPopup>("Slide");
    auto& panel =
        static_cast<Engine::RectTransform&>(slide.GetSceneObject().FindChild("Panel")->GetTransform());
    panel.SetAnchoredPosition({0.0f, -1000.0f});
    slide.Show(false);
    popup->Show(false);
    RunFrames(1);
    EXPECT_EQ(panel.GetAnchoredPosition().y, -1000.0f) << "its start is read first";
    EXPECT_FLOAT_EQ(Scale().x, 0.1f);
    RunFrames(11);
    EXPECT_EQ(panel.GetAnchoredPosition().y, 0.0f);
    slide.Hide();
    RunFrames(11);
    EXPECT_EQ(panel.GetAnchoredPosition().y, -1000.0f) << "back where the template placed it";
}

} // namespace
