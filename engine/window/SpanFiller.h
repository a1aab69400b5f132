#pragma once
// Fills convex polygons of one opaque colour straight into a 32-bit surface, a row span at a time:
// the pixels whose centres lie inside, as SDL's triangles cover them, at a fraction of the cost of
// SDL's software geometry (which makes, fills and blends a surface per triangle).

#include <cstddef>
#include <span>

struct SDL_FPoint;
struct SDL_Rect;
struct SDL_Surface;

namespace Engine {

class SpanFiller {
public:
    static constexpr std::size_t kMaxPoints = 16;

    // Whether the surface's pixels are ones this fills (32 bits each).
    static bool CanFill(const SDL_Surface& surface);

    // Fills the polygon (pixels from the top-left, in order around, either way) with `pixel` (already
    // in the surface's format) within `clip`. False, drawing nothing, when the polygon is not convex or
    // has more than kMaxPoints corners.
    static bool FillConvex(SDL_Surface& surface, std::span<const SDL_FPoint> points, unsigned pixel,
                           const SDL_Rect& clip);
};

} // namespace Engine
