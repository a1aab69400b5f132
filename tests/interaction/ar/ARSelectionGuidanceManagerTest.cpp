// The AR selection guidance's own arithmetic through a camera by hand: what counts as in view, the
// remapping of a distance to an alpha, and a scene that lacks the indicators.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "interaction/ar/ARSelectionGuidanceManager.h"
#include "support/LogCapture.h"

namespace {

using Quillmere::ARSelectionGuidanceManager;

// The first two tests call the static helpers IsPointOnScreen and RemapTo01Range directly, and the
// last one adds the component to a scene. No camera is made in set-up: a test that needs one calls
// MakeMainCamera itself, which is what lets the view test ask about a point before any main camera
// exists.
class ARSelectionGuidance : public TestSupport::FrameFixture {
protected:
    // At the origin looking along +z.
    static Engine::Camera& MakeMainCamera() {
        Engine::SceneObject* object = Engine::SceneObject::Create("Main Camera");
        object->SetTag(Engine::Camera::MainCameraTag);
        return *object->AddComponent<Engine::Camera>();
    }
};

TEST_F(ARSelectionGuidance, APointIsInViewOnlyInFrontOfTheCameraAndStrictlyInsideTheViewport) {
    EXPECT_FALSE(ARSelectionGuidanceManager::IsPointOnScreen({0, 0, 5})) << "no main camera";
    Engine::Camera& camera = MakeMainCamera();
    struct Row {
        Engine::Vec3 viewport;
        bool inView;
    };
    // Both borders lie outside the view: 0.01 and 0.99 pass, while exactly 0 or exactly 1 on
    // either axis fails.
    for (const Row& row :
         {Row{{0.5f, 0.5f, 5.0f}, true}, Row{{0.01f, 0.99f, 5.0f}, true}, Row{{0.0f, 0.5f, 5.0f}, false},
          Row{{0.5f, 1.0f, 5.0f}, false}, Row{{-0.2f, 0.5f, 5.0f}, false}, Row{{0.5f, 1.3f, 5.0f}, false}}) {
        // Starting from viewport points and converting them to world space keeps the table
        // independent of the camera's field of view and aspect.
        const Engine::Vec3 world = camera.ViewportToWorldPoint(row.viewport);
        EXPECT_EQ(ARSelectionGuidanceManager::IsPointOnScreen(world), row.inView)
            << row.viewport.x << ", " << row.viewport.y;
    }
    // Behind the camera its viewport point is mirrored into the middle of the view.
    const Engine::Vec3 behind{0.0f, 0.0f, -5.0f};
    const Engine::Vec3 mirrored = camera.WorldToViewportPoint(behind);
    // These two checks secure the premise: x alone would pass as the centre of the view, so the
    // negative depth has to rule the point out.
    ASSERT_NEAR(mirrored.x, 0.5f, 1e-4f);
    ASSERT_LT(mirrored.z, 0.0f);
    EXPECT_FALSE(ARSelectionGuidanceManager::IsPointOnScreen(behind));
}

TEST_F(ARSelectionGuidance, RemapsARangeToZeroToOneClampedOrNot) {
    struct Row {
        float value;
        bool clamped;
        float expected;
    };
    // The range 0.55 to 1 is 0.45 wide, so 0.775 gives 0.225 / 0.45 = 0.5. Unclamped, 0.1 gives
    // -0.45 / 0.45 = -1 and 1.45 gives 0.9 / 0.45 = 2.
    for (const Row& row :
         {Row{0.55f, true, 0.0f}, Row{0.775f, true, 0.5f}, Row{1.0f, true, 1.0f}, Row{0.1f, true, 0.0f},
          Row{6.0f, true, 1.0f}, Row{0.1f, false, -1.0f}, Row{1.45f, false, 2.0f}}) {
        EXPECT_NEAR(ARSelectionGuidanceManager::RemapTo01Range(row.value, 0.55f, 1.0f, row.clamped),
                    row.expected, 1e-5f)
            << row.value << (row.clamped ? " clamped" : "");
    }
}

TEST_F(ARSelectionGuidance, WithoutItsTwoIndicatorsItSaysWhatIsMissingAndStaysOff) {
    TestSupport::LogCapture log;
    Engine::SceneObject* object = Engine::SceneObject::Create("ARSelectionGuidance");
    auto* guidance = object->AddComponent<ARSelectionGuidanceManager>();
    RunFrames(2);
    EXPECT_EQ(guidance->Arrow(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "\"SoftGuidanceArrow\" and \"TargeterCanvas\""));
}

} // namespace
