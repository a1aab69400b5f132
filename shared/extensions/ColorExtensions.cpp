/*
 * Compares colours channel by channel in whole steps of 1/256 instead of as raw floats.
 */
#include "shared/extensions/ColorExtensions.h"

#include <cmath>

namespace Tarnwick::Extensions {
namespace {

long Quantise(float channel) {
    // 0.5 gives 128 and 0.501 (128.256) also 128, but 0.502 (128.512) gives 129.
    return std::lrint(channel * 256.0f);
}

} // namespace

bool ColorExtensions::IsApproximately(const Engine::Colour& color, const Engine::Colour& colorToCompare) {
    return Quantise(color.r) == Quantise(colorToCompare.r) &&
           Quantise(color.g) == Quantise(colorToCompare.g) &&
           Quantise(color.b) == Quantise(colorToCompare.b) && Quantise(color.a) == Quantise(colorToCompare.a);
}

} // namespace Tarnwick::Extensions
