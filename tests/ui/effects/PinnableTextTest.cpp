// Pinned texts and stay timers over their templates: fades with their two actions, a show cutting a
// hide short, the timed show, the three pin modes with the outline's mirror and the ray that misses,
// and the step slots of a timer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"

namespace {

using namespace Quillmere;

// Adds bubbles and speakers to the shared effects fixture. The hide callbacks of the bubbles made
// here write to one list, so a test can check both which ran and in what order.
class PinnableTextTest : public EffectsTests::EffectsFixture {
public:
    // A bubble on the effects canvas that notes the start and the end of its hides.
    PinnableText& Bubble() {
        // The factory is given no parent, so the bubble is moved under the overlay by hand; the
        // tests compare its anchored position with points measured from the centre of that canvas.
        PinnableText& bubble = *Factory<PinnableText::Factory>().Create();
        bubble.SetParent(overlay->GetTransform());
        bubble.SetOnHidding([this](PinnableText&) { actions.push_back("hidding"); });
        bubble.SetOnHide([this](PinnableText&) { actions.push_back("hidden"); });
        return bubble;
    }
    // A speaker at the origin with a sphere collider of radius 1 at unit scale.
    Engine::SphereCollider& Speaker(Engine::Vec3 at = {}) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Speaker");
        object->GetTransform().SetPosition(at);
        // The collider's centre is left at its default, on the object's position; the test of the
        // missing ray moves it away on purpose.
        auto* collider = object->AddComponent<Engine::SphereCollider>();
        collider->SetRadius(1.0f);
        return *collider;
    }
    std::vector<std::string> actions;
};

// No frame runs anywhere in this test, so the alpha and both callbacks have to be settled inside
// the calls themselves.
TEST_F(PinnableTextTest, AnInstantHideHasRunBothActionsWhenItReturns) {
    PinnableText& bubble = Bubble();
    bubble.Show(true);
    EXPECT_EQ(bubble.Alpha(), 1.0f);
    EXPECT_TRUE(actions.empty()) << "a show runs no action";
    bubble.Hide(true);
    EXPECT_EQ(bubble.Alpha(), 0.0f);
    // The flag is still set after the hide has finished, so it does not mean that a fade is in
    // progress. A later show clears it.
    EXPECT_TRUE(bubble.IsHidding());
    EXPECT_EQ(actions, (std::vector<std::string>{"hidding", "hidden"}));
}

TEST_F(PinnableTextTest, AShowDuringAHideClimbsBackFromWhereItWasAndTheHideNeverEnds) {
    PinnableText& bubble = Bubble();
    bubble.Show(true);
    bubble.Hide(false);
    // A fade takes half a second, so this stops about halfway. The two assertions make sure of it,
    // as the rest of the test means nothing from either end.
    RunFor(0.25f);
    const float midway = bubble.Alpha();
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 1.0f);
    bubble.Show(false);
    EXPECT_FALSE(bubble.IsHidding());
    RunFrames(1, 0.05f);
    EXPECT_GT(bubble.Alpha(), midway);
    // Long enough for the interrupted hide to have finished too, so a missing \"hidden\" shows
    // that it was dropped and not merely late.
    RunFor(1.0f);
    EXPECT_EQ(bubble.Alpha(), 1.0f);
    EXPECT_EQ(actions, (std::vector<std::string>{"hidding"}));
}

// The two seconds are counted after the fade in: 0.5 to appear, 2.0 held, 0.5 to disappear. The
// checks fall at 0.5, 2.4, 2.65 and 3.15 seconds. If the duration included the fade in, the hide
// would begin at 2.0 and the check at 2.4 would fail.
TEST_F(PinnableTextTest, ATimedShowFadesInHoldsAndFadesOutThenRunsTheHideAction) {
    PinnableText& bubble = Bubble();
    bubble.ShowForDuration(2.0f, false, false);
    RunFor(0.5f);
    EXPECT_EQ(bubble.Alpha(), 1.0f) << "half a second to fade in";
    RunFor(1.9f);
    EXPECT_EQ(bubble.Alpha(), 1.0f);
    EXPECT_TRUE(actions.empty());
    RunFor(0.25f);
    EXPECT_TRUE(bubble.IsHidding());
    EXPECT_LT(bubble.Alpha(), 1.0f);
    EXPECT_EQ(actions, (std::vector<std::string>{"hidding"}));
    RunFor(0.5f);
    EXPECT_EQ(bubble.Alpha(), 0.0f);
    EXPECT_EQ(actions, (std::vector<std::string>{"hidding", "hidden"}));
}

