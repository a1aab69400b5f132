// The item widget and its flying form over their templates: the count text, the "_XP" size, flashes and
// pulses restarted part way, icons that arrive for widgets already gone, and the steps of a flight.

#include <gtest/gtest.h>

#include <optional>

#include "EffectsFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

using namespace Quillmere;
using Engine::Colour;

// Makes widgets and flying effects under the overlay canvas. An effect needs a spawn transform as
// well, which may be a UI element or a world object; the tests cover both, as its spawn point
// behaves differently for each.
class QuantityTupleUITest : public EffectsTests::EffectsFixture {
public:
    QuantityTupleUI& Widget(const QuantityTuple& tuple) {
        return *Factory<QuantityTupleUI::Factory>().Create(overlay->GetTransform(), tuple);
    }
    QuantityTupleEffect& Effect(Engine::Transform& spawn, const QuantityTuple& tuple) {
        return *Factory<QuantityTupleEffect::Factory>().Create(overlay->GetTransform(), spawn, tuple);
    }
    static std::string Count(const QuantityTupleUI& widget) { return widget.QuantityText()->GetText(); }
};

// A plain count is shown from the minimum upwards: 1 with minimum 2 is blank, 2 with minimum 2 is
// shown. With a denominator the minimum no longer counts, so 1 of 5 with minimum 2 still reads
// \"1/5\", and the first number may exceed the second, as in \"7/3\".
TEST_F(QuantityTupleUITest, TheCountIsHiddenBelowTheMinimumAndAFractionAlwaysShowsBothNumbers) {
    struct Case {
        int quantity;
        int minimum;
        std::optional<int> denominator;
        const char* shown;
    };
    for (const Case& c :
         {Case{1, 2, {}, ""}, Case{2, 2, {}, "2"}, Case{0, 0, {}, "0"}, Case{12000, 0, {}, "12000"},
          Case{1, 0, 5, "1/5"}, Case{1, 2, 5, "1/5"}, Case{7, 10, 3, "7/3"}}) {
        QuantityTupleUI& widget = Widget({"_HC", c.quantity});
        widget.SetMinViewableQuantity(c.minimum);
        if (c.denominator) widget.SetFractionalQuantity(*c.denominator);
        EXPECT_EQ(Count(widget), c.shown) << c.quantity << " with minimum " << c.minimum;
    }
    QuantityTupleUI& widget = Widget({"_HC", 1});
    widget.SetFractionalQuantity(5);
    // Set while the fraction is showing, so it has no visible effect until the widget goes back to
    // a plain count. It must be remembered until then.
    widget.SetMinViewableQuantity(2);
    widget.SetNonFractional();
    EXPECT_EQ(Count(widget), "") << "back to the plain count, which the minimum hides";
    widget.UpdateQuantity(3);
    EXPECT_EQ(Count(widget), "3");
}

// The quantity is 5 in both, so the difference comes from the item name alone.
TEST_F(QuantityTupleUITest, ExperienceIsShownAHundredByAHundredAndOtherItemsKeepTheTemplateSize) {
    EXPECT_EQ(Widget({"_XP", 5}).RectTransform()->GetSize(), (Engine::Vec2{100.0f, 100.0f}));
    EXPECT_EQ(Widget({"_HC", 5}).RectTransform()->GetSize(), (Engine::Vec2{150.0f, 150.0f}));
}

TEST_F(QuantityTupleUITest, ASecondFlashStartsAgainFromTheRestingColourAndEndsThere) {
    QuantityTupleUI& widget = Widget({"_HC", 3});
    // Taken before any flash. The widget has to keep this colour itself: if a second flash took
    // the colour it found as its resting one, the text would end up partly red.
    const Colour base = widget.TextColour();
    widget.FlashText(Colour::Red(), 1.0f);
    RunFor(0.3f);
    EXPECT_NE(widget.QuantityText()->GetColour(), base) << "on its way to red";
    widget.FlashText(Colour::Green(), 1.0f);
    // Checked before another frame runs, so the reset happens inside the call.
    EXPECT_EQ(widget.QuantityText()->GetColour(), base) << "the new flash starts from the resting colour";
    RunFor(0.45f);
    EXPECT_GT(widget.QuantityText()->GetColour().g, base.g) << "the later flash's colour shows";
    RunFor(1.0f);
    EXPECT_EQ(widget.QuantityText()->GetColour(), base);
}

