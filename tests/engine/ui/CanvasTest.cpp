/*
 * Tests how a canvas takes its size, scale, sorting order and opacity from the screen, its camera
 * and the canvases and groups above it. The parameterised test sets a screen size and a scaler and
 * checks the scale factor and the rect that follow from them; the others build small canvas trees
 * with the fixture's helpers, change settings and read the result back.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;

namespace {

struct ScalerCase {
    std::string name;
    CanvasScaler::ScaleMode mode;
    Vec2 reference;
    // 0 follows the width, 1 the height, and values between blend the two ratios.
    float match;
    Vec2 screen;
    float expected;
};

// GoogleTest finds this by argument lookup and prints the case's name on failure instead of its
// raw bytes.
void PrintTo(const ScalerCase& c, std::ostream* out) {
    *out << c.name;
}

class ScalerResults : public UiTests::UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerResults, ScaleTheRootCanvasToTheScreen) {
    const ScalerCase& c = GetParam();
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    auto* object = SceneObject::Create("Canvas");
    auto* scaler = object->AddComponent<CanvasScaler>();
    scaler->SetScaleMode(c.mode);
    // Set in every case, but only ConstantPixelSize uses it; the screen-size cases expect factors
    // that ignore it.
    scaler->SetScaleFactor(2);
    scaler->SetReferenceResolution(c.reference);
    scaler->SetMatchWidthOrHeight(c.match);
    auto* canvas = object->AddComponent<Canvas>();

    EXPECT_NEAR(canvas->GetScaleFactor(), c.expected, 1e-4);
    RectTransform& rect = canvas->GetRectTransform();
    // For WiderMatchingWidth, 1440 / (4/3) = 1080 and 1920 / (4/3) = 1440 units.
    EXPECT_NEAR(rect.GetSize().x, c.screen.x / c.expected, 1e-2); // canvas units cover the screen
    EXPECT_NEAR(rect.GetSize().y, c.screen.y / c.expected, 1e-2);
    EXPECT_EQ(rect.GetPosition(), (Vec3{c.screen.x / 2, c.screen.y / 2, 0}));
}

using Mode = CanvasScaler::ScaleMode;

// With a reference of 1080 by 1920 and a screen of 1440 by 1920 the ratios are 4/3 and 1. Halfway
// between them is the geometric mean, sqrt(4/3) or about 1.155, not the arithmetic 1.167.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScalerResults,
    ::testing::Values(
        ScalerCase{"ReferenceScreen", Mode::ScaleWithScreenSize, {1080, 1920}, 0, {1080, 1920}, 1},
        ScalerCase{"DoubleScreen", Mode::ScaleWithScreenSize, {1080, 1920}, 0, {2160, 3840}, 2},
        ScalerCase{
            "WiderMatchingWidth", Mode::ScaleWithScreenSize, {1080, 1920}, 0, {1440, 1920}, 4.0f / 3.0f},
        ScalerCase{"WiderMatchingHeight", Mode::ScaleWithScreenSize, {1080, 1920}, 1, {1440, 1920}, 1},
        ScalerCase{"WiderHalfway",
                   Mode::ScaleWithScreenSize,
                   {1080, 1920},
                   0.5f,
                   {1440, 1920},
                   std::sqrt(4.0f / 3.0f)},
        ScalerCase{"ConstantPixelSize", Mode::ConstantPixelSize, {1080, 1920}, 0, {1000, 800}, 2}),
    [](const auto& param) { return param.param.name; });

using CanvasTest = UiTests::UiFixture;

TEST_F(CanvasTest, FollowsTheScreenWhenItChangesSize) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& stretched = MakeRect("FullScreen", canvas.GetSceneObject(), {0, 0});
    stretched.SetAnchors({0, 0}, {1, 1});

    Screen::SetSize(1920, 1080);
    RunFrames(1);

    EXPECT_EQ(canvas.GetRectTransform().GetSize(), (Vec2{1920, 1080}));
    EXPECT_EQ(stretched.GetWorldCorners()[2], (Vec3{1920, 1080, 0}));
    EXPECT_EQ(canvas.GetPixelRect(), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(Screen::GetSafeArea(), (Rect{0, 0, 1920, 1080})); // unset: the whole screen
    EXPECT_THROW(Screen::SetSize(0, 10), std::invalid_argument);
}

TEST_F(CanvasTest, CameraCanvasFillsThePerspectiveViewAtItsPlaneDistance) {
    auto* cameraObject = SceneObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->GetTransform().SetPosition({3, 2, -20});
    cameraObject->GetTransform().SetEulerAngles({0, 30, 0});
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(camera);
    canvas.SetPlaneDistance(12);

    auto corners = canvas.GetRectTransform().GetWorldCorners();
    // Corner 0 is the lower left and 2 the upper right. Seen through the moved and turned camera
    // they must hit the corners of the screen, with the plane distance 12 as depth.
    Vec3 lowerLeft = camera->WorldToScreenPoint(corners[0]);
    Vec3 upperRight = camera->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(lowerLeft.x, 0, 0.05);
    EXPECT_NEAR(lowerLeft.y, 0, 0.05);
    EXPECT_NEAR(lowerLeft.z, 12, 1e-3);
    EXPECT_NEAR(upperRight.x, kWidth, 0.05);
    EXPECT_NEAR(upperRight.y, kHeight, 0.05);
    EXPECT_EQ(canvas.GetRectTransform().GetSize(), (Vec2{kWidth, kHeight}));
}

TEST_F(CanvasTest, NestedCanvasSortsWithItsRootUnlessItOverrides) {
    Canvas& root = MakeCanvas("Root", 3);
    auto* nested =
        MakeRect("Nested", root.GetSceneObject(), {10, 10}).GetSceneObject().AddComponent<Canvas>();
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(&nested->GetRootCanvas(), &root);
    EXPECT_EQ(nested->GetSortingOrder(), 3);
    // Until this is set the nested canvas reports its root's order, 3, and not its own.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(9);
    EXPECT_EQ(nested->GetSortingOrder(), 9);
}

TEST_F(CanvasTest, GroupAlphasMultiplyUpToAGroupThatIgnoresItsParents) {
    Canvas& canvas = MakeCanvas("Canvas");
    SceneObject& outer = MakeRect("Outer", canvas.GetSceneObject(), {10, 10}).GetSceneObject();
    outer.AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    SceneObject& inner = MakeRect("Inner", outer, {10, 10}).GetSceneObject();
    auto* innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    Image& image = MakeImage("Image", inner, {10, 10});
    image.SetColour({1, 1, 1, 0.8f});
    image.SetRendererAlpha(0.5f);

    // The colour's alpha, the renderer's and both groups' multiply: 0.8 * 0.5 * 0.5 * 0.5 = 0.1.
    // Ignoring parents then drops the outer group and gives 0.2.
    EXPECT_FLOAT_EQ(image.GetDrawColour().a, 0.8f * 0.5f * 0.25f);
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(image.GetDrawColour().a, 0.8f * 0.5f * 0.5f);
    // A disabled group loses both its alpha and its power to cut off the parents, so the result is
    // 0.2 again, now from the outer group.
    innerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(image.GetDrawColour().a, 0.8f * 0.5f * 0.5f); // only the outer group now
}

} // namespace