TEST_F(PinnableTextTest, AWorldPinPutsTheBubbleAHundredUnitsBelowItsPointAndTheUpdateRunsEveryFrame) {
    PinnableText& bubble = Bubble();
    Engine::SceneObject* nest = Engine::SceneObject::Create("Nest");
    nest->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    int updates = 0;
    bubble.PinTo(nest->GetTransform())->SetUpdate([&](PinnableText&) { ++updates; });
    RunFrames(2);
    // Screen points are measured from a corner and anchored positions from the canvas centre, so
    // half the canvas size is subtracted before comparing.
    const Engine::Vec2 screen = camera->WorldToScreenPoint(nest->GetTransform().GetPosition()).XY();
    const Engine::Vec2 centre = overlay->GetRectTransform().GetSize() * 0.5f;
    EXPECT_NEAR(bubble.RectTransform()->GetAnchoredPosition().x, screen.x - centre.x, 0.5f);
    EXPECT_NEAR(bubble.RectTransform()->GetAnchoredPosition().y, screen.y - centre.y - 100.0f, 0.5f);
    EXPECT_EQ(updates, 2);
    // A pin that has gone leaves the bubble where it was; the update still runs.
    const Engine::Vec2 at = bubble.RectTransform()->GetAnchoredPosition();
    // The position is compared exactly afterwards: with its pin gone the bubble must not move at
    // all, while the counter still grows by one a frame, from 2 to 4.
    Engine::SceneObject::Destroy(nest);
    RunFrames(2);
    EXPECT_EQ(bubble.RectTransform()->GetAnchoredPosition(), at);
    EXPECT_EQ(updates, 4);
}

TEST_F(PinnableTextTest, AUIPinSitsTheOffsetBelowItsElement) {
    PinnableText& bubble = Bubble();
    // The element is at (200, 300) and the bubble is expected at (200, 200): the same hundred
    // units down as for a world pin, with x untouched.
    Engine::RectTransform& button = MakeRect("Button", {200.0f, 300.0f});
    bubble.PinTo(button);
    RunFrames(1);
    EXPECT_NEAR(bubble.RectTransform()->GetAnchoredPosition().x, 200.0f, 0.5f);
    EXPECT_NEAR(bubble.RectTransform()->GetAnchoredPosition().y, 200.0f, 0.5f);
}

TEST_F(PinnableTextTest, AnOutlinePinTurnsTheBubbleOnTheLeftOfItsSpeakerAndAddsNoOffset) {
    struct Case {
        float cameraX; // the camera looks past the speaker from this side
        float scaleX;
    };
    // From the left, the line of sight meets the sphere on its left: the bubble sits left and turns.
    for (const Case& c : {Case{-3.0f, -1.0f}, Case{3.0f, 1.0f}}) {
        camera->GetTransform().SetPosition({c.cameraX, 0.0f, -10.0f});
        PinnableText& bubble = Bubble();
        Engine::SphereCollider& speaker = Speaker();
        bubble.PinTo(speaker.GetTransform())->ExtrudeFrom(speaker);
        RunFrames(1);
        const Engine::Vec3 outline = bubble.GetWorldPositionExtrudedFromCollider();
        // The length of the unit scale (1, 1, 1) is the square root of 3, so a radius of 1 gives
        // 0.5 x 1.732, about 0.866. The point therefore lies somewhat inside the sphere and not on
        // its surface.
        EXPECT_NEAR(outline.Magnitude(), 0.5f * std::sqrt(3.0f), 1e-3f) << "half the radius times the scale";
        EXPECT_EQ(bubble.RectTransform()->GetLocalScale().x, c.scaleX) << c.cameraX;
        // The text child is mirrored together with its bubble. On the left both have an x scale of
        // -1, and the two cancel out, so the words still read the right way round.
        EXPECT_EQ(bubble.GetSceneObject().FindChild("Text")->GetTransform().GetLocalScale().x, c.scaleX);
        const Engine::Vec2 centre = overlay->GetRectTransform().GetSize() * 0.5f;
        const Engine::Vec2 screen = camera->WorldToScreenPoint(outline).XY();
        EXPECT_NEAR(bubble.RectTransform()->GetAnchoredPosition().y, screen.y - centre.y, 0.5f)
            << "no offset";
        // Both objects go, and a frame passes, before the next case, so its ray cannot meet the
        // speaker of the previous one.
        Engine::SceneObject::Destroy(&speaker.GetSceneObject());
        Engine::SceneObject::Destroy(&bubble.GetSceneObject());
        RunFrames(1);
    }
}

