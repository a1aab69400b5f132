/*
 * Turns an image's rectangle, sprite and fill settings into a flat list of textured triangles in
 * the rectangle's own local coordinates, three vertices each. Build finds the rectangle, texture
 * coordinates and sprite size, then picks a layout by image type; upright pieces go through Quad,
 * while angular fills go to Radial, which fans triangles out from a hub. Nothing is kept between
 * calls: the pieces are appended to one output vector, which stays empty when there is nothing to
 * show.
 */
#include "engine/window/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Maps a point linearly from `rect` to `uv`: x = 20 in a rectangle from 10 to 50 is a quarter
// across, so it gets uv.x plus a quarter of uv.width. A side of zero length maps to the start of
// the range instead of dividing by zero.
Vec2 UvAt(Vec2 p, Rect rect, Rect uv) {
    float tx = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
    float ty = rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
    return {uv.x + tx * uv.width, uv.y + ty * uv.height};
}

// The rectangle inside `rect` with the sprite's aspect, centred.
Rect FitAspect(Rect rect, Vec2 spriteSize) {
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    float spriteAspect = spriteSize.x / spriteSize.y;
    // A 200 by 100 rectangle with a square sprite compares 2 with 1, so the height stays and the
    // width becomes 100, leaving 50 free on each side. Otherwise the width stays and the height
    // shrinks.
    if (rect.width / rect.height > spriteAspect) {
        float w = rect.height * spriteAspect;
        return {rect.Center().x - w * 0.5f, rect.y, w, rect.height};
    }
    float h = rect.width / spriteAspect;
    return {rect.x, rect.Center().y - h * 0.5f, rect.width, h};
}

// Where a ray from `centre` (inside or on the edge of `rect`) along `direction` leaves it.
Vec2 RayExit(Vec2 centre, Vec2 direction, Rect rect) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The threshold absorbs rounding: the cosine of 90 degrees comes out as a tiny non-zero
    // number, and from a centre on the left edge that could give a distance of 0 and collapse the
    // ray. Infinity leaves the decision to the other axis.
    float tx = direction.x > 1e-6f    ? (rect.xMax() - centre.x) / direction.x
               : direction.x < -1e-6f ? (rect.xMin() - centre.x) / direction.x
                                      : inf;
    float ty = direction.y > 1e-6f    ? (rect.yMax() - centre.y) / direction.y
               : direction.y < -1e-6f ? (rect.yMin() - centre.y) / direction.y
                                      : inf;
    // The nearer edge wins. From the middle of a 100 by 100 square along (0.6, 0.8), tx is about
    // 83.3 and ty 62.5, so the ray leaves through the top at (87.5, 100).
    float t = std::max(0.0f, std::min(tx, ty));
    return centre + direction * t;
}

} // namespace

void ImageGeometry::Quad(std::vector<Vertex>& out, Rect p, Rect uv) {
    // Callers rely on this to drop empty pieces, such as the cells of a sliced image whose border
    // is zero.
    if (p.width <= 0.0f || p.height <= 0.0f) return;
    Vertex a{p.Min(), uv.Min()}, b{{p.xMax(), p.yMin()}, {uv.xMax(), uv.yMin()}};
    Vertex c{p.Max(), uv.Max()}, d{{p.xMin(), p.yMax()}, {uv.xMin(), uv.yMax()}};
    // Two triangles share the diagonal from the minimum to the maximum corner.
    out.insert(out.end(), {a, b, c, a, c, d});
}

