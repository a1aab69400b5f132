/*
 * Checks how a 3D body spins: drag, torque, the speed limit and the turning of its object. MakeRig
 * supplies a body limited to 5, which one test advances through the frame loop and the other by
 * calling Integrate directly. The expected values follow the order within a step, where torque
 * comes first, then drag, then the turn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace {

class RigidbodyTest : public TestSupport::FrameFixture {
protected:
    Rigidbody* MakeRig() {
        SceneObject* anchor = SceneObject::Create("CameraAnchor");
        auto* body = anchor->AddComponent<Rigidbody>();
        body->SetMaxAngularVelocity(5.0f);
        return body;
    }
};

TEST_F(RigidbodyTest, SpinSlowsByItsAngularDragOnEveryFixedStep) {
    Rigidbody* body = MakeRig();
    body->SetAngularDrag(2.0f);
    body->SetAngularVelocity({0, 3, 0});
    RunFrames(10, Time::fixedDeltaTime()); // ten fixed steps of 0.02 s
    // A step keeps 1 - 2 x 0.02 = 0.96 of the spin, so ten steps leave 3 x 0.6648, about 1.994.
    float expected = 3.0f * std::pow(1.0f - 2.0f * 0.02f, 10.0f);
    EXPECT_NEAR(body->GetAngularVelocity().y, expected, 1e-4f);
    EXPECT_EQ(body->GetAngularVelocity().x, 0.0f);

    // The object turned about the vertical axis by the sum of the steps' turns.
    float turned = 0.0f;
    // Counting starts at 1 because drag acts before the turn within a step: the first step turns 3
    // x 0.96 x 0.02 = 0.0576 radians. The ten turns add up to about 0.483.
    for (int i = 1; i <= 10; ++i)
        turned += 3.0f * std::pow(0.96f, static_cast<float>(i)) * 0.02f;
    Vec3 forward = body->GetTransform().Forward();
    // With forward along +z at rest, atan2(x, z) gives the turn about the vertical axis, and 0.483
    // is far from where the angle wraps.
    EXPECT_NEAR(std::atan2(forward.x, forward.z), turned, 1e-3f);

    // A frame shorter than the fixed step runs no step and changes nothing.
    Vec3 before = body->GetAngularVelocity();
    RunFrames(1, 0.005f);
    EXPECT_EQ(body->GetAngularVelocity(), before);
}

TEST_F(RigidbodyTest, TorqueAndDirectVelocitiesAreClampedToTheMaximum) {
    struct Case {
        const char* name;
        Vec3 torque;
        ForceMode mode;
        float drag;
        float expectedY; // after one fixed step
    };
    // The drag row shows the order: 50 x 0.02 = 1, then x 0.98. Drag before torque would leave 1.
    // The clamp works in both directions, so 9 becomes 5 and -8 becomes -5.
    const Case cases[] = {
        {"force", {0, 100, 0}, ForceMode::Force, 0.0f, 2.0f}, // 100 x 0.02
        {"impulse past the clamp", {0, 9, 0}, ForceMode::Impulse, 0.0f, 5.0f},
        {"acceleration with drag", {0, 50, 0}, ForceMode::Acceleration, 1.0f, 1.0f * 0.98f},
        {"velocity change backwards", {0, -8, 0}, ForceMode::VelocityChange, 0.0f, -5.0f},
    };
    for (const Case& c : cases) {
        // A new body for each case, so that no spin carries over from the one before.
        Rigidbody* body = MakeRig();
        body->SetAngularDrag(c.drag);
        body->AddTorque(c.torque, c.mode);
        body->Integrate(Time::fixedDeltaTime());
        EXPECT_NEAR(body->GetAngularVelocity().y, c.expectedY, 1e-4f) << c.name;
    }

    Rigidbody* kinematic = MakeRig();
    kinematic->SetKinematic(true);
    kinematic->SetAngularVelocity({0, 1, 0});
    // A kinematic body keeps its rotation through a step even with an angular velocity set.
    kinematic->Integrate(0.02f);
    EXPECT_EQ(kinematic->GetTransform().GetRotation(), Quaternion::Identity());
    EXPECT_THROW(kinematic->SetMass(0.0f), std::invalid_argument);
}

} // namespace
