/*
 * Checks the helpers that convert positions, rectangles and scales between the world, the screen
 * and canvases. The fixture builds one overlay canvas and one main camera by hand, and each test
 * hangs its own rectangles below that canvas. No test runs a frame, so the results depend on the
 * values set directly on the objects. Expected numbers follow from a canvas of 1080 x 1920 units
 * whose centre is the origin of anchored positions.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/CanvasExtensions.h"
#include "shared/extensions/GraphicExtensions.h"
#include "shared/extensions/RectTransformExtensions.h"
#include "shared/extensions/TransformExtension.h"
#include "support/LogCapture.h"

using namespace Engine;
using namespace Tarnwick::Extensions;

namespace {

// The default 1080 x 1920 screen with an overlay canvas covering it, and a main camera looking along
// +z at the origin from 10 units away, showing 10 units of height.
class CanvasHelpers : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        canvasObject = SceneObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        // Gives the canvas its screen size at once; the first test asserts that size, and the
        // other expectations are worked out from it.
        canvas->UpdatePlacement();
        SceneObject* cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag(Camera::MainCameraTag);
        Camera* camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographic(true);
        // The orthographic size is half the visible height, so 10 world units span 1920 canvas
        // units: 192 canvas units for each world unit.
        camera->SetOrthographicSize(5.0f);
        cameraObject->GetTransform().SetPosition({0, 0, -10});
    }
    RectTransform& Child(const char* name, Vec2 anchoredPosition, Vec2 size) {
        SceneObject* object = SceneObject::Create(name, canvasObject);
        RectTransform& rect = RectTransform::Ensure(*object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(anchoredPosition);
        return rect;
    }
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// Compares each component within 0.001, since the conversions go through float arithmetic; the
// text tells which of several calls failed.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Adds nothing to Graphic: the alpha check needs only the colour that the base class keeps.
class Tint : public Graphic {};

} // namespace

TEST_F(CanvasHelpers, WorldPositionsMapToCanvasPositionsFromTheCentre) {
    ASSERT_EQ(canvas->GetRectTransform().GetSizeDelta(), Vec2(1080, 1920));
    SceneObject* bird = SceneObject::Create("Bird");
    ExpectNear(
        TransformExtension::GetPositionOnCanvas(bird->GetTransform(), canvas->GetRectTransform(), true),
        {0, 0}, "the origin is the centre");
    // The height gives 2.5 * 192 = 480. At the same scale x would be -19200, far outside, so
    // clamping stops it at half the canvas width, -540.
    bird->GetTransform().SetPosition({-100, 2.5f, 0});
    ExpectNear(
        TransformExtension::GetPositionOnCanvas(bird->GetTransform(), canvas->GetRectTransform(), true),
        {-540, 480}, "behind the left edge, clamped");
    const Vec2 unclamped = CanvasExtensions::WorldPointToCanvasPoint(*canvas, {-100, 2.5f, 0});
    EXPECT_LT(unclamped.x, -540.0f);
    EXPECT_NEAR(unclamped.y, 480.0f, 1e-3f);

    // With all cameras disabled there is no main camera to project through. The helper then
    // answers (0, 0), the same value as a point in the centre, so only the logged error tells the
    // two apart.
    for (Camera* camera : Camera::GetAllCameras())
        camera->SetEnabled(false);
    TestSupport::LogCapture log;
    ExpectNear(CanvasExtensions::WorldPointToCanvasPoint(*canvas, {1, 1, 0}), {0, 0}, "no camera");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A canvas position needs a main camera"));
}

TEST_F(CanvasHelpers, RectanglesOnTheScreenAndBetweenCanvases) {
    RectTransform& full = Child("Full", {}, {});
    RectTransformExtensions::Resize(full, Rect(0, 0, 1080, 1920));
    EXPECT_EQ(full.GetAnchorMin(), Vec2(0, 0));
    EXPECT_EQ(full.GetAnchorMax(), Vec2(1, 1));
    // Resize expresses the rectangle as anchors, in fractions of the canvas: the lower corner is
    // 270/1080 and 480/1920, both 0.25, and the upper one (270 + 540)/1080 and (480 + 960)/1920,
    // both 0.75.
    RectTransformExtensions::Resize(full, {270, 480, 540, 960});
    EXPECT_EQ(full.GetAnchorMin(), Vec2(0.25f, 0.25f));
    EXPECT_EQ(full.GetAnchorMax(), Vec2(0.75f, 0.75f));

    RectTransform& badge = Child("Badge", {100, 50}, {40, 20});
    // The scale doubles the drawn size to 80 x 40 around the centre, which lies at (640, 1010) on
    // the screen. The corner is therefore half of the scaled size away, at (600, 990).
    badge.SetLocalScale({2, 2, 1});
    const Rect screenRect = RectTransformExtensions::ToScreenSpaceRect(badge);
    EXPECT_NEAR(screenRect.x, 540 + 100 - 40, 1e-3f);
    EXPECT_NEAR(screenRect.y, 960 + 50 - 20, 1e-3f);
    EXPECT_NEAR(screenRect.width, 80, 1e-3f);
    EXPECT_NEAR(screenRect.height, 40, 1e-3f);

    RectTransform& arrow = Child("Arrow", {-30, 10}, {10, 10});
    // The arrow's own position and size must not show in the answer, which is where it would have
    // to be placed to lie over the badge.
    ExpectNear(RectTransformExtensions::TransformAnchoredPositionOnSameCanvas(arrow, badge), {100, 50},
               "over the badge");

    SceneObject* targetObject = SceneObject::Create("Target");
    RectTransform& target = RectTransform::Ensure(*targetObject);
    // The target is twice as large in both directions, so the badge's (100, 50) becomes (200,
    // 100).
    target.SetSizeDelta(canvas->GetRectTransform().GetSizeDelta() * 2.0f);
    ExpectNear(RectTransformExtensions::GetPositionOnOtherCanvas(badge, canvas->GetRectTransform(), target),
               {200, 100}, "scaled by the canvas sizes");

    Canvas* world = targetObject->AddComponent<Canvas>();
    world->SetRenderMode(Canvas::RenderMode::WorldSpace);
    const Vec3 position = badge.GetPosition();
    const Vec3 same = RectTransformExtensions::TransformPositionToOtherCanvas(badge, *canvas, *canvas);
    EXPECT_EQ(same, position);
    // The source canvas is the one passed in, although the badge sits below the other. Depth is
    // dropped: z comes out as 0.
    const Vec3 toOverlay = RectTransformExtensions::TransformPositionToOtherCanvas(badge, *world, *canvas);
    EXPECT_EQ(toOverlay, Vec3(position.x, position.y, 0)) << "no camera: screen points are world x and y";
}

TEST_F(CanvasHelpers, ScaleBelowTheCanvasAndAlpha) {
    canvasObject->GetTransform().SetLocalScale({3, 3, 3});
    RectTransform& panel = Child("Panel", {}, {10, 10});
    panel.SetLocalScale({2, 1, 1});
    SceneObject* icon = SceneObject::Create("Icon", &panel.GetSceneObject());
    icon->GetTransform().SetLocalScale({0.5f, 4, 1});
    // Only the scales below the canvas are multiplied: (2 * 0.5, 1 * 4, 1 * 1). Including the
    // canvas's own scale of 3 would give (3, 12, 3).
    EXPECT_EQ(RectTransformExtensions::CanvaslessLossyScale(icon->GetTransform()), Vec3(1, 4, 1));

    Tint* tint = icon->AddComponent<Tint>();
    tint->SetColour({0.2f, 0.4f, 0.6f, 1.0f});
    GraphicExtensions::SetAlpha(*tint, 0.5f);
    EXPECT_EQ(tint->GetColour(), Colour(0.2f, 0.4f, 0.6f, 0.5f));
}
