/*
 * Checks image meshes by measurement and then by drawing. The table test builds the triangles for
 * one image set-up, adds up their areas and compares total and bounding box with values worked out
 * by hand, so it does not depend on how the shape is split into triangles. The picture test lays
 * out overlay canvases on a small screen, turns them into a draw list, rasterises it into a
 * texture and reads single pixels to confirm canvas order, masking and shadows.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SoftwareRasteriser.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiFixture.h"

using namespace Engine;

namespace {

// The texture is 30 x 30, so a border of 10 cuts it into nine equal tiles.
std::shared_ptr<const Sprite> BorderedSprite(float border) {
    Sprite::Settings settings;
    settings.border = {border, border, border, border};
    return Sprite::Create(std::make_shared<const Texture>(30, 30), settings);
}

struct GeometryCase {
    std::string name;
    Image::Type type;
    Image::FillMethod method;
    // Its meaning depends on the method. In these cases 0 is left for Horizontal and bottom for
    // Radial360, while 1 is right for Horizontal and top for Vertical.
    int origin;
    float amount;
    bool clockwise;
    float border; // < 0: no sprite
    bool fillCenter;
    Vec2 size;
    float expectedArea;
    // Left, bottom, width and height, counted from the image's centre: a full 100 x 50 image is
    // {-50, -25, 100, 50}. Not looked at when the expected area is 0.
    Rect expectedBounds;
};

// Has to share the namespace of GeometryCase for GoogleTest to find it and print the name on
// failure.
void PrintTo(const GeometryCase& c, std::ostream* out) {
    *out << c.name;
}

class ImageGeometryCases : public UiTests::UiFixture, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(ImageGeometryCases, CoverTheExpectedPart) {
    const GeometryCase& c = GetParam();
    Canvas& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Image", canvas.GetSceneObject(), c.size);
    // A border of 0 would still assign a sprite; a negative one leaves the image a plain
    // rectangle.
    if (c.border >= 0) image.SetSprite(BorderedSprite(c.border));
    image.SetType(c.type);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    image.SetFillClockwise(c.clockwise);
    image.SetFillCenter(c.fillCenter);

    auto vertices = ImageGeometry::Build(image);
    // Stops the test here on a broken triangle list, because the loop below reads three vertices
    // at a time and would run past the end.
    ASSERT_EQ(vertices.size() % 3, 0u);
    float area = 0;
    // Starting inside out makes the first vertex replace both corners.
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
        Vec2 a = vertices[i].position, b = vertices[i + 1].position, d = vertices[i + 2].position;
        // Half the cross product of two edges is the triangle's area. The absolute value makes
        // winding irrelevant, and overlapping triangles count twice, so an overlap shows up as too
        // large a total.
        area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        for (std::size_t k = 0; k < 3; ++k) {
            Vec2 p = vertices[i + k].position;
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
    }
    EXPECT_NEAR(area, c.expectedArea, 0.05f);
    // An empty fill has no vertices, so the corners would still hold their starting values.
    if (c.expectedArea > 0) {
        EXPECT_NEAR(min.x, c.expectedBounds.xMin(), 1e-3);
        EXPECT_NEAR(min.y, c.expectedBounds.yMin(), 1e-3);
        EXPECT_NEAR(max.x, c.expectedBounds.xMax(), 1e-3);
        EXPECT_NEAR(max.y, c.expectedBounds.yMax(), 1e-3);
    }
}

using T = Image::Type;
using F = Image::FillMethod;

// Pies sweep by true angle, not by share of area: an eighth is 45 degrees, the triangle (0, 0),
// (0, -25), (-25, -25) with area 25 x 25 / 2 = 312.5, where an eighth of 5000 would be 625. The
// corner pie at half is likewise a 45-degree triangle, 50 x 50 / 2 = 1250. Leaving out the sliced
// centre removes 80 x 30 = 2400 from 5000, so 2600 remain. On a 10 x 10 image two borders of 10 do
// not fit, so each shrinks to 5, the centre vanishes and the frame alone covers 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageGeometryCases,
    ::testing::Values(
        GeometryCase{
            "Simple", T::Simple, F::Horizontal, 0, 1, true, -1, true, {100, 50}, 5000, {-50, -25, 100, 50}},
        GeometryCase{"BarFromTheLeft",
                     T::Filled,
                     F::Horizontal,
                     0,
                     0.25f,
                     true,
                     -1,
                     true,
                     {100, 50},
                     1250,
                     {-50, -25, 25, 50}},
        GeometryCase{"BarFromTheRight",
                     T::Filled,
                     F::Horizontal,
                     1,
                     0.25f,
                     true,
                     -1,
                     true,
                     {100, 50},
                     1250,
                     {25, -25, 25, 50}},
        GeometryCase{"BarFromTheTop",
                     T::Filled,
                     F::Vertical,
                     1,
                     0.5f,
                     true,
                     -1,
                     true,
                     {100, 50},
                     2500,
                     {-50, 0, 100, 25}},
        GeometryCase{"EmptyFill", T::Filled, F::Radial360, 0, 0, true, -1, true, {100, 50}, 0, {}},
        GeometryCase{"QuarterPieClockwiseFromBottom",
                     T::Filled,
                     F::Radial360,
                     0,
                     0.25f,
                     true,
                     -1,
                     true,
                     {100, 50},
                     1250,
                     {-50, -25, 50, 25}},
        GeometryCase{"HalfPieAnticlockwiseFromBottom",
                     T::Filled,
                     F::Radial360,
                     0,
                     0.5f,
                     false,
                     -1,
                     true,
                     {100, 50},
                     2500,
                     {0, -25, 50, 50}},
        GeometryCase{"EighthPieIsATriangle",
                     T::Filled,
                     F::Radial360,
                     0,
                     0.125f,
                     true,
                     -1,
                     true,
                     {100, 50},
                     312.5f,
                     {-25, -25, 25, 25}},
        GeometryCase{"FullPieCoversTheRectangle",
                     T::Filled,
                     F::Radial360,
                     2,
                     1,
                     true,
                     -1,
                     true,
                     {100, 50},
                     5000,
                     {-50, -25, 100, 50}},
        GeometryCase{"CornerPieHalfway",
                     T::Filled,
                     F::Radial90,
                     0,
                     0.5f,
                     true,
                     -1,
                     true,
                     {100, 50},
                     1250,
                     {-50, -25, 50, 50}},
        GeometryCase{"EdgePieHalfway",
                     T::Filled,
                     F::Radial180,
                     0,
                     0.5f,
                     true,
                     -1,
                     true,
                     {100, 50},
                     2500,
                     {-50, -25, 50, 50}},
        GeometryCase{"NineSlices",
                     T::Sliced,
                     F::Horizontal,
                     0,
                     1,
                     true,
                     10,
                     true,
                     {100, 50},
                     5000,
                     {-50, -25, 100, 50}},
        GeometryCase{"SlicedWithoutCentre",
                     T::Sliced,
                     F::Horizontal,
                     0,
                     1,
                     true,
                     10,
                     false,
                     {100, 50},
                     2600,
                     {-50, -25, 100, 50}},
        GeometryCase{"BordersShrinkToMeet",
                     T::Sliced,
                     F::Horizontal,
                     0,
                     1,
                     true,
                     10,
                     false,
                     {10, 10},
                     100,
                     {-5, -5, 10, 10}}),
    [](const auto& param) { return param.param.name; });

// Rasterises the overlay canvases of a 40 x 40 screen.
class CanvasPicture : public UiTests::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Follows the base set-up so that this size is the one in force when a test makes its
        // canvases.
        Screen::SetSize(40, 40);
    }
    Texture Draw() {
        // Layout has to be current before the canvases are added to the list, as no frame runs in
        // these tests.
        Canvas::UpdateAll();
        DrawList list;
        // Must match the texture below and the screen size, so that one canvas unit is one pixel.
        list.width = list.height = 40;
        list.clearMode = CameraClearMode::SolidColour;
        list.clearColour = Colour::Black();
        CanvasDrawList::AppendOverlays(list);
        Texture picture(40, 40);
        SoftwareRasteriser().Draw(list, picture);
        return picture;
    }
};

TEST_F(CanvasPicture, ImagesAreDrawnInOrderCutToTheirMaskWithShadowsBehind) {
    // The top canvas is made first on purpose: if creation order decided, the blue corner would
    // cover the green square.
    Canvas& top = MakeCanvas("Top", 1);
    Image& over = MakeImage("Over", top.GetSceneObject(), {4, 4}, {-16, -16}); // pixels 2..6
    over.SetColour(Colour::Green());
    Canvas& bottom = MakeCanvas("Bottom", 0);
    Image& frame = MakeImage("Frame", bottom.GetSceneObject(), {20, 20}); // pixels 10..30
    // The frame's own graphic is hidden but still sets the cut, so what shows inside 10..30 comes
    // from the child.
    frame.GetSceneObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
    // Centred at 20 + 10 = 30 and 40 wide, it would reach from 10 to the screen's right edge
    // without the mask.
    Image& inside = MakeImage("Inside", frame.GetSceneObject(), {40, 40}, {10, 0}); // cut to 10..30
    inside.SetColour(Colour::Red());
    Image& corner = MakeImage("Corner", bottom.GetSceneObject(), {8, 8}, {-16, -16}); // under "Over"
    corner.SetColour(Colour::Blue());
    auto* shadow = corner.GetSceneObject().AddComponent<Shadow>();
    shadow->SetEffectColour(Colour::White());
    // The corner covers 0..8, so a shift of 10 puts its shadow at 10..18, clear of the image that
    // casts it.
    shadow->SetEffectDistance({10, 0});

    Texture picture = Draw();

    EXPECT_EQ(picture.GetPixel(20, 20), Colour::Red());
    EXPECT_EQ(picture.GetPixel(9, 20), Colour::Black());  // left of the mask
    EXPECT_EQ(picture.GetPixel(31, 20), Colour::Black()); // the child reaches here, the mask cuts it
    EXPECT_EQ(picture.GetPixel(4, 4), Colour::Green());   // the higher canvas on top
    // Inside the corner's 0..8 but outside the green 2..6, so the lower canvas shows here. Rows
    // count from the bottom, as on the canvas.
    EXPECT_EQ(picture.GetPixel(1, 1), Colour::Blue());
    EXPECT_EQ(picture.GetPixel(12, 1), Colour::White()); // the shadow, 10 to the right
}

} // namespace
