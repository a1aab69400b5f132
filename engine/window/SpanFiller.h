#pragma once
// Fills convex polygons of one opaque colour, and blends translucent rectangles, straight into a 32-bit
// surface a row span at a time, at a fraction of the cost of SDL's software renderer (whose geometry
// makes, fills and blends a surface per triangle, and whose blended fills go a channel at a time).
// Polygons cover the pixels whose centres lie inside, as SDL's triangles cover them.

#include <cstddef>
#include <span>

struct SDL_Color;
struct SDL_FPoint;
struct SDL_Rect;
struct SDL_Surface;

namespace Engine {

class SpanFiller {
public:
    static constexpr std::size_t kMaxPoints = 16;

    // Whether the surface's pixels are ones this fills (32 bits each).
    static bool CanFill(const SDL_Surface& surface);

    // Blends `colour` over the upright rectangle within `clip` as SDL's blended fills do (colour times
    // its alpha plus the pixel times the rest), for a surface whose channels are 8 bits each; false,
    // drawing nothing, for other surfaces.
    static bool BlendRect(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color colour, const SDL_Rect& clip);

    // Fills the polygon (pixels from the top-left, in order around, either way) with `pixel` (already
    // in the surface's format) within `clip`. False, drawing nothing, when the polygon is not convex or
    // has more than kMaxPoints corners.
    static bool FillConvex(SDL_Surface& surface, std::span<const SDL_FPoint> points, unsigned pixel,
                           const SDL_Rect& clip);
};

} // namespace Engine