std::vector<ImageGeometry::Vertex> ImageGeometry::Build(const Image& image) {
    std::vector<Vertex> out;
    Rect rect = image.GetRectTransform().GetRect();
    const auto& sprite = image.GetActiveSprite();
    Rect uv = sprite ? sprite->GetUvRect() : Rect{0, 0, 1, 1};
    // A sprite's size in canvas units.
    Vec2 spriteSize =
        sprite ? sprite->GetRect().Size() * (kReferencePixelsPerUnit / sprite->GetPixelsPerUnit()) : Vec2{};
    Image::Type type = image.GetType();
    // Both layouts read the sprite's border or size, so without one they become a plain quad.
    // Filled keeps its type, since it works on the unit texture range as well.
    if (!sprite && (type == Image::Type::Sliced || type == Image::Type::Tiled)) type = Image::Type::Simple;

    switch (type) {
    case Image::Type::Simple:
        if (image.GetPreserveAspect() && sprite) rect = FitAspect(rect, spriteSize);
        Quad(out, rect, uv);
        break;
    case Image::Type::Sliced: {
        const SpriteBorder& border = sprite->GetBorder();
        float unit = kReferencePixelsPerUnit / sprite->GetPixelsPerUnit();
        float left = border.left * unit, right = border.right * unit;
        float bottom = border.bottom * unit, top = border.top * unit;
        // Borders wider than the rectangle shrink together.
        if (left + right > rect.width && left + right > 0.0f) {
            // Borders of 30 and 10 in a width of 20 give k = 0.5, so 15 and 5; the middle column
            // is then empty and Quad skips it.
            float k = rect.width / (left + right);
            left *= k;
            right *= k;
        }
        if (bottom + top > rect.height && bottom + top > 0.0f) {
            float k = rect.height / (bottom + top);
            bottom *= k;
            top *= k;
        }
        float tw = static_cast<float>(sprite->GetTexture()->GetWidth());
        float th = static_cast<float>(sprite->GetTexture()->GetHeight());
        const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
        const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
        // Texture positions use the border in pixels over the whole texture's size, since the
        // sprite may cover only part of it. They ignore the shrinking above, so a squeezed border
        // still shows all of its art.
        const float us[4] = {uv.xMin(), uv.xMin() + border.left / tw, uv.xMax() - border.right / tw,
                             uv.xMax()};
        const float vs[4] = {uv.yMin(), uv.yMin() + border.bottom / th, uv.yMax() - border.top / th,
                             uv.yMax()};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !image.GetFillCenter()) continue;
                Quad(out, Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}),
                     Rect::MinMax({us[i], vs[j]}, {us[i + 1], vs[j + 1]}));
            }
        }
        break;
    }
    case Image::Type::Tiled: {
        // A tile without size would never advance the loops below.
        if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f) break;
        int tiles = 0;
        // Tiles start at the bottom-left corner. The small tolerance stops rounding from adding a
        // sliver of a tile at the far edge.
        for (float y = rect.yMin(); y < rect.yMax() - 1e-4f; y += spriteSize.y) {
            float h = std::min(spriteSize.y, rect.yMax() - y);
            for (float x = rect.xMin(); x < rect.xMax() - 1e-4f; x += spriteSize.x) {
                // The count runs across all rows; at the limit the tiles built so far are
                // returned.
                if (++tiles > kMaxTiles) return out;
                float w = std::min(spriteSize.x, rect.xMax() - x);
                // A cut tile takes the same share of the texture, so it is cropped and not
                // squashed: width 250 with tiles of 100 ends in a tile of 50 showing the sprite's
                // left half.
                Quad(out, {x, y, w, h},
                     {uv.x, uv.y, uv.width * w / spriteSize.x, uv.height * h / spriteSize.y});
            }
        }
        break;
    }
    case Image::Type::Filled: {
        // Fitting comes first, so the fill amount is a share of the visible picture and not of the
        // whole rectangle.
        if (image.GetPreserveAspect() && sprite) rect = FitAspect(rect, spriteSize);
        float fill = image.GetFillAmount();
        if (fill <= 0.0f) break;
        Image::FillMethod method = image.GetFillMethod();
        if (method == Image::FillMethod::Horizontal || method == Image::FillMethod::Vertical) {
            bool horizontal = method == Image::FillMethod::Horizontal;
            bool fromEnd = image.GetFillOrigin() == 1; // right, or top
            Rect part = rect;
            if (horizontal) {
                part.width = rect.width * fill;
                if (fromEnd) part.x = rect.xMax() - part.width;
            } else {
                part.height = rect.height * fill;
                if (fromEnd) part.y = rect.yMax() - part.height;
            }
            // Coordinates come from the part's place in the full rectangle, so filling uncovers
            // the picture without stretching it: 0.25 from the right of a width of 200 draws 150
            // to 200 with the last quarter of the texture.
            Quad(out, part, Rect::MinMax(UvAt(part.Min(), rect, uv), UvAt(part.Max(), rect, uv)));
            break;
        }
        Radial(out, image, rect, uv);
        break;
    }
    }
    return out;
}

void ImageGeometry::Radial(std::vector<Vertex>& out, const Image& image, Rect rect, Rect uv) {
    // Corner and edge fills index four-entry tables with this, so it must be 0 to 3.
    const int origin = image.GetFillOrigin();
    const bool clockwise = image.GetFillClockwise();
    Vec2 centre;
    float start = 0.0f, span = 0.0f; // degrees, counter-clockwise positive, 0 pointing right
    switch (image.GetFillMethod()) {
    case Image::FillMethod::Radial90: { // from a corner: bottom-left, top-left, top-right, bottom-right
        const Vec2 corners[4] = {
            rect.Min(), {rect.xMin(), rect.yMax()}, rect.Max(), {rect.xMax(), rect.yMin()}};
        centre = corners[origin];
        span = 90.0f;
        // The start is the side of the corner from which the sweep turns into the rectangle. For
        // the top-left corner, clockwise runs from 0 to -90 degrees and counter-clockwise from -90
        // to 0.
        start = clockwise ? 90.0f - 90.0f * static_cast<float>(origin) : -90.0f * static_cast<float>(origin);
        break;
    }
    case Image::FillMethod::Radial180: { // from an edge's middle: bottom, left, top, right
        const Vec2 c = rect.Center();
        const Vec2 edges[4] = {
            {c.x, rect.yMin()}, {rect.xMin(), c.y}, {c.x, rect.yMax()}, {rect.xMax(), c.y}};
        centre = edges[origin];
        span = 180.0f;
        start = clockwise ? 180.0f - 90.0f * static_cast<float>(origin) : -90.0f * static_cast<float>(origin);
        break;
    }
    default: // Radial360, starting from the bottom, right, top or left
        centre = rect.Center();
        span = 360.0f;
        start = -90.0f + 90.0f * static_cast<float>(origin);
        break;
    }
    float sweep = span * image.GetFillAmount() * (clockwise ? -1.0f : 1.0f);
    // Each step covers at most 2 degrees: a quarter turn filled by half sweeps 45 degrees in 23
    // steps. At least one step keeps the division below valid.
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 2.0f)));
    auto edgePoint = [&](float degrees) {
        float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        return RayExit(centre, {std::cos(radians), std::sin(radians)}, rect);
    };
    Vertex hub{centre, UvAt(centre, rect, uv)};
    Vec2 previous = edgePoint(start);
    for (int i = 1; i <= steps; ++i) {
        // Each angle is computed from the start instead of summed up, so rounding does not
        // accumulate. Reusing the previous point makes neighbouring triangles share an edge
        // without a gap.
        Vec2 next = edgePoint(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        out.insert(out.end(), {hub, {previous, UvAt(previous, rect, uv)}, {next, UvAt(next, rect, uv)}});
        previous = next;
    }
}

} // namespace Engine