TEST_F(QuantityTupleUITest, APulseGoesToOneAndAHalfTwiceAndEndsExactlyAtItsRestScale) {
    QuantityTupleUI& widget = Widget({"_HC", 3});
    widget.ScaleText();
    float highest = 0.0f;
    int peaks = 0;
    float previous = 1.0f;
    bool rising = true;
    // 120 frames at a sixtieth of a second make two seconds, enough for both pulses and for the
    // scale to come to rest.
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1, 1.0f / 60.0f);
        const float scale = widget.GetTransform().GetLocalScale().x;
        highest = std::max(highest, scale);
        // A peak is the first frame that falls after a rise. The frames falling after it are not
        // counted again, because rising stays false until the scale climbs, and a scale at rest
        // adds none as it is never below the previous one.
        if (rising && scale < previous) ++peaks;
        rising = scale >= previous;
        previous = scale;
    }
    EXPECT_NEAR(highest, 1.5f, 0.1f) << "a pulse's last frame may overshoot a little";
    EXPECT_EQ(peaks, 2);
    // Compared exactly: the end of a pulse has to put the rest scale back, as the last step of a
    // curve could miss it slightly.
    EXPECT_EQ(widget.GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_EQ(widget.GetTransform().GetLocalScale().y, 1.0f);
}

// Each restart comes while the widget may be enlarged. If it took the current scale as its rest,
// the widget would settle above 1.2 and grow further with each restart.
TEST_F(QuantityTupleUITest, APulseRestartedWhileEnlargedStillReturnsToTheFirstRestScale) {
    QuantityTupleUI& widget = Widget({"_HC", 3});
    widget.ScaleText();
    RunFor(0.3f);
    ASSERT_GT(widget.GetTransform().GetLocalScale().x, 1.2f);
    widget.ScaleText();
    RunFor(0.2f);
    widget.ScaleText();
    RunFor(2.0f);
    EXPECT_EQ(widget.GetTransform().GetLocalScale().x, 1.0f);
    // Once a pulse has ended, the next one rests at the scale it finds.
    widget.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    widget.ScaleText();
    RunFor(2.0f);
    EXPECT_EQ(widget.GetTransform().GetLocalScale().x, 0.5f);
}

