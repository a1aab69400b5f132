#pragma once
// An 8-bit RGBA picture in memory. Row 0 is the bottom row, as in textures and screen coordinates, so
// pixel (x, y) counts from the lower-left corner; the codecs flip rows to and from the files' top-down order.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes, R G B A

    // The largest side a decoded file may claim. The codecs refuse more before reserving any pixels:
    // a damaged or hostile header would otherwise have them reserve gigabytes for a few bytes of data.
    static constexpr int MaxDecodedSide = 16384;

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
