// The status panels of guests and plants: the marker a due step puts up, the menu a tap opens, the
// timer's text and fill, a timer destroyed by someone else made again, and the plant's icon row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/effects/PinnableTimer.h"
#include "ui/hud/CooldownDisplay.h"
#include "ui/hud/StatusFixture.h"

namespace {

using namespace Quillmere;
using A = BirdActivity;
using HudTests::StatusFixture;

// Raises the entities' cooldown, harvest and check-out events by hand and checks what their panels
// do with the markers, timers and flying effects. The fixture builds each guest or plant with its
// record already written and its panel attached, so a test picks a step and a cooldown, raises an
// event and runs frames where a fade or an update needs them. The remaining time comes from the
// record and the fixture's set clock, not from the frames run.
class StatusPanelsTest : public StatusFixture {};

TEST(CooldownDisplay, TimersShowTotalMinutesAndAFullBarForNoCooldown) {
    // Minutes are not carried into hours: 3725 s is 62 * 60 + 5, so 62:05, and 6000 s needs three
    // digits. A negative remainder reads as zero.
    const std::pair<std::int64_t, const char*> texts[] = {{0, "00:00"},    {59, "00:59"}, {60, "01:00"},
                                                          {3725, "62:05"}, {-3, "00:00"}, {6000, "100:00"}};
    for (const auto& [seconds, text] : texts)
        EXPECT_EQ(CooldownDisplay::Text(seconds), text) << seconds;
    // With no cooldown there is nothing to divide by, so the bar counts as full.
    EXPECT_FLOAT_EQ(CooldownDisplay::FillAmount(0, 0), 1.0f);
    // The bar shows the part already served, not the part left: 30 s left of 120 gives 1 - 30 /
    // 120 = 0.75.
    EXPECT_FLOAT_EQ(CooldownDisplay::FillAmount(30, 120), 0.75f);
    EXPECT_FLOAT_EQ(CooldownDisplay::FillAmount(120, 120), 0.0f);
}

TEST_F(StatusPanelsTest, TheEndOfACooldownPutsUpTheMarkerOfTheDueStep) {
    const std::vector<A> stay = {A::CheckIn, A::Sleep, A::Wake, A::Feed, A::CheckOut};
    struct Case {
        std::vector<std::string> items;
        std::int32_t step;
        AttentionMarkerType marker;
    };
    // The step is an index into the stay, so 3 is the feed and 4 the check-out. At the feed step
    // the item's id decides between the food and the amenity marker, and in the last case an item
    // outranks the check-out itself.
    const Case cases[] = {
        {{"", "", "", "_C001", ""}, 3, AttentionMarkerType::FeedBird},
        {{"", "", "", "_F002", ""}, 3, AttentionMarkerType::AmenityBird},
        {{"", "", "", "", ""}, 1, AttentionMarkerType::SleepBird},
        {{"", "", "", "", ""}, 2, AttentionMarkerType::WakeBird},
        {{"", "", "", "", ""}, 4, AttentionMarkerType::CheckOutBird},
        {{"", "", "", "", "_C001"}, 4, AttentionMarkerType::FeedBird}, // the item comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        BirdEntity& bird = Guest(stay, c.items, c.step, 60, 10);
        // The cooldown still has 10 s to run when its end is raised below, so the marker follows
        // from the event and not from the time left.
        bird.OnBeginCooldown.Raise(bird);
        ASSERT_TRUE(Shown(TimerOf(bird)));
        bird.OnEndCooldown.Raise(bird);
        EXPECT_EQ(markers->GetAttentionMarker(bird.GetSceneObject()), c.marker);
        EXPECT_TRUE(TimerOf(bird)->IsHidding());
        EXPECT_EQ(TimerOf(bird)->Alpha(), 0.0f) << "hidden at once";
        bird.OnBeginCooldown.Raise(bird);
        EXPECT_EQ(markers->GetAttentionMarker(bird.GetSceneObject()), std::nullopt)
            << "a new cooldown removes it";
    }
}

TEST_F(StatusPanelsTest, TheTimerShowsTheTimeLeftAndIsMadeAgainAfterTheEffectsAreRemoved) {
    const std::vector<A> stay = {A::CheckIn, A::Sleep, A::CheckOut};
    // The icon row is read from the master data, so the species must be there before a guest's
    // timer is shown.
    Species(stay);
    // (A cooldown of 0 ends in the guest's own frame, before its timer's: its full bar is the display's.)
    const std::pair<std::int64_t, std::int64_t> cases[] = {{60, 59}, {7200, 3725}};
    // For 3725 s left of 7200 the text is 62:05 and the bar stands at 1 - 3725 / 7200, about 0.48.
    for (const auto& [cooldown, remaining] : cases) {
        BirdEntity& bird = Guest(stay, {"", "", ""}, 1, cooldown, remaining);
        bird.Instance->HappinessStepsCompleted[0] = true;
        bird.OnBeginCooldown.Raise(bird);
        // The text and fill are compared only after a frame has run, which gives the timer its
        // update.
        RunFrames(1, 0.05f);
        const PinnableTimer& timer = *TimerOf(bird);
        EXPECT_EQ(timer.Text(), CooldownDisplay::Text(remaining));
        EXPECT_FLOAT_EQ(timer.FillAmount, CooldownDisplay::FillAmount(remaining, cooldown));
        EXPECT_EQ(timer.CurrentHappinessStep, 1);
        ASSERT_FALSE(timer.CompletedSteps.empty());
        EXPECT_TRUE(timer.CompletedSteps[0]);
        EXPECT_TRUE(timer.SuccessImage(0)->IsEnabled()) << "the first step's tick";
        EXPECT_FALSE(timer.FailedImage(0)->IsEnabled());
        // The stay has three steps, so slots 0 to 2 show an icon and slot 3 is the first left
        // over.
        EXPECT_TRUE(timer.StepIcon(2)->GetSceneObject().IsActiveSelf()) << "one icon a step";
        EXPECT_FALSE(timer.StepIcon(3)->GetSceneObject().IsActiveSelf());
    }
    BirdEntity& bird = Guest(stay, {"", "", ""}, 1, 60, 30);
    bird.OnBeginCooldown.Raise(bird);
    // Kept only to compare addresses; the removal below destroys the timer, so it must not be read
    // through afterwards.
    const PinnableTimer* first = TimerOf(bird);
    effects->RemoveEffects(); // the photo mode opening
    EXPECT_EQ(TimerOf(bird), nullptr);
    bird.OnBeginCooldown.Raise(bird); // the taps' own timer is the running game's test
    ASSERT_NE(TimerOf(bird), nullptr);
    EXPECT_NE(TimerOf(bird), first);
    EXPECT_TRUE(Shown(TimerOf(bird))) << "a fresh timer is shown";
    // The removal also took the timers of the two guests from the loop, so the fresh one is the
    // only effect left.
    EXPECT_EQ(effects->LiveEffectCount(), 1u) << "and kept for the next removal";
    bird.OnCheckOut.Raise(bird);
    EXPECT_EQ(TimerOf(bird), nullptr);
    EXPECT_EQ(effects->LiveEffectCount(), 0u);
}

TEST_F(StatusPanelsTest, ANewCooldownShowsTheTimerForItsShowDurationThenHidesIt) {
    BirdEntity& bird = Guest({A::CheckIn, A::Sleep, A::CheckOut}, {"", "", ""}, 1, 60, 50);
    bird.OnBeginCooldown.Raise(bird);
    PinnableTimer& timer = *TimerOf(bird);
    // 4.4 s is just short of the 4.5 s at which hiding begins; the further 0.7 s reaches 5.1 s, by
    // when the fade out is over.
    RunFor(4.4f); // half a second's fade in, then four seconds up
    EXPECT_EQ(timer.Alpha(), 1.0f);
    RunFor(0.7f);
    EXPECT_EQ(timer.Alpha(), 0.0f);
    EXPECT_FALSE(timer.GetSceneObject().IsActiveSelf()) << "hidden, it sleeps";
    bird.OnBeginCooldown.Raise(bird);
    EXPECT_EQ(TimerOf(bird), &timer) << "the same timer is shown again";
    EXPECT_TRUE(timer.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(Shown(&timer));
}

TEST_F(StatusPanelsTest, AStepsExperienceFliesFromTheGuestButTheCheckOutPayoutDoesNot) {
    const std::vector<A> stay = {A::CheckIn, A::Sleep, A::CheckOut};
    const std::vector<QuantityTuple> paid = {{"_XP", 5}};
    const std::pair<std::int32_t, std::vector<std::string>> cases[] = {
        {1, {"Item effect _XP x5 from Guest"}}, {2, {}}, // the check-out step
    };
    for (const auto& [step, flights] : cases) {
        SCOPED_TRACE(step);
        // The log is shared by both cases, so the first one's flight would otherwise be counted in
        // the second.
        log.Clear();
        BirdEntity& bird = Guest(stay, {"", "", ""}, step);
        bird.OnHarvest.Raise(bird, paid);
        RunFrames(1, 0.05f);
        std::vector<std::string> logged;
        for (const std::string& line : log.Messages(Engine::LogLevel::Info))
            if (line.starts_with("Item effect")) logged.push_back(line);
        EXPECT_EQ(logged, flights);
    }
}

TEST_F(StatusPanelsTest, APlantTapHarvestsOrOffersAHurryAndItsIconRowMayBeEmpty) {
    PlantEntity& ripe = Plant({"_C003"}, 1, 2);
    // The row is worked out from the plant's record alone, with no timer shown yet.
    EXPECT_EQ(PlantUI::IconRow(ripe), (std::vector<std::string>{"_C003", "_C003"}));
    PlantEntity& bare = Plant({}, 0, 0);
    EXPECT_TRUE(PlantUI::IconRow(bare).empty()) << "a seed without harvest items";
    bare.Interact(); // the hurry gate is shut here: the tap opens no menu
    EXPECT_EQ(radial.CurrentMenu(), nullptr);
    const PinnableTimer& timer = *bare.GetSceneObject().GetComponent<PlantUI>()->Timer();
    // With no items to show, no slot may keep an icon from the template, though the timer itself
    // still comes up.
    for (std::size_t slot = 0; slot < timer.SlotCount(); ++slot)
        EXPECT_FALSE(timer.StepIcon(slot)->GetSceneObject().IsActiveSelf()) << slot;
    EXPECT_TRUE(Shown(&timer));
    EXPECT_EQ(timer.Offset.y, PlantUI::PINNABLE_TEXT_OFFSET.y);
}

} // namespace
