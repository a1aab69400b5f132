/*
 * Paints small built-in icons from signed distance functions. LayersOf maps an id to coloured
 * shapes listed from back to front; Draw samples them at each pixel centre, turns distance into
 * soft coverage, blends the layers and wraps the texture in a sprite. Shapes are closures that
 * hold their parameters by value, so they outlive the calls that made them.
 */
#include "engine/render/PlaceholderGlyphs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// The signed distance from a point of the unit square (origin lower-left) to a shape's edge: negative
// inside.
using Shape = std::function<float(Vec2)>;

struct Layer {
    Shape shape;
    Colour colour;
};

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Shape Disc(Vec2 centre, float radius) {
    return [=](Vec2 p) { return Length(p - centre) - radius; };
}

// The band straddles the radius: radius 0.29 and width 0.05 fill from 0.265 to 0.315.
Shape Ring(Vec2 centre, float radius, float width) {
    return [=](Vec2 p) { return std::fabs(Length(p - centre) - radius) - width * 0.5f; };
}

// A stroke of the given width from a to b with round ends.
Shape Stroke(Vec2 a, Vec2 b, float width) {
    // Clamping t to the segment measures points beyond an end from that end, which rounds it. The
    // two ends must differ, or the division is by zero.
    return [=](Vec2 p) {
        Vec2 ab = b - a, ap = p - a;
        float t = std::clamp(Vec2::Dot(ap, ab) / Vec2::Dot(ab, ab), 0.0f, 1.0f);
        return Length(ap - ab * t) - width * 0.5f;
    };
}

// Measures from a box shrunk by `corner`, then takes `corner` off again to round it. For a box
// from 0 to 1 with corner 0.1, the point (1, 0.5) gives q (0.1, -0.4) and distance 0, and the
// centre gives -0.5.
Shape RoundedBox(Vec2 lowerLeft, Vec2 upperRight, float corner) {
    return [=](Vec2 p) {
        Vec2 centre = (lowerLeft + upperRight) * 0.5f, half = (upperRight - lowerLeft) * 0.5f;
        Vec2 q{std::fabs(p.x - centre.x) - half.x + corner, std::fabs(p.y - centre.y) - half.y + corner};
        Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    };
}

// An ellipse turned by `degrees`; the distance is close to true near the edge, which is all soft
// edges need.
Shape Ellipse(Vec2 centre, Vec2 radii, float degrees) {
    const float turn = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(turn), s = std::sin(turn);
    return [=](Vec2 p) {
        Vec2 d = p - centre;
        // Turns the point back by the angle and divides by the radii, so the ellipse becomes a
        // unit circle.
        Vec2 local{(d.x * c + d.y * s) / radii.x, (-d.x * s + d.y * c) / radii.y};
        return (Length(local) - 1.0f) * std::min(radii.x, radii.y);
    };
}

// The part of `shape` outside the quarter below and left of `corner`.
Shape WithoutLowerLeft(Shape shape, Vec2 corner) {
    return [=](Vec2 p) {
        float cut = std::min(corner.x - p.x, corner.y - p.y); // inside the quarter where positive
        // The larger of two distances is the overlap of two shapes; a positive cut puts the point
        // outside.
        return std::max(shape(p), cut);
    };
}

