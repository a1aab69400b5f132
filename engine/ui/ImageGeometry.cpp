/*
 * Turns an image into a list of textured triangles, three vertices each with no index buffer.
 * Build takes the rectangle and the active sprite's UV area, then picks a routine by image type;
 * sliced, tiled and simple images are made of quads, while radial fills go through Pie, which fans
 * triangles around a centre. Positions and UVs are always cut together, so a partial fill reveals
 * part of the sprite instead of squeezing it. Without a sprite, sliced, tiled and simple images
 * become one plain quad.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

using Vertex = ImageGeometry::Vertex;
constexpr float kPi = 3.14159265358979f;
constexpr float kReferencePixelsPerUnit = 100.0f; // as Image's native size

// Maps a point of the rectangle to the same relative place in the UV area. A flat rectangle has no
// relative place on that axis, so it uses the area's lower edge instead of dividing by zero.
Vec2 UvAt(const Rect& rect, const Rect& uv, Vec2 point) {
    float u = rect.width != 0.0f ? (point.x - rect.x) / rect.width : 0.0f;
    float v = rect.height != 0.0f ? (point.y - rect.y) / rect.height : 0.0f;
    return {uv.x + u * uv.width, uv.y + v * uv.height};
}

void Quad(std::vector<Vertex>& out, Rect at, Rect uv) {
    Vertex a{{at.xMin(), at.yMin()}, {uv.xMin(), uv.yMin()}},
        b{{at.xMin(), at.yMax()}, {uv.xMin(), uv.yMax()}};
    Vertex c{{at.xMax(), at.yMax()}, {uv.xMax(), uv.yMax()}},
        d{{at.xMax(), at.yMin()}, {uv.xMax(), uv.yMin()}};
    // Two triangles share the diagonal from a to c, and both turn the same way.
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Cuts both the rectangle and the UV area by three columns and three rows. Corners keep their
// size, edges stretch along one axis and the middle along both.
void Sliced(std::vector<Vertex>& out, Rect rect, Rect uv, const Sprite& sprite, bool fillCenter) {
    const SpriteBorder& border = sprite.GetBorder();
    // Borders are stored in sprite pixels: 20 pixels at 200 pixels per unit become 10 canvas
    // units.
    float toUnits = kReferencePixelsPerUnit / sprite.GetPixelsPerUnit();
    float left = border.left * toUnits, right = border.right * toUnits;
    float bottom = border.bottom * toUnits, top = border.top * toUnits;
    // Borders wider than the rectangle shrink together so that they still meet.
    if (left + right > rect.width && left + right > 0.0f) {
        // For example, two borders of 20 in a width of 30 give 0.75, so each becomes 15 and the
        // middle column vanishes.
        float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    Rect pixels = sprite.GetRect();
    float uPerPixel = pixels.width > 0.0f ? uv.width / pixels.width : 0.0f;
    float vPerPixel = pixels.height > 0.0f ? uv.height / pixels.height : 0.0f;
    std::array<float, 4> xs{rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    std::array<float, 4> ys{rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    // The UV cuts use the unshrunk borders, so a border that had to shrink still shows all of its
    // art, only smaller.
    std::array<float, 4> us{uv.xMin(), uv.xMin() + border.left * uPerPixel,
                            uv.xMax() - border.right * uPerPixel, uv.xMax()};
    std::array<float, 4> vs{uv.yMin(), uv.yMin() + border.bottom * vPerPixel,
                            uv.yMax() - border.top * vPerPixel, uv.yMax()};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            Rect at = Rect::MinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            // A border of zero leaves an empty strip; a sprite with no border at all ends up as
            // the middle quad alone.
            if (at.width <= 0.0f || at.height <= 0.0f) continue;
            Quad(out, at, Rect::MinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]}));
        }
    }
}

// Where the ray from `centre` at `angle` leaves the rectangle.
Vec2 BoundaryPoint(const Rect& rect, Vec2 centre, float angle) {
    Vec2 direction{std::cos(angle), std::sin(angle)};
    // Takes the nearest edge along the ray. The thresholds matter when the centre lies on an edge:
    // the cosine of a quarter turn comes out slightly off zero, and dividing by it would report
    // that edge at distance 0 and collapse the slice onto the centre.
    float best = std::numeric_limits<float>::max();
    if (direction.x > 1e-6f) best = std::min(best, (rect.xMax() - centre.x) / direction.x);
    if (direction.x < -1e-6f) best = std::min(best, (rect.xMin() - centre.x) / direction.x);
    if (direction.y > 1e-6f) best = std::min(best, (rect.yMax() - centre.y) / direction.y);
    if (direction.y < -1e-6f) best = std::min(best, (rect.yMin() - centre.y) / direction.y);
    if (best == std::numeric_limits<float>::max()) best = 0.0f;
    return centre + direction * best;
}

// A pie from `centre`, starting at `start` radians and sweeping `sweep` (negative: clockwise), cut to
// the rectangle: a fan through the boundary points at both ends and the corners between them.
void Pie(std::vector<Vertex>& out, const Rect& rect, const Rect& uv, Vec2 centre, float start, float sweep) {
    if (std::fabs(sweep) < 1e-6f) return;
    std::vector<float> angles{start};
    std::array<Vec2, 4> corners{rect.Min(), Vec2{rect.xMin(), rect.yMax()}, rect.Max(),
                                Vec2{rect.xMax(), rect.yMin()}};
    for (Vec2 corner : corners) {
        Vec2 d = corner - centre;
        // The corner that is itself the centre, as in a quarter fill, has no direction.
        if (d.SqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x);
        // The corner's angle measured from the start along the sweep, in 0..2 pi.
        float along = sweep > 0.0f ? a - start : start - a;
        // The first remainder may be negative, so a full turn is added and the remainder taken
        // again: anticlockwise from pi / 2, a corner at -3 pi / 4 gives -5 pi / 4 and ends as 3 pi
        // / 4.
        along = std::fmod(std::fmod(along, 2 * kPi) + 2 * kPi, 2 * kPi);
        // Corners at either end are left out, because the end points already land there and would
        // add empty triangles.
        if (along > 1e-5f && along < std::fabs(sweep) - 1e-5f)
            angles.push_back(sweep > 0.0f ? start + along : start - along);
    }
    angles.push_back(start + sweep);
    // Corners were visited in a fixed order, so they are put in sweep order here; the start and
    // end angles stay in place.
    std::sort(angles.begin() + 1, angles.end() - 1,
              [sweep](float a, float b) { return sweep > 0.0f ? a < b : a > b; });
    // Without the corner angles a triangle would cut straight across the corner. Half a square
    // filled clockwise from the bottom passes the lower-left and upper-left corners, so it has
    // four angles and three triangles.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 p = BoundaryPoint(rect, centre, angles[i]);
        Vec2 q = BoundaryPoint(rect, centre, angles[i + 1]);
        out.push_back({centre, UvAt(rect, uv, centre)});
        out.push_back({p, UvAt(rect, uv, p)});
        out.push_back({q, UvAt(rect, uv, q)});
    }
}

void Filled(std::vector<Vertex>& out, Rect rect, Rect uv, const Image& image) {
    float amount = image.GetFillAmount();
    if (amount <= 0.0f) return;
    int origin = image.GetFillOrigin();
    float turn = image.GetFillClockwise() ? -1.0f : 1.0f; // angles grow anticlockwise
    switch (image.GetFillMethod()) {
    case Image::FillMethod::Horizontal: {
        // Only origin 1 fills from the far side; other values act as 0. With a width of 200, an
        // amount of 0.25 and origin 1, the last 50 units are drawn with the last quarter of the UV
        // width.
        float w = rect.width * amount;
        Rect at = origin == 1 ? Rect{rect.xMax() - w, rect.y, w, rect.height}
                              : Rect{rect.x, rect.y, w, rect.height};
        Quad(out, at, Rect::MinMax(UvAt(rect, uv, at.Min()), UvAt(rect, uv, at.Max())));
        return;
    }
    case Image::FillMethod::Vertical: {
        float h = rect.height * amount;
        Rect at =
            origin == 1 ? Rect{rect.x, rect.yMax() - h, rect.width, h} : Rect{rect.x, rect.y, rect.width, h};
        Quad(out, at, Rect::MinMax(UvAt(rect, uv, at.Min()), UvAt(rect, uv, at.Max())));
        return;
    }
    case Image::FillMethod::Radial90: {
        // Origins: lower-left, upper-left, upper-right, lower-right; clockwise starts along the edge
        // that the clockwise turn leaves.
        std::array<Vec2, 4> centres{rect.Min(), Vec2{rect.xMin(), rect.yMax()}, rect.Max(),
                                    Vec2{rect.xMax(), rect.yMin()}};
        std::array<float, 4> clockwiseStart{kPi / 2, 0, -kPi / 2, kPi};
        // The origin is a valid index because Image clamps it to 0..3.
        float start = clockwiseStart[static_cast<std::size_t>(origin)];
        // Both directions cover the same quarter from opposite ends: at the lower left, clockwise
        // runs from pi / 2 down to 0 and anticlockwise from 0 up to pi / 2.
        if (turn > 0.0f) start -= kPi / 2;
        Pie(out, rect, uv, centres[static_cast<std::size_t>(origin)], start, turn * amount * kPi / 2);
        return;
    }
    case Image::FillMethod::Radial180: {
        // Origins: bottom, left, top, right edge centres.
        std::array<Vec2, 4> centres{Vec2{rect.Center().x, rect.yMin()}, Vec2{rect.xMin(), rect.Center().y},
                                    Vec2{rect.Center().x, rect.yMax()}, Vec2{rect.xMax(), rect.Center().y}};
        std::array<float, 4> clockwiseStart{kPi, kPi / 2, 0, -kPi / 2};
        float start = clockwiseStart[static_cast<std::size_t>(origin)];
        // As with the quarter, the other direction starts at the opposite end, here half a turn
        // away.
        if (turn > 0.0f) start -= kPi;
        Pie(out, rect, uv, centres[static_cast<std::size_t>(origin)], start, turn * amount * kPi);
        return;
    }
    case Image::FillMethod::Radial360: {
        // Origins: bottom, right, top, left.
        std::array<float, 4> starts{-kPi / 2, 0, kPi / 2, kPi};
        // A whole turn covers the full rectangle either way, so both directions share one start
        // angle.
        Pie(out, rect, uv, rect.Center(), starts[static_cast<std::size_t>(origin)], turn * amount * 2 * kPi);
        return;
    }
    }
}

// Copies of the sprite at its size from the lower-left corner, the last row and column cut short.
void Tiled(std::vector<Vertex>& out, Rect rect, Rect uv, const Sprite& sprite) {
    constexpr int kMaxTiles = 4096; // tiling stops here rather than stall a frame
    Vec2 size = sprite.GetRect().Size() * (kReferencePixelsPerUnit / sprite.GetPixelsPerUnit());
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    int tiles = 0;
    // The small margin keeps accumulated rounding from adding a sliver of a tile at the far edge.
    for (float y = rect.yMin(); y < rect.yMax() - 1e-4f; y += size.y) {
        float h = std::min(size.y, rect.yMax() - y);
        for (float x = rect.xMin(); x < rect.xMax() - 1e-4f; x += size.x) {
            // The count runs over all rows, so at the limit the tiles already placed stay and the
            // rest of the rectangle is left empty.
            if (++tiles > kMaxTiles) return;
            float w = std::min(size.x, rect.xMax() - x);
            // A cut tile takes the same share of the UV area: a width of 160 with tiles of 64 ends
            // in one of 32, showing the sprite's left half.
            Quad(out, {x, y, w, h}, {uv.x, uv.y, uv.width * w / size.x, uv.height * h / size.y});
        }
    }
}

// Fits the largest rectangle of the sprite's proportions inside the given one, centred on the axis
// that shrinks. A square sprite in 200 by 100 becomes 100 by 100, moved 50 to the right.
Rect PreservedAspect(Rect rect, const Sprite& sprite) {
    Vec2 size = sprite.GetRect().Size();
    // Empty sizes have no usable proportions and would divide by zero.
    if (size.x <= 0.0f || size.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    float spriteAspect = size.x / size.y, rectAspect = rect.width / rect.height;
    if (spriteAspect > rectAspect) {
        float h = rect.width / spriteAspect;
        return {rect.x, rect.Center().y - h / 2, rect.width, h};
    }
    float w = rect.height * spriteAspect;
    return {rect.Center().x - w / 2, rect.y, w, rect.height};
}

} // namespace

std::vector<Vertex> ImageGeometry::Build(const Image& image) {
    std::vector<Vertex> out;
    Rect rect = image.GetRectTransform().GetRect();
    const Sprite* sprite = image.GetActiveSprite().get();
    Rect uv = sprite ? sprite->GetUvRect() : Rect{0, 0, 1, 1};
    switch (image.GetType()) {
    case Image::Type::Sliced:
        if (sprite) {
            Sliced(out, rect, uv, *sprite, image.GetFillCenter());
            return out;
        }
        break;
    case Image::Type::Filled:
        // The shape is fitted before the fill, so the amount is measured on the part the sprite
        // really covers.
        if (sprite && image.GetPreserveAspect()) rect = PreservedAspect(rect, *sprite);
        Filled(out, rect, uv, image);
        return out;
    case Image::Type::Tiled:
        if (sprite) {
            Tiled(out, rect, uv, *sprite);
            return out;
        }
        [[fallthrough]];
    case Image::Type::Simple:
        if (sprite && image.GetPreserveAspect()) rect = PreservedAspect(rect, *sprite);
        break;
    }
    Quad(out, rect, uv);
    return out;
}

} // namespace Engine
