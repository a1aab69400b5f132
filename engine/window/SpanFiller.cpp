#include "engine/window/SpanFiller.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

// The first pixel whose centre lies at or beyond `at` (a rounding up that needs no library call).
int PixelEdge(float at) {
    const float x = at - 0.5f;
    const int truncated = static_cast<int>(x);
    return truncated + (x > static_cast<float>(truncated) ? 1 : 0);
}

// An edge that is not level: rows whose centres lie in [top, bottom) cross it at x + slope * (centre - top).
struct Edge {
    float top, bottom, x, slope;
};

using Bytes = Uint8 __attribute__((vector_size(8)));
using Wide = Uint16 __attribute__((vector_size(16)));

// A byte times `rest` over 255, rounded down, plus `source`: x / 255 rounded down is what
// (x + 1 + (x >> 8)) >> 8 gives for every product of two bytes. For one byte or eight.
template <class T> T Blended(T value, T rest, T source) {
    const T x = static_cast<T>(value * rest);
    return static_cast<T>(static_cast<T>(static_cast<T>(x + 1 + static_cast<T>(x >> 8)) >> 8) + source);
}

bool IsConvex(std::span<const SDL_FPoint> points) {
    const std::size_t n = points.size();
    int turn = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const SDL_FPoint& a = points[i];
        const SDL_FPoint& b = points[(i + 1) % n];
        const SDL_FPoint& c = points[(i + 2) % n];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        const int sign = cross > 0.0f ? 1 : cross < 0.0f ? -1 : 0;
        if (sign == 0) continue;
        if (turn != 0 && sign != turn) return false;
        turn = sign;
    }
    return true;
}

} // namespace

bool SpanFiller::CanFill(const SDL_Surface& surface) {
    return surface.format && surface.format->BytesPerPixel == 4;
}

bool SpanFiller::BlendRect(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color colour,
                           const SDL_Rect& clip) {
    const SDL_PixelFormat& format = *surface.format;
    if (format.BytesPerPixel != 4 || format.Rloss || format.Gloss || format.Bloss ||
        (format.Amask && format.Aloss))
        return false;
    SDL_Rect within{0, 0, surface.w, surface.h}, area;
    if (!SDL_IntersectRect(&within, &clip, &within) || !SDL_IntersectRect(&within, &rect, &area)) return true;
    const bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0) return false;
    // Per byte of a pixel: what the pixel's value is multiplied by, and the colour already multiplied by
    // its alpha, added (a bare padding byte keeps its value).
    Uint16 rest[4] = {255, 255, 255, 255}, source[4] = {0, 0, 0, 0};
    auto channel = [&](Uint32 mask, Uint8 shift, Uint32 value) {
        if (!mask) return;
        const int byte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? shift / 8 : 3 - shift / 8;
        rest[byte] = static_cast<Uint16>(255 - colour.a);
        source[byte] = static_cast<Uint16>(value * colour.a / 255);
    };
    channel(format.Rmask, format.Rshift, colour.r);
    channel(format.Gmask, format.Gshift, colour.g);
    channel(format.Bmask, format.Bshift, colour.b);
    channel(format.Amask, format.Ashift, 255);
    // Two pixels at a time, each byte widened to 16 bits (the compiler's vectors, in SIMD registers).
    Wide restOf2{}, sourceOf2{};
    for (int k = 0; k < 8; ++k) {
        restOf2[k] = rest[k % 4];
        sourceOf2[k] = source[k % 4];
    }
    const int bytes = area.w * 4, whole = bytes / 8 * 8;
    auto* rows = static_cast<Uint8*>(surface.pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint8* __restrict pixel = rows + static_cast<std::ptrdiff_t>(y) * surface.pitch + area.x * 4;
        for (int i = 0; i < whole; i += 8) {
            Bytes two;
            std::memcpy(&two, pixel + i, sizeof two);
            two = __builtin_convertvector(Blended(__builtin_convertvector(two, Wide), restOf2, sourceOf2),
                                          Bytes);
            std::memcpy(pixel + i, &two, sizeof two);
        }
        for (int i = whole; i < bytes; ++i)
            pixel[i] = static_cast<Uint8>(Blended<Uint16>(pixel[i], rest[i % 4], source[i % 4]));
    }
    if (locked) SDL_UnlockSurface(&surface);
    return true;
}

bool SpanFiller::FillConvex(SDL_Surface& surface, std::span<const SDL_FPoint> points, unsigned pixel,
                            const SDL_Rect& clip) {
    if (points.size() < 3) return true;
    if (points.size() > kMaxPoints || !IsConvex(points)) return false;
    float top = points[0].y, bottom = top;
    for (const SDL_FPoint& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int x0 = std::max(clip.x, 0), x1 = std::min(clip.x + clip.w, surface.w);
    const int y0 = std::max({PixelEdge(top), clip.y, 0});
    const int y1 = std::min({PixelEdge(bottom), clip.y + clip.h, surface.h});
    if (x0 >= x1 || y0 >= y1) return true;
    Edge edges[kMaxPoints];
    std::size_t count = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        SDL_FPoint a = points[i], b = points[(i + 1) % points.size()];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        edges[count++] = {a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)};
    }
    const bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0) return false;
    auto* rows = static_cast<Uint8*>(surface.pixels);
    for (int y = y0; y < y1; ++y) {
        // A convex outline crosses a row's centre line twice; an edge owns its upper end only, so that
        // a corner on the line counts once.
        const float centre = static_cast<float>(y) + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (std::size_t i = 0; i < count; ++i) {
            const Edge& edge = edges[i];
            if (centre < edge.top || centre >= edge.bottom) continue;
            const float x = edge.x + (centre - edge.top) * edge.slope;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        const int from = std::max(PixelEdge(left), x0), to = std::min(PixelEdge(right), x1);
        if (from >= to) continue;
        auto* row = reinterpret_cast<Uint32*>(rows + static_cast<std::ptrdiff_t>(y) * surface.pitch);
        std::fill(row + from, row + to, static_cast<Uint32>(pixel));
    }
    if (locked) SDL_UnlockSurface(&surface);
    return true;
}

} // namespace Engine