std::vector<Layer> LayersOf(std::string_view id) {
    const Colour darkGold{0.62f, 0.45f, 0.05f}, gold{0.98f, 0.79f, 0.2f}, paleGold{1.0f, 0.9f, 0.5f};
    if (id == "coin")
        return {{Disc({0.5f, 0.5f}, 0.47f), darkGold},
                {Disc({0.5f, 0.5f}, 0.4f), gold},
                {Ring({0.5f, 0.5f}, 0.29f, 0.05f), darkGold},
                {Stroke({0.42f, 0.62f}, {0.58f, 0.62f}, 0.07f), paleGold}};
    if (id == "feather") {
        const Colour vane{0.35f, 0.65f, 0.95f}, edge{0.15f, 0.35f, 0.7f};
        // The larger, darker ellipse goes first and shows as a rim about 0.04 wide around the
        // second.
        return {{Ellipse({0.56f, 0.56f}, {0.43f, 0.2f}, 45.0f), edge},
                {Ellipse({0.56f, 0.56f}, {0.39f, 0.16f}, 45.0f), vane},
                {Stroke({0.08f, 0.08f}, {0.86f, 0.86f}, 0.05f), Colour::White()}};
    }
    if (id == "lock") {
        const Colour steel{0.6f, 0.63f, 0.67f}, keyhole{0.25f, 0.18f, 0.05f};
        // The body is painted after the ring and legs, hiding the ring's lower part so that only
        // the arch stays visible.
        return {{Ring({0.5f, 0.6f}, 0.2f, 0.09f), steel},
                {Stroke({0.3f, 0.6f}, {0.3f, 0.45f}, 0.09f), steel},
                {Stroke({0.7f, 0.6f}, {0.7f, 0.45f}, 0.09f), steel},
                {RoundedBox({0.16f, 0.06f}, {0.84f, 0.55f}, 0.07f), gold},
                {Disc({0.5f, 0.34f}, 0.07f), keyhole},
                {Stroke({0.5f, 0.3f}, {0.5f, 0.17f}, 0.05f), keyhole}};
    }
    // The cut ring ends at its lowest point, 0.62 - 0.15 = 0.47, where the stem starts.
    if (id == "unknown")
        return {{Disc({0.5f, 0.5f}, 0.47f), Colour{0.45f, 0.47f, 0.5f}},
                {WithoutLowerLeft(Ring({0.5f, 0.62f}, 0.15f, 0.09f), {0.5f, 0.62f}), Colour::White()},
                {Stroke({0.5f, 0.47f}, {0.5f, 0.38f}, 0.09f), Colour::White()},
                {Disc({0.5f, 0.2f}, 0.055f), Colour::White()}};
    return {};
}

} // namespace

std::shared_ptr<const Sprite> PlaceholderGlyphs::Draw(std::string_view id) {
    std::vector<Layer> layers = LayersOf(id);
    // An id without layers yields null, so callers must check the result.
    if (layers.empty()) return nullptr;
    auto texture = std::make_shared<Texture>(kPixels, kPixels);
    texture->SetName("glyph " + std::string(id));
    constexpr float kPixel = 1.0f / kPixels;
    for (int y = 0; y < kPixels; ++y) {
        for (int x = 0; x < kPixels; ++x) {
            Vec2 p{(static_cast<float>(x) + 0.5f) * kPixel, (static_cast<float>(y) + 0.5f) * kPixel};
            Colour out = Colour::Clear();
            for (const Layer& layer : layers) { // each over the ones before, by its pixel coverage
                // Distance in pixels becomes coverage: 0.5 on the edge, 1 from half a pixel
                // inside, 0 from half a pixel outside.
                float cover = std::clamp(0.5f - layer.shape(p) / kPixel, 0.0f, 1.0f);
                float a = layer.colour.a * cover;
                // Colours are stored without alpha multiplied in, hence the division in mix. White
                // at 0.5 over black at 0.5 gives alpha 0.75 and a grey of 0.5 / 0.75, about 0.67.
                float total = a + out.a * (1.0f - a);
                // Nothing painted here yet; going on would divide by zero.
                if (total <= 0.0f) continue;
                auto mix = [&](float top, float below) {
                    return (top * a + below * out.a * (1.0f - a)) / total;
                };
                out = {mix(layer.colour.r, out.r), mix(layer.colour.g, out.g), mix(layer.colour.b, out.b),
                       total};
            }
            texture->SetPixel(x, y, out);
        }
    }
    texture->Apply();
    Sprite::Settings settings;
    settings.name = std::string(id);
    // Equal to the texture's width, so the glyph is one unit wide whatever its resolution.
    settings.pixelsPerUnit = kPixels;
    return Sprite::Create(std::move(texture), std::move(settings));
}

} // namespace Engine