TEST_F(PinnableTextTest, ARayThatMissesTheSpeakerKeepsTheLastOutlinePoint) {
    camera->GetTransform().SetPosition({3.0f, 0.0f, -10.0f});
    PinnableText& bubble = Bubble();
    Engine::SphereCollider& speaker = Speaker();
    bubble.PinTo(speaker.GetTransform())->ExtrudeFrom(speaker);
    // A sphere off the line of sight is missed; before any hit the outline point is the speaker's own.
    speaker.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    // Puts the sphere around (0, 7, 0) while its object stays at (0, 2, 0), so a ray towards the
    // object passes below it. The object is off the origin so that its own position and a zero
    // result can be told apart.
    speaker.SetCenter({0.0f, 5.0f, 0.0f});
    EXPECT_EQ(bubble.GetWorldPositionExtrudedFromCollider(), (Engine::Vec3{0.0f, 2.0f, 0.0f}));
    speaker.SetCenter({});
    const Engine::Vec3 hit = bubble.GetWorldPositionExtrudedFromCollider();
    // The camera is on the right, so the hit must lean right. This also makes sure that the
    // remembered point differs from the fallback checked before.
    ASSERT_GT(hit.x, 0.1f);
    // Missed again: the bubble stays at its last point rather than going to the world origin.
    speaker.SetCenter({0.0f, 5.0f, 0.0f});
    EXPECT_EQ(bubble.GetWorldPositionExtrudedFromCollider(), hit);
    RunFrames(1);
    const Engine::Vec2 centre = overlay->GetRectTransform().GetSize() * 0.5f;
    EXPECT_NEAR(bubble.RectTransform()->GetAnchoredPosition().x, camera->WorldToScreenPoint(hit).x - centre.x,
                0.5f);
}

// Two switches are at work here: a slot is shown or hidden through its objects being active, while
// its tick and cross are told apart by which image component is enabled.
TEST_F(PinnableTextTest, ATimerShowsOneSlotPerItemAndMarksAStepWithItsTickOrCross) {
    PinnableTimer& timer = *Factory<PinnableTimer::Factory>().Create();
    ASSERT_EQ(timer.SlotCount(), 6u);
    // Three items for six slots, so slots 0 to 2 must show all four of their images and slots 3 to
    // 5 none.
    timer.SetHappinessImages({"_HC", "_F001", "_XP"});
    for (std::size_t slot = 0; slot < 6; ++slot) {
        const bool shown = slot < 3;
        for (Engine::Image* image : {timer.StepIcon(slot), timer.SuccessImage(slot), timer.FailedImage(slot),
                                     timer.BackingImage(slot)})
            EXPECT_EQ(image->GetSceneObject().IsActiveSelf(), shown) << "slot " << slot;
    }
    // Icons arrive some frames after they are asked for, so the test waits for a sprite before
    // checking.
    RunUntil([&] { return timer.StepIcon(2)->GetSprite() != nullptr; });
    EXPECT_NE(timer.StepIcon(0)->GetSprite(), nullptr);
    timer.SetHappinessStepComplete(false, 1);
    EXPECT_EQ(timer.StepIcon(1)->GetColour().a, 1.0f);
    EXPECT_TRUE(timer.FailedImage(1)->IsEnabled());
    EXPECT_FALSE(timer.SuccessImage(1)->IsEnabled());
    // The same step is marked again with the opposite result, which must swap the two images and
    // not leave both on.
    timer.SetHappinessStepComplete(true, 1);
    EXPECT_TRUE(timer.SuccessImage(1)->IsEnabled());
    EXPECT_FALSE(timer.FailedImage(1)->IsEnabled());
    // Slots run from 0 to 5. An index beyond them is reported as a warning and the call returns
    // normally.
    timer.SetHappinessStepComplete(true, 9);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "A stay timer has no step slot 9"));
}

TEST_F(PinnableTextTest, ATimersImageUpdateRunsAfterTheBaseUpdate) {
    PinnableTimer& timer = *Factory<PinnableTimer::Factory>().Create();
    std::vector<std::string> order;
    timer.SetUpdate([&](PinnableText&) { order.push_back("text"); });
    timer.SetImageUpdate([&](PinnableTimer&) { order.push_back("images"); });
    // A single frame, so the comparison also shows that each callback runs once in it.
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"text", "images"}));
}

} // namespace
