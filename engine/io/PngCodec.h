#pragma once
// PNG decoding and encoding of RGBA pictures (over libpng). Bad data is logged and answered with nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/io/RgbaImage.h"

namespace Engine {

class PngCodec {
public:
    static bool LooksLikePng(std::span<const std::uint8_t> bytes);
    // Any bit depth and colour type; the result is always 8-bit RGBA. A picture above `limit` is
    // refused (logged) before its pixels are reserved.
    static std::optional<RgbaImage> Decode(std::span<const std::uint8_t> bytes,
                                           RgbaImage::SizeLimit limit = {});
    // 8-bit RGBA; nothing for an empty picture.
    static std::optional<std::vector<std::uint8_t>> Encode(const RgbaImage& image);
};

} // namespace Engine
