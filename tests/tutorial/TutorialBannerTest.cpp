// The tutorial banner over the real tutorial manager, with the clock driven by hand: its slides in and
// out as steps activate and complete, which text it shows, the help part's rules and tap, and the
// cases where its queue and the active steps have drifted apart or a slide cannot run.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/extensions/Easing.h"
#include "tutorial/TutorialBanner.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialInstructionManager.h"
#include "ui/hud/RevealText.h"

namespace {

using namespace Quillmere;
using Strings = std::vector<std::string>;

// Also the distance of a slide: from x = 20 on the screen the banner moves out to 20 - 600 = -580.
constexpr float kWidth = 600.0f;
constexpr float kStrip = 120.0f;
// Added below the strip when the help part unfolds, so the banner's height goes from 120 to 180.
constexpr float kHelp = 60.0f;
// An eighth is exact in binary, so four frames add up to 0.5 s without rounding and a slide ends
// on the fourth frame, not one later.
constexpr float kFrame = 0.125f; // four frames make a slide

// Stands in for the instructions, whose stages read menus this test does not build.
struct Instructions : TutorialInstructionManager {
    std::map<std::string, std::string> texts;
    // A step without an entry gives an empty text instead of failing.
    std::string GetCurrentInstructionForTutorial(const TutorialData& step) const override {
        const auto found = texts.find(step.id);
        return found == texts.end() ? "" : found->second;
    }
};

// Fixture that builds the banner's objects by hand inside a chat window and joins them to the
// tutorial from TutorialFixture. Most tests go through Begin(), which starts the given steps with
// the banner listening; completing a step by force then drives the slides, and RunFrames() with
// kFrame advances them a quarter at a time.
class TutorialBannerTest : public TutorialTests::TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        instructions.texts = {{"_U001", "Plant a bush"}, {"_U002", "Place a nest"}, {"_U003", "Check in"}};
        Engine::SceneObject* window = Engine::SceneObject::Create("ChatWindow");
        Engine::RectTransform::Ensure(*window).SetSizeDelta({kWidth, 420.0f});
        object = Engine::SceneObject::Create("TutorialBanner", window);
        // The banner begins switched off, so the first activation has to switch it on.
        object->SetActive(false);
        // This position is the on-screen one. The banner takes it from the scene, and slides are
        // measured from its x of 20.
        Part(*object, {20.0f, -40.0f}, kStrip);
        Engine::SceneObject* strip = Engine::SceneObject::Create("Banner", object);
        Part(*strip, {0.0f, 0.0f}, kStrip);
        Engine::SceneObject* text = Engine::SceneObject::Create("Text", strip);
        Part(*text, {0.0f, 0.0f}, 100.0f);
        label = text->AddComponent<Engine::Text>();
        text->AddComponent<RevealText>();
        Engine::SceneObject* help = Engine::SceneObject::Create("FAQAbscess", object);
        // Directly below the strip, in the space that appears when the banner grows from 120 to
        // 180.
        Part(*help, {0.0f, -kStrip}, kHelp);
        help->AddComponent<Engine::Image>();
        helpButton = help->AddComponent<Engine::Button>();
        // Added last, once the strip, the text and the help button exist. Initialize() is not
        // given any of them, so the banner has to find them in its hierarchy.
        banner = object->AddComponent<TutorialBanner>();
    }

    static void Part(Engine::SceneObject& part, Engine::Vec2 position, float height) {
        Engine::RectTransform& rect = Engine::RectTransform::Ensure(part);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta({kWidth, height});
    }

    void Wire() { banner->Initialize(instructions, tutorial, data, start); }
    // Wiring comes before the start so that the banner hears the first activations. Turned around,
    // its queue would begin empty although steps are active.
    void Begin(std::vector<TutorialData> steps) {
        SetSteps(std::move(steps));
        Wire();
        StartTutorial();
    }

    // 20 when the banner is fully in, -580 when it is fully out.
    float X() const { return banner->RectTransform().GetAnchoredPosition().x; }
    // 120 with the help part folded, 180 with it unfolded.
    float Height() const { return banner->RectTransform().GetSizeDelta().y; }
    std::string Shown() const { return label->GetText(); }
    bool On() const { return object->IsActiveSelf(); }

    Instructions instructions;
    Engine::SceneObject* object = nullptr;
    TutorialBanner* banner = nullptr;
    Engine::Text* label = nullptr;
    Engine::Button* helpButton = nullptr;
};

using T = TutorialTests::TutorialFixture;

