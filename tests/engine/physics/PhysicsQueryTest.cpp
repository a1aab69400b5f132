/*
 * Checks ray and box-sweep queries against 3D colliders by comparing hit distances and names with
 * values worked out by hand. Place puts a named object in the scene and returns its collider for
 * further shaping, and Names turns a hit list into object names. The queries run straight after
 * placement, with no frame in between, so they must see the colliders' current transforms and
 * sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace {

class PhysicsQueryTest : public TestSupport::FrameFixture {
protected:
    template <class T> static T* Place(const char* name, Vec3 position) {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform().SetPosition(position);
        return object->AddComponent<T>();
    }

    // Keeps the order of the hits, so comparing the result also checks the sorting by distance.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits)
            names.push_back(hit.transform->GetSceneObject().GetName());
        return names;
    }
};

TEST_F(PhysicsQueryTest, RaysMeetEachShapeWhereItsSurfaceIs) {
    struct Case {
        const char* name;
        Ray ray;
        float expected; // distance, or -1 for a miss
    };
    auto* capsule = Place<CapsuleCollider>("Capsule", {0, 0, 10}); // upright, radius 0.5, 2 high
    auto* box = Place<BoxCollider>("Box", {5, 0, 10});
    // Turned by 45 degrees, the 2 x 2 box points an edge at the ray. That edge lies half a
    // diagonal, 1.41421, in front of the centre, where a flat face would be 1 in front.
    box->GetTransform().SetEulerAngles({0, 45, 0});
    box->SetSize({2, 2, 2});
    auto* sphere = Place<SphereCollider>("Sphere", {-5, 0, 10});
    sphere->GetTransform().SetLocalScale({2, 2, 2}); // radius 1
    (void)capsule;
    // The capsule's side is at 10 - 0.5 = 9.5, and its top at y = 1 is 9 below the ray's start at
    // y = 10. The ray at x = 0.6 passes outside the radius of 0.5. A ray that starts within a
    // shape reports distance 0.
    const Case cases[] = {
        {"capsule side", Ray({0, 0, 0}, {0, 0, 1}), 9.5f},
        {"capsule cap", Ray({0, 10, 10}, {0, -1, 0}), 9.0f},
        {"capsule beside", Ray({0.6f, 0, 0}, {0, 0, 1}), -1.0f},
        {"turned box corner", Ray({5, 0, 0}, {0, 0, 1}), 10.0f - 1.41421f},
        {"scaled sphere", Ray({-5, 0, 0}, {0, 0, 1}), 9.0f},
        {"inside the sphere", Ray({-5, 0, 10}, {1, 0, 0}), 0.0f},
    };
    for (const Case& c : cases) {
        std::vector<RaycastHit> hits = Physics::RaycastAll(c.ray, 50.0f);
        if (c.expected < 0.0f) {
            EXPECT_TRUE(hits.empty()) << c.name;
            continue;
        }
        // ASSERT leaves the test here on an empty list, because calling front() on an empty vector
        // is undefined.
        ASSERT_FALSE(hits.empty()) << c.name;
        EXPECT_NEAR(hits.front().distance, c.expected, 1e-3f) << c.name;
    }
}

// A pickup shrunk to nothing while it waits: a ray aimed straight at its centre must not find it.
TEST_F(PhysicsQueryTest, AColliderScaledToNothingCatchesNoRay) {
    auto* box = Place<BoxCollider>("Box", {0, 0, 10});
    box->GetTransform().SetLocalScale({0, 0, 0});
    auto* sphere = Place<SphereCollider>("Sphere", {3, 0, 10});
    sphere->GetTransform().SetLocalScale({0, 0, 0});
    EXPECT_TRUE(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 50.0f).empty());
    EXPECT_TRUE(Physics::RaycastAll(Ray({3, 0, 0}, {0, 0, 1}), 50.0f).empty());
    // A tiny but nonzero scale must still be found, so the rule applies to zero size and not to
    // small size.
    box->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    EXPECT_EQ(Names(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 50.0f)), std::vector<std::string>{"Box"});
}

TEST_F(PhysicsQueryTest, BoxSweepReturnsEveryHitNearestFirstWithinReach) {
    // Bird2 is placed before Bird1 although it is farther away, so creation order cannot pass for
    // nearest first.
    Place<SphereCollider>("Bird2", {0, 0, 1.2f});
    Place<SphereCollider>("Bird1", {0.2f, 0, 0.6f})->SetRadius(0.1f);
    Place<SphereCollider>("Aside", {2, 0, 1});
    Place<SphereCollider>("TooFar", {0, 0, 3});
    Place<BoxCollider>("Behind", {0, 0, -2});

    std::vector<RaycastHit> hits =
        Physics::BoxCastAll({0, 0, 0}, {0.125f, 0.125f, 0.125f}, {0, 0, 1}, Quaternion::Identity(), 1.5f);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Bird1", "Bird2"}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].distance, 0.6f - 0.1f - 0.125f, 1e-4f);
    // Bird2 sits on the sweep's axis: its centre at 1.2, less its radius 0.5 and the box's
    // half-depth 0.125, leaves 0.575.
    EXPECT_NEAR(hits[1].distance, 1.2f - 0.5f - 0.125f, 1e-4f);

    // A box that starts inside a shape hits it at distance 0; a turned box reaches further sideways.
    EXPECT_EQ(Physics::BoxCastAll({0, 0, 1.2f}, {0.1f, 0.1f, 0.1f}, {0, 0, 1}, Quaternion::Identity(), 0.1f)
                  .front()
                  .distance,
              0.0f);
    // Aside begins at x = 2 - 0.5 = 1.5, and this box reaches 1.3 + 0.1 = 1.4, so it slides past.
    EXPECT_TRUE(Physics::BoxCastAll({1.3f, 0, 0}, {0.1f, 0.1f, 0.1f}, {0, 0, 1}, Quaternion::Identity(), 2.0f)
                    .empty());
    // Unturned, this box would reach 1.45 and still miss. At 45 degrees its corner reaches 1.3 +
    // 0.15 x 1.41421 = 1.512, just past 1.5.
    EXPECT_EQ(Names(Physics::BoxCastAll({1.3f, 0, 0}, {0.15f, 0.15f, 0.15f}, {0, 0, 1},
                                        Quaternion::Euler(0, 45, 0), 2.0f)),
              std::vector<std::string>{"Aside"});
}

} // namespace
