/*
 * Converts between PNG bytes and bottom-up RGBA pictures through libpng's png_image interface.
 * Failures come back as a zero result with a text in png.message, so each step is checked and
 * logged. Decoding reads the header, checks the size and only then reads pixels; encoding runs the
 * writer twice, first to measure and then to fill.
 */
#include "engine/io/PngCodec.h"

#include <png.h>

#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace Engine {

bool PngCodec::LooksLikePng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length is tested first so that memcmp never reads past short input.
    return bytes.size() >= 8 && std::memcmp(bytes.data(), signature, 8) == 0;
}

std::optional<RgbaImage> PngCodec::Decode(std::span<const std::uint8_t> bytes, RgbaImage::SizeLimit limit) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        Log::Error(std::string("PNG decode failed: ") + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    // The dimensions are known by now but no pixels are read. Giving up here means releasing the
    // state that the begin call set up.
    if (std::string refusal = RgbaImage::SizeRefusal(png.width, png.height, limit); !refusal.empty()) {
        Log::Error("PNG decode failed: " + refusal);
        png_image_free(&png);
        return std::nullopt;
    }
    // Chosen before the stride is computed, since the stride macro depends on it: a width of 100
    // gives 400 bytes per row. libpng converts whatever the file holds to this format.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    // A negative stride starts at the last row, which turns the file's top-down rows bottom-up.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), stride, nullptr)) {
        Log::Error(std::string("PNG decode failed: ") + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    // Finishing the read has already released libpng's state, so no free is needed here.
    return image;
}

std::optional<std::vector<std::uint8_t>> PngCodec::Encode(const RgbaImage& image) {
    if (image.IsEmpty()) {
        Log::Error("PNG encode failed: the picture is empty");
        return std::nullopt;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Negative again, so the picture's last row is written as the file's top row.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
    png_alloc_size_t size = 0;
    // With no buffer given, this call only stores the needed byte count in `size`.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), stride, nullptr)) {
        Log::Error(std::string("PNG encode failed: ") + png.message);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), stride, nullptr)) {
        Log::Error(std::string("PNG encode failed: ") + png.message);
        return std::nullopt;
    }
    // The second call sets `size` to the bytes it wrote, and the result is cut to that.
    out.resize(size);
    return out;
}

} // namespace Engine
