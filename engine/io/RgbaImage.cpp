/*
 * Tells why a claimed picture size is refused, or returns an empty string.
 */
#include "engine/io/RgbaImage.h"

namespace Engine {

std::string RgbaImage::SizeRefusal(std::uint64_t width, std::uint64_t height, SizeLimit limit) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    // Checked before the caller's limit, which therefore cannot raise it: 20000 x 10 is refused
    // even under a limit of 30000 x 30000.
    if (width > MaxDecodedSide || height > MaxDecodedSide)
        return size + " is larger than " + std::to_string(MaxDecodedSide) + " on a side";
    if (width > static_cast<std::uint64_t>(limit.maxWidth) ||
        height > static_cast<std::uint64_t>(limit.maxHeight))
        return size + " is larger than the allowed " + std::to_string(limit.maxWidth) + " x " +
               std::to_string(limit.maxHeight);
    return {};
}

} // namespace Engine
