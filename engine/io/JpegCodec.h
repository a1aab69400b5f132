#pragma once
// JPEG decoding and encoding of RGBA pictures (over libjpeg). JPEG has no alpha: decoding gives opaque
// pixels and encoding drops alpha. Bad data is logged and answered with nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/io/RgbaImage.h"

namespace Engine {

class JpegCodec {
public:
    static bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);
    // A picture above `limit` is refused (logged) before its pixels are reserved.
    static std::optional<RgbaImage> Decode(std::span<const std::uint8_t> bytes,
                                           RgbaImage::SizeLimit limit = {});
    // quality 1..100 (clamped); nothing for an empty picture.
    static std::optional<std::vector<std::uint8_t>> Encode(const RgbaImage& image, int quality);
};

} // namespace Engine
