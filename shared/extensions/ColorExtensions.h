#pragma once
// Colour comparison at the precision a display shows.

#include "engine/base/Colour.h"

namespace Tarnwick::Extensions {

class ColorExtensions {
public:
    // True when every channel (r, g, b, a), times 256 and rounded half to even, is the same in both.
    static bool IsApproximately(const Engine::Colour& color, const Engine::Colour& colorToCompare);
};

} // namespace Tarnwick::Extensions
