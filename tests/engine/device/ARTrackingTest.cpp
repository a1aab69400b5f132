// The AR tracking stand-ins: the simulated session's road to tracking and its floor, the ray casts that
// count only hits inside a plane's outline, and the desktop's unsupported answer.

#include <gtest/gtest.h>

#include <vector>

#include "engine/device/ar/DesktopARTracking.h"
#include "engine/device/ar/ScriptedARTracking.h"
#include "engine/device/ar/SimulatedARTracking.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/RoutineHost.h"
#include "engine/scene/SceneObject.h"

namespace {

using namespace Engine;

// Screen size is global state, so teardown resets it before the base fixture's own teardown runs
// and no test passes it on to the next.
class ARTrackingTest : public TestSupport::FrameFixture {
protected:
    void TearDown() override {
        Screen::Reset();
        FrameFixture::TearDown();
    }
    // A camera 5 units above the origin, looking straight down.
    static Camera& CameraAboveTheFloor() {
        SceneObject* object = SceneObject::Create("AR Camera");
        object->GetTransform().SetPosition({0, 5, 0});
        // A pitch of 90 degrees turns the view straight down, so a ray through the middle of the
        // screen runs along x = 0, z = 0 from y = 5.
        object->GetTransform().SetEulerAngles({90, 0, 0});
        return *object->AddComponent<Camera>();
    }
    static Vec2 ScreenCentre() { return {Screen::GetWidth() / 2.0f, Screen::GetHeight() / 2.0f}; }
    // Builds a level square plane around `centre`: the outline is given in the plane's own two
    // axes, so half = 1 covers -1 to 1 on both. The id stays 0 here; the test that removes a plane
    // takes its id from a hit instead.
    static ARPlane Square(Vec3 centre, float half) {
        return {0,
                {centre, Quaternion::Identity()},
                {{-half, -half}, {half, -half}, {half, half}, {-half, half}}};
    }
};

TEST_F(ARTrackingTest, TheSimulatedSessionReachesTrackingAndFindsTheFloorOnce) {
    SimulatedARTracking tracking;
    tracking.SetFloor({0, 0.5f, 0}, 2.0f);
    std::vector<ARSessionState> states;
    int planesAdded = 0;
    tracking.OnStateChanged.Subscribe([&](ARSessionState state) { states.push_back(state); });
    // Sums the planes added over all change events, so a floor announced again by a later update
    // would push the total past 1.
    tracking.OnPlanesChanged.Subscribe(
        [&](const ARPlanesChanged& change) { planesAdded += int(change.added.size()); });

    tracking.Update(1.0f); // a session not enabled stands still
    EXPECT_TRUE(states.empty());
    tracking.SetSessionEnabled(true);
    // Twenty steps of 0.1 make 2 simulated seconds, enough to pass through all four states and
    // leave some updates over while tracking.
    for (int frame = 0; frame < 20; ++frame)
        tracking.Update(0.1f);

    EXPECT_EQ(states, (std::vector<ARSessionState>{ARSessionState::CheckingAvailability,
                                                   ARSessionState::Ready, ARSessionState::SessionInitializing,
                                                   ARSessionState::SessionTracking}));
    EXPECT_EQ(planesAdded, 1);
    EXPECT_FALSE(tracking.PointCloud().empty());
    const auto hits = tracking.Raycast(ScreenCentre(), CameraAboveTheFloor());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].pose.position.y, 0.5f, 1e-4f);
}

TEST_F(ARTrackingTest, TheSimulatedCheckAnswersReadyAfterItsWait) {
    SimulatedARTracking tracking;
    RoutineHost host;
    // Starting the routine already runs it as far as its first wait, so the checking state is
    // visible before any frame has passed. Six frames of 0.1 s then outlast the wait.
    host.StartRoutine(tracking.CheckAvailability());
    EXPECT_EQ(tracking.State(), ARSessionState::CheckingAvailability);
    RunFrames(6, 0.1f);
    EXPECT_EQ(tracking.State(), ARSessionState::Ready);
}

TEST_F(ARTrackingTest, CastsCountHitsInsideOutlinesOnlyNearestFirst) {
    ScriptedARTracking tracking;
    Camera& camera = CameraAboveTheFloor();
    tracking.AddPlane(Square({0, 0, 0}, 1.0f));
    tracking.AddPlane(Square({0, 2, 0}, 1.0f));
    // This square spans x = 4 to 6 while the ray stays at x = 0. Its infinite plane would be
    // crossed at y = 1, so only the outline test rules it out.
    tracking.AddPlane(Square({5, 1, 0}, 1.0f)); // off to the side of the ray
    const auto hits = tracking.Raycast(ScreenCentre(), camera);
    ASSERT_EQ(hits.size(), 2u);
    // From the camera at y = 5 the plane at y = 2 is 3 units away and the one at y = 0 is 5 away,
    // although the farther one was added first.
    EXPECT_NEAR(hits[0].pose.position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(hits[1].pose.position.y, 0.0f, 1e-4f);

    // A plane above the camera, or one removed, is not hit; nor is one added while detection is off.
    tracking.RemovePlane(hits[0].planeId);
    tracking.AddPlane(Square({0, 6, 0}, 1.0f));
    tracking.SetPlaneDetectionEnabled(false);
    tracking.AddPlane(Square({0, 1, 0}, 1.0f));
    // Three planes, less the removed one, plus the one above the camera make 3; the plane offered
    // while detection is off is not kept.
    EXPECT_EQ(tracking.Planes().size(), 3u);
    EXPECT_EQ(tracking.Raycast(ScreenCentre(), camera).size(), 1u);

    // `hits` is the list from before the removal, and its second entry is the plane at y = 0,
    // which is still there.
    const ARAnchor anchor = tracking.AddAnchor(hits[1].pose);
    EXPECT_NE(anchor.id, 0u);
    EXPECT_EQ(tracking.Anchors().size(), 1u);
}

TEST_F(ARTrackingTest, TheDesktopIsUnsupportedFromTheStart) {
    DesktopARTracking tracking;
    EXPECT_EQ(tracking.State(), ARSessionState::Unsupported);
    EXPECT_STREQ(ARSessionStateName(tracking.State()), "Unsupported");
}

} // namespace