TEST_F(TutorialBannerTest, FirstActivationSwitchesTheBannerOnAndSlidesItInOverHalfASecond) {
    Begin({T::Step("_U001", {}, T::Never)});

    EXPECT_TRUE(On());
    EXPECT_EQ(Shown(), "Plant a bush");
    EXPECT_EQ(banner->Queue(), Strings{"_U001"});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "TutorialBanner.Show"));
    // Three frames are 0.375 s of the 0.5 s slide; the fourth ends it.
    RunFrames(3, kFrame);
    EXPECT_TRUE(banner->IsSliding());
    RunFrames(1, kFrame);
    EXPECT_FALSE(banner->IsSliding());
    EXPECT_FLOAT_EQ(X(), 20.0f); // the scene's position is the on-screen one
}

TEST_F(TutorialBannerTest, CompletingTheShownStepSlidesOutThenInWithTheNextStepsTextAndHelpPart) {
    // An item requirement naming "_F001" is what makes the help part unfold for the second step.
    auto furniture = [](WorldStateRequirement& o) { o.Item = {"_F001", 1}; };
    Begin({T::Step("_U001", {}, T::Never), T::Step("_U002", {}, furniture)});
    RunFrames(8, kFrame); // in, then out and in again for the second step
    ASSERT_EQ(banner->Queue(), (Strings{"_U001", "_U002"}));
    ASSERT_EQ(Shown(), "Plant a bush");

    tutorial.ForceCompleteTutorial("_U001");
    // Out by the banner's width with the quintic in-out curve; the old text stays meanwhile.
    RunFrames(1, kFrame);
    // A quarter of the way in time, the quintic curve has covered 16 × 0.25^5 = 0.015625 of the
    // distance, about 9.4 of 600 units.
    EXPECT_NEAR(X(), 20.0f - kWidth * Easing::Quintic::InOut(0.25f), 1e-3f);
    RunFrames(1, kFrame);
    EXPECT_NEAR(X(), 20.0f - kWidth * 0.5f, 1e-3f);
    EXPECT_EQ(Shown(), "Plant a bush");
    // The fourth frame ends the way out. Text and help topic change at that moment, while the
    // banner is off the screen, and the way in starts in the same frame, so it still counts as
    // sliding.
    RunFrames(2, kFrame);
    EXPECT_EQ(Shown(), "Place a nest");
    EXPECT_EQ(banner->Faq(), FAQType::Crafting);
    EXPECT_TRUE(banner->IsSliding());
    RunFrames(4, kFrame);
    EXPECT_FALSE(banner->IsSliding());
    EXPECT_FLOAT_EQ(X(), 20.0f);
    EXPECT_FLOAT_EQ(Height(), kStrip + kHelp);
    EXPECT_EQ(banner->Queue(), Strings{"_U002"});
}

TEST_F(TutorialBannerTest, ASecondActivationSlidesOutAndInAndKeepsTheFirstStepsText) {
    // "_U003" starts once "_U002" is done, while "_U001" is still shown.
    Begin({T::Step("_U001", {}, T::Never), T::Step("_U002", {}, T::Never),
           T::Step("_U003", {"_U002"}, T::Never)});
    RunFrames(8, kFrame);
    tutorial.ForceCompleteTutorial("_U002");
    // The queue changes as soon as the completion is handled, without waiting for a frame; the
    // slide follows. The shown step stays at the front and the new one joins at the back.
    EXPECT_EQ(banner->Queue(), (Strings{"_U001", "_U003"}));
    RunFrames(2, kFrame);
    EXPECT_LT(X(), 20.0f);
    // Ten frames in all, more than the eight that a way out and a way in take together.
    RunFrames(8, kFrame);
    EXPECT_FALSE(banner->IsSliding());
    EXPECT_FLOAT_EQ(X(), 20.0f);
    EXPECT_EQ(Shown(), "Plant a bush");
}

TEST_F(TutorialBannerTest, CompletingTheLastStepSlidesOutAndSwitchesTheBannerOff) {
    Begin({T::Step("_U001", {}, T::Never)});
    RunFrames(4, kFrame);

    tutorial.ForceCompleteTutorial("_U001");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "TutorialBanner.Hide"));
    RunFrames(3, kFrame);
    // The object has to stay active while it slides, and is switched off when the slide ends on
    // the fourth frame. It is left at the off-screen position.
    EXPECT_TRUE(On());
    RunFrames(1, kFrame);
    EXPECT_FALSE(On());
    EXPECT_FLOAT_EQ(X(), 20.0f - kWidth);
    EXPECT_TRUE(banner->Queue().empty());
}

