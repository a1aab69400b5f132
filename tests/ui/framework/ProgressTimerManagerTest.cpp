// The timers over world objects: each lies under the manager's object, is placed over its target from
// the first frame and follows it, and runs its owner's update every frame.

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/effects/EffectsFixture.h"
#include "ui/framework/ProgressTimerManager.h"

namespace {

using namespace Quillmere;

// Builds a timer manager on a child of the overlay and a nest in the world, then checks timers
// made for that nest. SetUp hands the manager its two factories before a test asks for a timer.
// Each test passes a counting callback, advances frames with RunFrames, and compares the timer's
// anchored position with the nest projected through the camera.
class ProgressTimerManagerTest : public EffectsTests::EffectsFixture {
public:
    void SetUp() override {
        EffectsFixture::SetUp();
        Engine::SceneObject* object =
            Engine::SceneObject::Create("ProgressTimers", &overlay->GetSceneObject());
        Engine::RectTransform::Ensure(*object);
        timers = object->AddComponent<ProgressTimerManager>();
        timers->Initialize(Factory<PinnableText::Factory>(), Factory<PinnableTimer::Factory>());
        nest = Engine::SceneObject::Create("Nest");
        nest->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    }
    // Where a bubble pinned to the nest stands on the overlay: a hundred units below its point.
    Engine::Vec2 UnderTheNest() const {
        const Engine::Vec2 screen = camera->WorldToScreenPoint(nest->GetTransform().GetPosition()).XY();
        const Engine::Vec2 centre = overlay->GetRectTransform().GetSize() * 0.5f;
        // The projection is measured from the screen's corner and the anchored position from the
        // overlay's centre, so half the overlay's size comes off first. On an overlay of 800 by
        // 600, a point at (500, 400) gives (100, 0).
        return {screen.x - centre.x, screen.y - centre.y - 100.0f};
    }
    // The expected place is worked out again from the nest's present position, so the same check
    // holds before and after the nest moves.
    void ExpectOverTheNest(const PinnableText& timer) const {
        EXPECT_EQ(timer.GetSceneObject().GetParent(), &timers->GetSceneObject());
        EXPECT_NEAR(timer.RectTransform()->GetAnchoredPosition().x, UnderTheNest().x, 0.5f);
        EXPECT_NEAR(timer.RectTransform()->GetAnchoredPosition().y, UnderTheNest().y, 0.5f);
    }

    ProgressTimerManager* timers = nullptr;
    Engine::SceneObject* nest = nullptr;
};

TEST_F(ProgressTimerManagerTest, ATextTimerFollowsItsTargetFromTheFirstFrame) {
    int updates = 0;
    PinnableText* timer = timers->CreateTimer(nest->GetTransform(), [&](PinnableText& t) {
        ++updates;
        t.SetText("00:05");
    });
    ASSERT_NE(timer, nullptr);
    RunFrames(1, 0.05f);
    ExpectOverTheNest(*timer);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(timer->Text(), "00:05");
    // The nest moves between two frames, so the single frame that follows has to place the timer
    // anew as well as call the update a second time.
    nest->GetTransform().SetPosition({-2.0f, 0.5f, 0.0f});
    RunFrames(1, 0.05f);
    ExpectOverTheNest(*timer);
    EXPECT_EQ(updates, 2);
}

TEST_F(ProgressTimerManagerTest, AnImageTimerRunsItsImageUpdateEveryFrame) {
    int updates = 0;
    PinnableTimer* timer =
        timers->CreateTimerWithImages(nest->GetTransform(), [&](PinnableTimer&) { ++updates; });
    ASSERT_NE(timer, nullptr);
    RunFrames(1, 0.05f);
    ExpectOverTheNest(*timer);
    RunFrames(2, 0.05f);
    // One frame and then two more make three calls, so creating the timer must not call the update
    // itself.
    EXPECT_EQ(updates, 3);
}

} // namespace
