// Turning a transform about a point, and the normalised blend of two rotations.

#include <gtest/gtest.h>

#include "engine/base/Quaternion.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"

namespace {

class TransformRotationTest : public TestSupport::FrameFixture {};

// The offset from the point is (1, 0, 0); a turn of 90 degrees about up makes it (0, 0, -1), so
// the object ends at (0, 2, -1). Its own yaw turns by the same angle.
TEST_F(TransformRotationTest, RotateAroundTurnsPositionAndRotationAboutTheAxisThroughThePoint) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Orbiter");
    object->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    object->GetTransform().RotateAround({0.0f, 2.0f, 0.0f}, Engine::Vec3::Up(), 90.0f);
    const Engine::Vec3 position = object->GetTransform().GetPosition();
    EXPECT_NEAR(position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(position.y, 2.0f, 1e-5f);
    EXPECT_NEAR(position.z, -1.0f, 1e-5f);
    EXPECT_NEAR(object->GetTransform().GetEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TransformRotationTest, LerpBlendsTheShortWayAndStaysAUnitRotation) {
    const Engine::Quaternion a = Engine::Quaternion::Euler(0.0f, 10.0f, 0.0f);
    const Engine::Quaternion b = Engine::Quaternion::Euler(0.0f, 350.0f, 0.0f);
    // The half angles are 5 and 175 degrees, so the plain mean would point to 180. Negating one
    // side, which is the same rotation, gives 0 instead. That mean has length cos 5, about 0.996,
    // so it still has to be normalised.
    const Engine::Quaternion half = Engine::Quaternion::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Engine::Quaternion::Angle(half, Engine::Quaternion::Identity()), 0.0f, 1e-3f) << "through 0";
    EXPECT_NEAR(half.x * half.x + half.y * half.y + half.z * half.z + half.w * half.w, 1.0f, 1e-5f);
    EXPECT_EQ(Engine::Quaternion::Lerp(a, b, 2.0f), Engine::Quaternion::Lerp(a, b, 1.0f)) << "clamped";
}

} // namespace
