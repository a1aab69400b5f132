/*
 * Reads, writes and copies pixels in one RGBA byte image, and hands decoding and encoding to the
 * PNG and JPEG codecs. Colours are floats from 0 to 1 at the interface and bytes in storage.
 * SetPixel and ReadPixels leave the revision alone, so their caller has to call Apply afterwards,
 * while LoadImage does so itself.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"

namespace Engine {
namespace {
std::uint8_t ToByte(float channel) {
    // Clamped first, so that values outside 0 to 1 saturate instead of wrapping round in the byte;
    // 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Texture::Texture(int width, int height) {
    if (width < 0 || height < 0) throw std::invalid_argument("Texture size must not be negative");
    _image = RgbaImage(width, height);
}

Colour Texture::GetPixel(int x, int y) const {
    // Has to precede the clamps, whose upper bound would be -1 for an empty image, below the lower
    // bound.
    if (_image.IsEmpty()) return Colour::Clear();
    x = std::clamp(x, 0, _image.width - 1);
    y = std::clamp(y, 0, _image.height - 1);
    const std::uint8_t* p = _image.pixels.data() + _image.Offset(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= _image.width || y >= _image.height) return;
    std::uint8_t* p = _image.pixels.data() + _image.Offset(x, y);
    p[0] = ToByte(colour.r);
    p[1] = ToByte(colour.g);
    p[2] = ToByte(colour.b);
    p[3] = ToByte(colour.a);
}

void Texture::ReadPixels(const Rect& source, int destX, int destY) {
    // The shared pointer is held for the whole copy, so the render texture stays alive while its
    // image is read.
    std::shared_ptr<RenderTexture> active = RenderTexture::GetActive();
    const Texture& from = active ? static_cast<const Texture&>(*active) : RenderPipeline::GetScreenBuffer();
    const RgbaImage& src = from.GetImage();
    // Fractions are cut off towards zero, so a width of 10.9 copies 10 columns.
    const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
    const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    for (int row = 0; row < h; ++row) {
        const int fromY = sy + row, toY = destY + row;
        if (fromY < 0 || fromY >= src.height || toY < 0 || toY >= _image.height) continue;
        for (int col = 0; col < w; ++col) {
            const int fromX = sx + col, toX = destX + col;
            // Each pixel is tested against both pictures: with destX at -2, columns 0 and 1 are
            // skipped and column 2 lands at x = 0.
            if (fromX < 0 || fromX >= src.width || toX < 0 || toX >= _image.width) continue;
            std::memcpy(_image.pixels.data() + _image.Offset(toX, toY),
                        src.pixels.data() + src.Offset(fromX, fromY), 4);
        }
    }
}

bool Texture::LoadImage(std::span<const std::uint8_t> bytes, RgbaImage::SizeLimit limit) {
    std::optional<RgbaImage> decoded;
    if (PngCodec::LooksLikePng(bytes)) {
        decoded = PngCodec::Decode(bytes, limit);
    } else if (JpegCodec::LooksLikeJpeg(bytes)) {
        decoded = JpegCodec::Decode(bytes, limit);
    } else {
        Log::Error("Texture::LoadImage: the data is neither PNG nor JPEG");
        return false;
    }
    if (!decoded) return false;
    // Replaced only once decoding has succeeded, which is what keeps the old picture after a
    // failure.
    _image = std::move(*decoded);
    Apply();
    return true;
}

std::optional<std::vector<std::uint8_t>> Texture::EncodeToPNG() const {
    return PngCodec::Encode(_image);
}

std::optional<std::vector<std::uint8_t>> Texture::EncodeToJPG(int quality) const {
    return JpegCodec::Encode(_image, quality);
}

} // namespace Engine
