#pragma once
// An 8-bit RGBA picture in memory. Row 0 is the bottom row, as in textures and screen coordinates, so
// pixel (x, y) counts from the lower-left corner; the codecs flip rows to and from the files' top-down order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes, R G B A

    // The largest side a decoded file may claim. The codecs refuse more before reserving any pixels:
    // a damaged or hostile header would otherwise have them reserve gigabytes for a few bytes of data.
    static constexpr int MaxDecodedSide = 16384;

    // The largest picture a caller accepts from a decoder (a photo, a downloaded icon). It never goes
    // beyond MaxDecodedSide, which holds whatever the caller asks.
    struct SizeLimit {
        int maxWidth = MaxDecodedSide;
        int maxHeight = MaxDecodedSide;
    };
    // Why a file claiming width x height pixels is refused under `limit`; empty when it fits.
    static std::string SizeRefusal(std::uint64_t width, std::uint64_t height, SizeLimit limit);

    RgbaImage() = default;
    RgbaImage(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               4;
    }
    const std::uint8_t* Row(int y) const { return pixels.data() + Offset(0, y); }
    std::uint8_t* Row(int y) { return pixels.data() + Offset(0, y); }
};

} // namespace Engine
