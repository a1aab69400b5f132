/*
 * Checks the camera's conversions between world, viewport and screen, its picking rays, its
 * frustum planes and the choice of the main camera. MakeCamera places a camera in the scene, and
 * the tests then fix the screen size or lens so that the expected points can be worked out by
 * hand. The screen size is static state shared between tests, so TearDown resets it. Picking joins
 * the camera to the physics queries: a screen point becomes a ray, and the ray returns colliders
 * sorted by distance.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Screen.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace {

class CameraTest : public TestSupport::FrameFixture {
protected:
    void TearDown() override {
        Screen::Reset();
        FrameFixture::TearDown();
    }

    static Camera* MakeCamera(Vec3 position, Vec3 euler, bool orthographic = false) {
        SceneObject* object = SceneObject::Create("Camera");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles(euler);
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(orthographic);
        return camera;
    }

    // Checks the axes separately with EXPECT, so one failure still lets the others report.
    static void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
    Screen::SetSize(1080, 1920);
    struct Case {
        bool orthographic;
        Vec3 position;
        Vec3 euler;
    };
    const Case cases[] = {
        {false, {0, 0, 0}, {0, 0, 0}},
        {false, {3, 21, -7}, {25, 140, 0}},
        {true, {-2, 1, -10}, {0, 30, 10}},
    };
    // These points are in the camera's own space with z above zero, so they lie in front of it
    // whatever its position and turn.
    const Vec3 points[] = {{0, 0, 5}, {1.5f, -2, 9}, {-4, 3, 20}, {0.25f, 0.5f, 1}};
    for (const Case& c : cases) {
        Camera* camera = MakeCamera(c.position, c.euler, c.orthographic);
        for (Vec3 local : points) {
            Vec3 world = camera->GetTransform().TransformPoint(local);
            Vec3 screen = camera->WorldToScreenPoint(world);
            // Screen z carries the depth along the view direction, and ScreenToWorldPoint needs it
            // to find the way back.
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            ExpectNear(camera->ScreenToWorldPoint(screen), world);
        }
        // The camera is removed, and a frame run to complete that, before the next case makes its
        // own.
        SceneObject::Destroy(&camera->GetSceneObject());
        RunFrames(1);
    }
}

TEST_F(CameraTest, ProjectionPutsTheViewEdgesOnTheScreenEdges) {
    Screen::SetSize(800, 400);
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera->SetFieldOfView(90.0f); // at depth 10 the view is 20 high and 40 wide
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {400, 200, 10});
    // Half the view at depth 10 is 10 x tan 45 = 10 high, and the 2:1 screen makes it 20 wide, so
    // this point is the top right corner.
    ExpectNear(camera->WorldToScreenPoint({20, 10, 10}), {800, 400, 10});
    ExpectNear(camera->WorldToViewportPoint({-20, -10, 10}), {0, 0, 10});
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.0f); // behind the camera

    camera->SetOrthographic(true);
    // The size is half the view's height: 5 up and, at 2:1, 10 to the side. Depth no longer
    // changes the scale, so a point at depth 3 meets the corner as well.
    camera->SetOrthographicSize(5.0f);
    ExpectNear(camera->WorldToScreenPoint({10, 5, 3}), {800, 400, 3});
}

TEST_F(CameraTest, RayFromTheScreenCentreHitsTheNearestColliderFirst) {
    Screen::SetSize(1080, 1920);
    Camera* camera = MakeCamera({0, 5, -10}, {20, 0, 0});
    // Half of 1080 x 1920, so the ray must run along the camera's forward direction.
    Ray ray = camera->ScreenPointToRay({540, 960});
    ExpectNear(ray.direction, camera->GetTransform().Forward());

    // Centres lie on the ray itself, so a sphere is hit at its distance minus its radius.
    auto place = [&](const char* name, float distance) {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform().SetPosition(ray.GetPoint(distance));
        return object;
    };
    place("Far", 12)->AddComponent<SphereCollider>();
    place("Near", 4)->AddComponent<BoxCollider>();
    place("Middle", 8)->AddComponent<SphereCollider>()->SetRadius(1.0f);
    // At distance 2 this would be the nearest hit. The default mask leaves its layer out, and the
    // AllLayers query below brings it back to the front.
    SceneObject* ignored = place("Ignored", 2);
    ignored->SetLayer(Physics::IgnoreRaycastLayer);
    ignored->AddComponent<SphereCollider>();
    place("Disabled", 3)->AddComponent<SphereCollider>()->SetEnabled(false);
    // Its near side is at 149.5, past the ray's reach of 100.
    place("Beyond", 150)->AddComponent<SphereCollider>();

    std::vector<RaycastHit> hits = Physics::RaycastAll(ray, 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].transform->GetSceneObject().GetName(), "Near");
    EXPECT_EQ(hits[1].transform->GetSceneObject().GetName(), "Middle");
    EXPECT_EQ(hits[2].transform->GetSceneObject().GetName(), "Far");
    // The ray slopes by 20 degrees, whose cosine is 0.93969, so the half-depth of 0.5 measures
    // 0.532 along it and the hit comes at about 3.468.
    EXPECT_NEAR(hits[0].distance, 4.0f - 0.5f / 0.93969f, 0.05f); // the box's face, entered at a slant
    EXPECT_NEAR(hits[1].distance, 7.0f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 11.5f, 1e-3f);

    EXPECT_EQ(
        Physics::RaycastAll(ray, 100.0f, Physics::AllLayers).front().transform->GetSceneObject().GetName(),
        "Ignored");
    // A ray through the corner of the screen leads away from the line on which the objects stand.
    EXPECT_TRUE(Physics::RaycastAll(camera->ScreenPointToRay({0, 0}), 100.0f).empty());
}

TEST_F(CameraTest, FrustumPlanesTellBoxesInsideFromBoxesOutside) {
    Screen::SetSize(1280, 720);                         // at depth 10 the view reaches 10.26 to either side
    Camera* camera = MakeCamera({0, 0, 0}, {0, 90, 0}); // looking along +x
    // The far distance must be set before the planes are calculated, as the case at x = 60 depends
    // on it.
    camera->SetFarClipPlane(50.0f);
    auto planes = camera->CalculateFrustumPlanes();
    struct Case {
        Vec3 centre;
        Vec3 size;
        bool inside;
    };
    // A box counts as inside when part of it is in view. The straddling one spans z from 8.5 to
    // 12.5, across the edge at 10.26 for depth 10, although its centre is outside.
    const Case cases[] = {
        {{10, 0, 0}, {1, 1, 1}, true},             // straight ahead
        {{-10, 0, 0}, {1, 1, 1}, false},           // behind
        {{0, 0, 10}, {1, 1, 1}, false},            // beside
        {{10, 0, 10.5f}, {4, 4, 4}, true},         // straddles the left edge
        {{60, 0, 0}, {1, 1, 1}, false},            // beyond the far plane
        {{0.1f, 0, 0}, {0.1f, 0.1f, 0.1f}, false}, // closer than the near plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Frustum::TestPlanesAABB(planes, Bounds(c.centre, c.size)), c.inside)
            << c.centre.x << "," << c.centre.z;
    }
}

TEST_F(CameraTest, MainCameraIsTheEnabledCameraTaggedMainCamera) {
    Camera* first = MakeCamera({}, {});
    Camera* second = MakeCamera({}, {});
    // Both cameras are enabled, but without the tag neither qualifies.
    EXPECT_EQ(Camera::GetMain(), nullptr);
    second->GetSceneObject().SetTag(Camera::MainCameraTag);
    EXPECT_EQ(Camera::GetMain(), second);
    first->GetSceneObject().SetTag(Camera::MainCameraTag);
    // With both tagged the answer is first, which was created earlier though tagged later.
    EXPECT_EQ(Camera::GetMain(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), second);
    // Deactivating the object rules its camera out just as disabling the component does.
    second->GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    first->SetEnabled(true);
    first->GetSceneObject().SetTag("FruitCamera");
    EXPECT_EQ(Camera::FindByTag("FruitCamera"), first);
}

} // namespace
