#include <gtest/gtest.h>

#include <cmath>

#include "WindowFixture.h"
#include "engine/ui/ImageGeometry.h"

using namespace Engine;

namespace {

float Area(const std::vector<ImageGeometry::Vertex>& triangles) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

class ImageGeometryTest : public WindowTests::WindowFixture {};

// Radial fills cover the fill amount of the rectangle from every origin, either way round, and
// stay inside it.
TEST_F(ImageGeometryTest, RadialFillsCoverTheirAmountOfTheRectangle) {
    SceneObject& root = MakeCanvas("Canvas").GetSceneObject();
    Image& image = MakeImage("Timer", root, {0, 0}, {80, 80}, Colour::White());
    image.SetType(Image::Type::Filled);
    for (auto method :
         {Image::FillMethod::Radial90, Image::FillMethod::Radial180, Image::FillMethod::Radial360}) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool clockwise : {true, false}) {
                for (float fill : {0.0f, 0.25f, 0.5f, 1.0f}) {
                    SCOPED_TRACE(testing::Message()
                                 << "method " << static_cast<int>(method) << " origin " << origin
                                 << " clockwise " << clockwise << " fill " << fill);
                    image.SetFillMethod(method);
                    image.SetFillOrigin(origin);
                    image.SetFillClockwise(clockwise);
                    image.SetFillAmount(fill);
                    auto triangles = ImageGeometry::Build(image);
                    // Only from the centre is a quarter turn a quarter of a square; from a corner or an edge,
                    // half a turn is half of it.
                    if (method == Image::FillMethod::Radial360 || fill != 0.25f) {
                        EXPECT_NEAR(Area(triangles), 6400.0f * fill, 6400.0f * 0.01f);
                    }
                    for (const auto& v : triangles) {
                        EXPECT_GE(v.position.x, -1e-3f);
                        EXPECT_LE(v.position.x, 80.0f + 1e-3f);
                        EXPECT_GE(v.position.y, -1e-3f);
                        EXPECT_LE(v.position.y, 80.0f + 1e-3f);
                    }
                }
            }
        }
    }
}

TEST_F(ImageGeometryTest, TheFillStartsAtItsOrigin) {
    SceneObject& root = MakeCanvas("Canvas").GetSceneObject();
    Image& image = MakeImage("Timer", root, {0, 0}, {80, 80}, Colour::White());
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(2); // top
    image.SetFillAmount(0.25f);
    image.SetFillClockwise(true);
    // Clockwise from the top, a quarter is the upper-right quadrant (the rectangle's pivot is its
    // lower-left).
    for (const auto& v : ImageGeometry::Build(image)) {
        EXPECT_GE(v.position.x, 40.0f - 1e-3f);
        EXPECT_GE(v.position.y, 40.0f - 1e-3f);
    }
    image.SetFillClockwise(false);
    for (const auto& v : ImageGeometry::Build(image)) {
        EXPECT_LE(v.position.x, 40.0f + 1e-3f);
    }
}

} // namespace
