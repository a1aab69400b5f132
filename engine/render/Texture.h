#pragma once
// A picture the renderer can sample: 8-bit RGBA pixels counted from the lower-left corner. Textures are
// made from code, decoded from PNG or JPEG bytes, or read back from a render texture.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Rect.h"
#include "engine/io/RgbaImage.h"

namespace Engine {

class Texture {
public:
    Texture() = default;
    // Throws std::invalid_argument "Texture size must not be negative".
    Texture(int width, int height);
    explicit Texture(RgbaImage image) : _image(std::move(image)) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;

    // Identity and size.
    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int GetWidth() const { return _image.width; }
    int GetHeight() const { return _image.height; }

    // Pixels. Reads outside the texture clamp to its edge; writes outside it are ignored.
    Colour GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Colour colour);
    const RgbaImage& GetImage() const { return _image; }
    RgbaImage& GetImage() { return _image; }
    // Uploads the pixels set since the last call (a no-op headless; the window backend re-uploads).
    void Apply() { ++_revision; }
    std::uint64_t GetRevision() const { return _revision; }

    // Copies `source` (pixels of the active render texture, or the screen when none is active) into this
    // texture at (destX, destY). The parts outside either picture are skipped.
    void ReadPixels(const Rect& source, int destX, int destY);

    // Codecs. LoadImage takes the decoded picture's own size; on bad bytes, or a picture above `limit`
    // (refused before its pixels are reserved), it logs and returns false, leaving the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes, RgbaImage::SizeLimit limit = {});
    std::optional<std::vector<std::uint8_t>> EncodeToPNG() const;
    std::optional<std::vector<std::uint8_t>> EncodeToJPG(int quality = 75) const;

private:
    std::string _name;
    RgbaImage _image;
    std::uint64_t _revision = 0;
};

} // namespace Engine