TEST_F(TutorialBannerTest, AnInstructionChangeShowsOnlyForTheShownStepOutsideASlide) {
    Begin({T::Step("_U001", {}, T::Never), T::Step("_U002", {}, T::Never)});
    auto& changed = instructions.OnTutorialInstructionChanged;
    const std::optional<std::string> during = "During the slide", after = "After the slide",
                                     other = "Other step";

    // Raised before any frame has run, while the first slide in is still under way, so the text
    // does not change.
    changed.Raise("_U001", during);
    EXPECT_EQ(Shown(), "Plant a bush");
    RunFrames(8, kFrame);
    changed.Raise("_U001", after);
    EXPECT_EQ(Shown(), *after);
    // This step is active and queued, but it is not the one shown, so its new text is ignored.
    changed.Raise("_U002", other);
    changed.Raise("_U001", std::nullopt); // withdrawn: the text stays
    EXPECT_EQ(Shown(), *after);
}

// One rule for the help part: a function that fills in a step, whether that step unfolds the part,
// and the topic that a tap then reports. In the cases that stay folded the topic is the one the
// banner starts with.
struct HelpCase {
    const char* name;
    std::function<void(TutorialData&)> step;
    bool unfolded; // from folded
    FAQType faq;
};

class TutorialBannerHelp : public TutorialBannerTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(TutorialBannerHelp, UnfoldsOnTheStepsTopicAndATapAsksForIt) {
    Begin({T::Step("_U001", {}, T::Never)});
    RunFrames(4, kFrame);
    // This step is never given to the tutorial. It is handed straight to the rule under test, so
    // no activation or slide gets in the way.
    TutorialData step = T::Step("_U009", {}, nullptr);
    GetParam().step(step);
    banner->UpdateHelpButtonVisibility(&step);
    RunFrames(4, kFrame);
    EXPECT_FLOAT_EQ(Height(), GetParam().unfolded ? kStrip + kHelp : kStrip);

    std::vector<FAQType> tapped;
    // The subscription lasts as long as this variable. Without keeping it, the handler would be
    // removed before the tap.
    auto heard =
        banner->OnTapped.SubscribeScoped([&](TutorialBanner&, FAQType faq) { tapped.push_back(faq); });
    // A tap is reported even when the part is folded. The check expects exactly one report.
    helpButton->OnClick.Raise();
    EXPECT_EQ(tapped, std::vector{GetParam().faq});
}

