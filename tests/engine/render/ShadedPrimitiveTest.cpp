/*
 * Projects boxes and spheres through hand-placed cameras and checks which faces are kept, how
 * light they are and where they land on the screen. A test puts a camera and an object into the
 * scene registry, turns the object into a Volume (a centre and three half-axes) with VolumeOf, and
 * hands both to Project, whose result is empty when the shape cannot be drawn. The helpers sort
 * faces by shade, so that comparisons do not depend on the order in which Project lists them. The
 * registry is emptied around each test, which also ends the life of the cameras.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/ShadedPrimitive.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace {

class ShadedPrimitiveTest : public TestSupport::FrameFixture {
protected:
    // The base teardown names only the registry, the frame loop and the UTC clock, so Screen is
    // reset here. The base call has to stay, or the test's objects would remain registered after
    // it.
    void TearDown() override {
        Screen::Reset();
        FrameFixture::TearDown();
    }

    // The camera belongs to its scene object, so the returned reference is good only until the
    // registry is next reset.
    static Camera& MakeCamera(Vec3 position, Vec3 euler, bool orthographic) {
        SceneObject* object = SceneObject::Create("Camera");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles(euler);
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(orthographic);
        return *camera;
    }

    // The object has no collider, so VolumeOf falls back on the transform: a scale of 2 gives
    // half-axes of length 1.
    static ShadedPrimitive::Volume Cube(Vec3 scale) {
        SceneObject* object = SceneObject::Create("Cube");
        object->GetTransform().SetLocalScale(scale);
        return ShadedPrimitive::VolumeOf(*object);
    }

    static std::vector<float> Shades(const ShadedPrimitive& shape) {
        std::vector<float> shades;
        for (const auto& face : shape.GetFaces())
            shades.push_back(face.shade);
        std::sort(shades.begin(), shades.end());
        return shades;
    }

    // Where each kept face lies on the screen (the middle of its corners), in shade order.
    static std::vector<Vec2> Middles(const ShadedPrimitive& shape) {
        // Sorted as a copy, because the shape is const and its own face order must stay as it is.
        std::vector<ShadedPrimitive::Face> faces = shape.GetFaces();
        std::sort(faces.begin(), faces.end(), [](const auto& a, const auto& b) { return a.shade < b.shade; });
        std::vector<Vec2> middles;
        for (const auto& face : faces) {
            Vec2 sum;
            for (Vec2 p : face.points)
                sum = sum + p;
            // The mean of the corners; it relies on a kept face having at least one point.
            middles.push_back(sum * (1.0f / static_cast<float>(face.points.size())));
        }
        return middles;
    }
};

// Looking at the origin from (10, 10, -10): down and along +x, +z.
const Vec3 kCornerView{35.26439f, -45.0f, 0.0f};

// A negative scale on one axis turns the cube inside out and reverses the winding of its corners,
// and a second one turns it back. The mirrored cases therefore fail if facing is judged by winding
// without regard to the scale. With a depth of 0 the front and back lie in one plane, and just one
// of them may be kept.
TEST_F(ShadedPrimitiveTest, OnlyTheFacesTurnedToTheCameraAreKeptWhateverTheTransform) {
    struct Case {
        const char* name;
        Vec3 position, euler;
        bool orthographic;
        Vec3 scale;
        std::size_t faces;
    };
    const Case cases[] = {
        {"straight on, orthographic", {0, 0, -10}, {0, 0, 0}, true, {1, 1, 1}, 1},
        {"straight on, in perspective", {0, 0, -10}, {0, 0, 0}, false, {1, 1, 1}, 1},
        {"from above and in front", {0, 9, -16}, {30, 0, 0}, false, {1, 1, 1}, 2},
        {"from a corner", {10, 10, -10}, kCornerView, false, {1, 1, 1}, 3},
        {"from a corner, mirrored", {10, 10, -10}, kCornerView, false, {-1, 1, 1}, 3},
        {"from a corner, mirrored twice", {10, 10, -10}, kCornerView, false, {-1, -1, 1}, 3},
        {"flat, straight on", {0, 0, -10}, {0, 0, 0}, true, {2, 2, 0}, 1},
    };
    for (const Case& c : cases) {
        // Clears the camera and cubes of the previous case, so it has to come before the new
        // camera is made.
        SceneRegistry::Instance().Reset();
        Camera& camera = MakeCamera(c.position, c.euler, c.orthographic);
        auto shape = ShadedPrimitive::Project(camera, Cube(c.scale), MeshRenderer::Primitive::Box);
        ASSERT_TRUE(shape) << c.name;
        EXPECT_EQ(shape->GetFaces().size(), c.faces) << c.name;
        if (c.faces == 3) { // the same faces as the unmirrored cube: top, front and right
            auto plain = ShadedPrimitive::Project(camera, Cube({1, 1, 1}), MeshRenderer::Primitive::Box);
            EXPECT_EQ(Shades(*shape), Shades(*plain)) << c.name;
            // Equal shades alone do not show that the faces lie in the right place, so their
            // middles must agree to within half a screen unit. Sorting by shade pairs the faces
            // up, which works because the three visible faces differ in shade.
            std::vector<Vec2> seen = Middles(*shape), expected = Middles(*plain);
            ASSERT_EQ(seen.size(), expected.size()) << c.name;
            for (std::size_t i = 0; i < seen.size(); ++i)
                EXPECT_LT((seen[i] - expected[i]).Magnitude(), 0.5f) << c.name << ", face " << i;
        }
    }
}

TEST_F(ShadedPrimitiveTest, TheFixedLightMakesTheTopLightestAndFacesAwayFromItAmbient) {
    Camera& above = MakeCamera({0, 9, -16}, {30, 0, 0}, false);
    auto seenFromAbove = ShadedPrimitive::Project(above, Cube({1, 1, 1}), MeshRenderer::Primitive::Box);
    ASSERT_TRUE(seenFromAbove);
    std::vector<float> shades = Shades(*seenFromAbove); // front, then top
    ASSERT_EQ(shades.size(), 2u);
    EXPECT_GT(shades[1], shades[0] + 0.1f);
    EXPECT_LE(shades[1], 1.0f);
    // The front is darker than the top but still catches some light, so it stays above the ambient
    // floor.
    EXPECT_GT(shades[0], ShadedPrimitive::kAmbient);

    Camera& below = MakeCamera({0, -10, 0}, {-90, 0, 0}, true); // looking straight up at the bottom
    auto seenFromBelow = ShadedPrimitive::Project(below, Cube({1, 1, 1}), MeshRenderer::Primitive::Box);
    ASSERT_TRUE(seenFromBelow);
    ASSERT_EQ(seenFromBelow->GetFaces().size(), 1u);
    // A face turned away from the light gets exactly the ambient shade, not something darker.
    EXPECT_FLOAT_EQ(seenFromBelow->GetFaces()[0].shade, ShadedPrimitive::kAmbient);
}

TEST_F(ShadedPrimitiveTest, TheVolumeIsTheBoxColliderElseAColliderBoundsElseTheTransform) {
    auto expectNear = [](Vec3 actual, Vec3 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    };
    SceneObject* turned = SceneObject::Create("Turned");
    turned->GetTransform().SetPosition({1, 2, 3});
    turned->GetTransform().SetEulerAngles({0, 90, 0});
    turned->GetTransform().SetLocalScale({2, 4, 6});
    ShadedPrimitive::Volume plain = ShadedPrimitive::VolumeOf(*turned);
    expectNear(plain.center, {1, 2, 3}, "transform centre");
    // Half the scale along each axis: 2, 4 and 6 give half-edges of 1, 2 and 3, with x and z
    // turned by the yaw of 90 degrees.
    expectNear(plain.halfAxes[0], turned->GetTransform().Right(), "turned x half-edge");
    expectNear(plain.halfAxes[1], {0, 2, 0}, "y half-edge");
    expectNear(plain.halfAxes[2], turned->GetTransform().Forward() * 3.0f, "turned z half-edge");

    auto* box = turned->AddComponent<BoxCollider>();
    box->SetCenter({0, 0.5f, 0});
    box->SetSize({1, 1, 0.5f});
    ShadedPrimitive::Volume boxed = ShadedPrimitive::VolumeOf(*turned);
    // The collider's centre and size are in local units: 0.5 * 4 raises y from 2 to 4, and a depth
    // of 0.5 * 6 gives a half-edge of 1.5.
    expectNear(boxed.center, {1, 4, 3}, "collider centre");
    expectNear(boxed.halfAxes[0], turned->GetTransform().Right(), "collider x half-edge");
    expectNear(boxed.halfAxes[1], {0, 2, 0}, "collider y half-edge");
    expectNear(boxed.halfAxes[2], turned->GetTransform().Forward() * 1.5f, "collider z half-edge");

    // A disabled box is passed over, so the sphere's bounds are used next. They follow the world
    // axes, not the object's turn, and the radius takes the largest scale: 0.5 * 6 = 3.
    box->SetEnabled(false);
    turned->AddComponent<SphereCollider>()->SetRadius(0.5f); // 3 across at the largest scale
    ShadedPrimitive::Volume round = ShadedPrimitive::VolumeOf(*turned);
    expectNear(round.center, {1, 2, 3}, "sphere centre");
    expectNear(round.halfAxes[0], {3, 0, 0}, "sphere x half-edge");
    expectNear(round.halfAxes[2], {0, 0, 3}, "sphere z half-edge");
}

TEST_F(ShadedPrimitiveTest, ASphereIsARoundDiscOfShadedFacesAndShapesAtTheCameraAreDropped) {
    Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
    auto sphere = ShadedPrimitive::Project(camera, Cube({2, 2, 2}), MeshRenderer::Primitive::Sphere);
    ASSERT_TRUE(sphere);
    const Vec2 centre = sphere->GetScreenCentre();
    // The sphere has radius 1, so in this orthographic view (1, 0, 0) lies on its outline and
    // gives the expected radius on the screen.
    const float radius = camera.WorldToScreenPoint({1, 0, 0}).x - centre.x;
    float farthest = 0.0f;
    float darkest = 1.0f, lightest = 0.0f;
    for (const auto& face : sphere->GetFaces()) {
        for (Vec2 p : face.points)
            farthest = std::max(farthest, (p - centre).Magnitude());
        darkest = std::min(darkest, face.shade);
        lightest = std::max(lightest, face.shade);
    }
    EXPECT_NEAR(farthest, radius, radius * 0.01f);
    EXPECT_GE(sphere->GetFaces().size(), static_cast<std::size_t>(ShadedPrimitive::kSphereSegments));
    EXPECT_GT(lightest, darkest + 0.3f); // a lit side and a shadowed one
    EXPECT_FLOAT_EQ(sphere->GetDepth(), 10.0f);

    SceneObject* straddling = SceneObject::Create("AroundTheCamera");
    // The cube is centred on the camera itself, so part of it is behind the view; the whole shape
    // is refused.
    straddling->GetTransform().SetPosition({0, 0, -10});
    EXPECT_FALSE(ShadedPrimitive::Project(camera, ShadedPrimitive::VolumeOf(*straddling),
                                          MeshRenderer::Primitive::Box));
}

} // namespace