TEST_F(QuantityTupleUITest, AnIconArrivesForALiveWidgetAndIsDroppedForOneAlreadyGone) {
    QuantityTupleUI& kept = Widget({"_HC", 3});
    QuantityTupleUI& gone = Widget({"_F001", 1});
    // Held before the widget is destroyed, as the widget cannot be asked for its icon afterwards.
    Engine::Handle<Engine::Image> goneIcon(gone.Icon());
    // Destroyed straight after being made, while its icon may still be loading. The wait below
    // then gives a late sprite time to arrive, and the error log shows whether it caused trouble.
    gone.Destroy();
    RunUntil([&] { return kept.Icon()->GetSprite() != nullptr; });
    EXPECT_NE(kept.Icon()->GetSprite(), nullptr);
    EXPECT_FALSE(goneIcon);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

TEST_F(QuantityTupleUITest, DestroyRaisesOnDestroyingOnceWithTheWidget) {
    QuantityTupleUI& widget = Widget({"_HC", 3});
    int raised = 0;
    widget.OnDestroying.Subscribe([&](IDestroyable& which) {
        // The handler receives the widget as its IDestroyable base, whose address may differ from
        // the widget's own, so the cast puts both sides on the same footing.
        EXPECT_EQ(&which, static_cast<IDestroyable*>(&widget));
        ++raised;
    });
    widget.Destroy();
    // No frame passes between the two calls, so the second meets a widget already on its way out
    // and must not raise the event again.
    widget.Destroy();
    EXPECT_EQ(raised, 1);
}

TEST_F(QuantityTupleUITest, AnEffectHidesItsIconAndCountUntilItsFirstStepStarts) {
    Engine::RectTransform& spawn = MakeRect("Spawn", {0.0f, 0.0f});
    QuantityTupleEffect& effect = Effect(spawn, {"_HC", 3});
    EXPECT_FALSE(effect.QuantityVisible());
    EXPECT_FALSE(effect.ImageVisible());
    EXPECT_FALSE(effect.BonusShown());
    // A fade of 0.25 seconds after a delay of 0.5. The checks come at 0.4, still hidden, at 0.6,
    // under way, and at 0.9, past its end at 0.75.
    effect.AnimateAlpha(0.0f, 1.0f, 0.25f, 0.5f, Easing::Cubic::In);
    RunFor(0.4f);
    EXPECT_FALSE(effect.ImageVisible()) << "still waiting its delay";
    RunFor(0.2f);
    EXPECT_TRUE(effect.ImageVisible());
    EXPECT_TRUE(effect.QuantityVisible());
    RunFor(0.3f);
    EXPECT_EQ(effect.GetComponent<Engine::CanvasGroup>()->GetAlpha(), 1.0f);
    // Zero counts as no bonus and leaves the badge hidden; 3 shows it with that number as its
    // text.
    effect.ShowBonus(0);
    EXPECT_FALSE(effect.BonusShown());
    effect.ShowBonus(3);
    EXPECT_TRUE(effect.BonusShown());
    EXPECT_EQ(effect.GetSceneObject().FindChild("Bonus/Text")->GetComponent<Engine::Text>()->GetText(), "3");
}

TEST_F(QuantityTupleUITest, TwoRisesOfSeventyFiveMakeOneHundredAndFifty) {
    Engine::RectTransform& spawn = MakeRect("Spawn", {100.0f, -200.0f});
    QuantityTupleEffect& effect = Effect(spawn, {"_HC", 3});
    const float start = effect.RectTransform()->GetAnchoredPosition().y;
    // Both delays count from the moment of the call, so the second rise starts at 0.5 as the first
    // ends and is over at 1.0, before the check at 1.2. Each rise adds to the height already
    // reached, which is why the two sum to 150.
    effect.AnimateUp(75.0f, 0.5f, 0.0f, Easing::Exponential::Out)
        ->AnimateUp(75.0f, 0.5f, 0.5f, Easing::Cubic::Out);
    RunFor(1.2f);
    // The last frame of a step applies the curve just past its end, which for the exponential curve is
    // a hair short of the top.
    EXPECT_NEAR(effect.RectTransform()->GetAnchoredPosition().y - start, 150.0f, 0.1f);
}

// The spawn point of a UI element is taken once and kept. Moving the element changes neither the
// reported point nor the flight, which still ends 75 above the first position.
TEST_F(QuantityTupleUITest, AnEffectFromAUIElementKeepsItsFirstSpawnPointWhenTheElementMoves) {
    Engine::RectTransform& spawn = MakeRect("Spawn", {100.0f, -200.0f});
    QuantityTupleEffect& effect = Effect(spawn, {"_HC", 3});
    const Engine::Vec2 first = effect.SpawnPoint();
    EXPECT_EQ(first, spawn.GetPosition().XY()) << "both overlays: the element's world position";
    EXPECT_EQ(effect.GetTransform().GetPosition().XY(), first) << "placed at its spawn";
    spawn.SetAnchoredPosition({-300.0f, 400.0f});
    EXPECT_EQ(effect.SpawnPoint(), first);
    effect.AnimateUp(75.0f, 0.5f, 0.0f, Easing::Linear);
    RunFor(0.6f);
    // The tolerance is tighter than in the test of the two rises, because a linear curve has no
    // shortfall at its end.
    EXPECT_NEAR(effect.GetTransform().GetPosition().y, first.y + 75.0f, 0.01f);
}

// Unlike a UI element, a world object is projected to the screen again when the point is asked
// for. The last result is remembered, so once the object is gone the effect still has somewhere to
// be.
TEST_F(QuantityTupleUITest, AnEffectFromAWorldObjectFollowsItOnScreenAndStaysWhereItWasWhenItGoes) {
    Engine::SceneObject* pickup = Engine::SceneObject::Create("Pickup");
    pickup->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    QuantityTupleEffect& effect = Effect(pickup->GetTransform(), {"_HC", 3});
    const Engine::Vec2 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}).XY();
    EXPECT_EQ(effect.SpawnPoint(), centre);
    pickup->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    // Asked for before the pickup is destroyed, which gives the effect a last position to
    // remember.
    const Engine::Vec2 moved = effect.SpawnPoint();
    EXPECT_GT(moved.x, centre.x);
    Engine::SceneObject::Destroy(pickup);
    RunFrames(1);
    EXPECT_EQ(effect.SpawnPoint(), moved);
}

TEST_F(QuantityTupleUITest, AFlightToATargetEndsOnTheTargetsPositionAndDestroyAfterEndsIt) {
    Engine::RectTransform& spawn = MakeRect("Spawn", {0.0f, -500.0f});
    Engine::RectTransform& target = MakeRect("Target", {300.0f, 800.0f});
    QuantityTupleEffect& effect = Effect(spawn, {"_HC", 3});
    Engine::Handle<QuantityTupleEffect> alive(&effect);
    // The flight needs 0.7 seconds, delay included, and is checked at 0.8. The end set by
    // DestroyAfter falls at 1.0, counted from the call and not from the landing, so the effect is
    // gone by the check at 1.1.
    effect.AnimateTo(target, 0.5f, 0.2f, Easing::Sinusoidal::In, Easing::Cubic::Out, false)
        ->DestroyAfter(1.0f);
    RunFor(0.8f);
    // World positions are compared, so the result does not depend on how either rectangle is
    // anchored.
    EXPECT_NEAR(effect.GetTransform().GetPosition().x, target.GetPosition().x, 0.01f);
    EXPECT_NEAR(effect.GetTransform().GetPosition().y, target.GetPosition().y, 0.01f);
    RunFor(0.3f);
    EXPECT_FALSE(alive);
}

} // namespace