// The last argument names the tests after their cases. GoogleTest accepts letters, digits and
// underscores in such names and needs them to be unique, which limits what a case may be called.
INSTANTIATE_TEST_SUITE_P(
    Rules, TutorialBannerHelp,
    ::testing::Values(HelpCase{"FurnitureToMake",
                               [](TutorialData& s) {
                                   s.Objectives.Item = {"_F001", 1};
                               },
                               true, FAQType::Crafting},
                      HelpCase{"Campaign", [](TutorialData& s) { s.Objectives.Advertising = "_A001"; }, true,
                               FAQType::Advertising},
                      HelpCase{"HarvestAtTheFourthHappinessStep",
                               [](TutorialData& s) {
                                   // The harvest objective is the same in this case and the next;
                                   // the happiness step alone decides. At 4 the part unfolds on
                                   // reviews, at 3 it stays folded.
                                   s.Prerequisites.BirdAtHappinessStep = {"_B001", 4};
                                   s.Objectives.Harvest = {"_B001", 1};
                               },
                               true, FAQType::Reviews},
                      HelpCase{"HarvestAtTheThirdHappinessStep",
                               [](TutorialData& s) {
                                   s.Prerequisites.BirdAtHappinessStep = {"_B001", 3};
                                   s.Objectives.Harvest = {"_B001", 1};
                               },
                               false, FAQType::Crafting},
                      HelpCase{"IngredientLeavesItFolded",
                               [](TutorialData& s) {
                                   // An item requirement like that of the furniture case, but this
                                   // item's id does not unfold the part.
                                   s.Objectives.Item = {"_C005", 1};
                               },
                               false, FAQType::Crafting},
                      HelpCase{"AnythingElse", [](TutorialData& s) { s.Objectives.ClosedGuestBook = true; },
                               false, FAQType::Crafting}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(TutorialBannerTest, TheHelpPartUnfoldsWithABackCurveAndAnIngredientLeavesItAsItIs) {
    Begin({T::Step("_U001", {}, T::Never)});
    RunFrames(4, kFrame);
    banner->ShowHelpButton(FAQType::Advertising);
    RunFrames(1, kFrame);
    EXPECT_LT(Height(), kStrip); // the back curve dips first
    // Together with the frame before, 0.125 + 4 × 0.1 = 0.525 s, just past the half second that
    // the unfolding takes.
    RunFrames(4, 0.1f);
    EXPECT_FLOAT_EQ(Height(), kStrip + kHelp);

    TutorialData ingredient = T::Step("_U009", {}, nullptr);
    ingredient.Objectives.Item = {"_C005", 4};
    // An ingredient changes neither height nor topic: the part stays unfolded on Advertising.
    // Passing no step at all, as further down, does fold it.
    banner->UpdateHelpButtonVisibility(&ingredient);
    RunFrames(4, kFrame);
    EXPECT_FLOAT_EQ(Height(), kStrip + kHelp);
    EXPECT_EQ(banner->Faq(), FAQType::Advertising);
    banner->UpdateHelpButtonVisibility(nullptr);
    RunFrames(4, kFrame);
    EXPECT_FLOAT_EQ(Height(), kStrip);
}

TEST_F(TutorialBannerTest, ADriftedQueueIsTakenAgainFromTheActiveSteps) {
    // The banner wired after the tutorial's start has heard none of its activations.
    SetSteps(
        {T::Step("_U001", {}, T::Never), T::Step("_U002", {}, T::Never), T::Step("_U003", {}, T::Never)});
    StartTutorial();
    Wire();
    object->SetActive(true);
    // Called by hand, so that the queue holds one step while three are active.
    banner->HandleOnTutorialActivated(*data.GetTutorialDataByID("_U003"));
    RunFrames(4, kFrame);
    ASSERT_EQ(banner->Queue(), Strings{"_U003"});

    // This empties the banner's queue, but two steps are still active. Instead of hiding, the
    // banner refills the queue from them in order and slides back in with the first one's text.
    tutorial.ForceCompleteTutorial("_U003");
    RunFrames(4, kFrame);
    EXPECT_EQ(banner->Queue(), (Strings{"_U001", "_U002"}));
    EXPECT_TRUE(On());
    EXPECT_EQ(Shown(), "Plant a bush");

    // An id that is no longer active is dropped at the next completion.
    banner->HandleOnTutorialActivated(*data.GetTutorialDataByID("_U003"));
    RunFrames(8, kFrame);
    tutorial.ForceCompleteTutorial("_U001");
    RunFrames(8, kFrame);
    EXPECT_EQ(banner->Queue(), Strings{"_U002"});
    EXPECT_EQ(Shown(), "Place a nest");
}

TEST_F(TutorialBannerTest, ASlideThatCannotRunTakesItsEndStateAndRunsItsAction) {
    Wire();
    int done = 0;
    // A slide needs an active object to run on. Without one the banner goes to the end position
    // and calls the action before Hide() returns.
    banner->Hide([&] { ++done; }); // inactive
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(X(), 20.0f - kWidth);
    EXPECT_FALSE(On());

    // A duration of zero is the other reason to skip the motion, for the slide and for the help
    // part alike.
    banner->TransitionDuration = 0.0f;
    banner->HelpTransitionDuration = 0.0f;
    banner->Show([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(On());
    EXPECT_FLOAT_EQ(X(), 20.0f);
    banner->ShowHelpButton(FAQType::Reviews);
    EXPECT_FLOAT_EQ(Height(), kStrip + kHelp);

    SetSteps({T::Step("_U001", {}, T::Never)});
    StartTutorial();
    // No frame runs between the start and this completion, so showing and hiding both have to
    // finish inside the calls.
    tutorial.ForceCompleteTutorial("_U001");
    EXPECT_FALSE(On());
}

TEST_F(TutorialBannerTest, TheOrderedStartSwitchesOffABannerWithoutStepsAndDestructionUnsubscribes) {
    SetSteps({T::Step("_U001", {}, T::Never)});
    // The sum over all four events is taken before wiring and compared after destruction, so a
    // single subscription left behind would show up.
    const auto before = tutorial.OnTutorialActivated.Count() + tutorial.OnTutorialComplete.Count() +
                        tutorial.OnAllTutorialsComplete.Count() +
                        instructions.OnTutorialInstructionChanged.Count();
    Wire();
    object->SetActive(true);
    // The ordered start is run by hand. With nothing in the queue, it switches off a banner that
    // the scene left on.
    routines->StartRoutine(banner->DoPrioritizedStart());
    EXPECT_FALSE(On());

    // Destroying the window takes the banner with it. The frame after it lets the destruction
    // complete before the handlers are counted.
    Engine::SceneObject::Destroy(object->GetParent());
    RunFrames(1);
    EXPECT_EQ(tutorial.OnTutorialActivated.Count() + tutorial.OnTutorialComplete.Count() +
                  tutorial.OnAllTutorialsComplete.Count() + instructions.OnTutorialInstructionChanged.Count(),
              before);
    StartTutorial(); // heard by nobody
    EXPECT_EQ(ActiveIDs(), Strings{"_U001"});
}

} // namespace
