/*
 * Builds small synthetic pictures, sends them through the PNG and JPEG codecs, directly or through
 * a Texture, and compares what comes back. PNG must return identical pixels, while JPEG is held to
 * a tolerance. The refusal tests damage or patch encoded bytes and then look for the matching
 * error, so their LogCapture is created before the first call that should log. A failed load must
 * also leave the texture's earlier contents in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"
#include "engine/render/Texture.h"
#include "support/LogCapture.h"

using namespace Engine;

namespace {

// A smooth gradient with a distinct bottom-left corner, so that flipped rows show.
RgbaImage Gradient(int width, int height) {
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixels.data() + image.Offset(x, y);
            // Dividing by width - 1 makes the last column reach exactly 255, so both sides must be
            // at least 2; a side of 1 would divide by zero.
            p[0] = static_cast<std::uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
            p[2] = 128;
            // Alpha falls by one per column, from 255 to 219 at width 37, so lost or shifted alpha
            // shows up in an exact comparison.
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    }
    return image;
}

int MaxChannelDifference(const RgbaImage& a, const RgbaImage& b, int channels) {
    int worst = 0;
    // Bytes come four to a pixel, so with 3 channels each index with i % 4 == 3, the alpha, is
    // skipped. The loop runs over a's size, so b must hold at least as many bytes.
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (static_cast<int>(i % 4) >= channels) continue;
        worst = std::max(worst, std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i])));
    }
    return worst;
}

TEST(ImageCodecTest, PngRoundTripsExactlyWithAlpha) {
    RgbaImage image = Gradient(37, 21);
    auto bytes = PngCodec::Encode(image);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(PngCodec::LooksLikePng(*bytes));
    auto decoded = PngCodec::Decode(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 21);
    EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST(ImageCodecTest, JpegAtQuality100DecodesToTheSameSizeAndNearlyTheSamePixels) {
    Texture texture(Gradient(64, 48));
    auto bytes = texture.EncodeToJPG(100);
    ASSERT_TRUE(bytes);
    // Starts at 2 x 2 so that 64 x 48 can only come from the decoded picture.
    Texture loaded(2, 2);
    ASSERT_TRUE(loaded.LoadImage(*bytes)); // the texture takes the picture's own size
    EXPECT_EQ(loaded.GetWidth(), 64);
    EXPECT_EQ(loaded.GetHeight(), 48);
    EXPECT_LE(MaxChannelDifference(loaded.GetImage(), texture.GetImage(), 3), 6);
    EXPECT_EQ(loaded.GetPixel(10, 10).a, 1.0f);        // JPEG keeps no alpha
    EXPECT_NEAR(loaded.GetPixel(0, 0).g, 0.0f, 0.03f); // rows keep their order
    EXPECT_NEAR(loaded.GetPixel(0, 47).g, 1.0f, 0.03f);

    auto rough = texture.EncodeToJPG(10);
    ASSERT_TRUE(rough);
    EXPECT_LT(rough->size(), bytes->size());
}

TEST(ImageCodecTest, BadBytesAreLoggedAndLeaveTheTextureAsItWas) {
    TestSupport::LogCapture log;
    Texture texture(3, 2);
    texture.SetPixel(1, 1, Colour::Red());
    const std::vector<std::uint8_t> notAnImage = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_FALSE(texture.LoadImage(notAnImage));

    auto png = PngCodec::Encode(Gradient(8, 8));
    ASSERT_TRUE(png);
    // The signature survives the cut, so the bytes still go to the PNG decoder and fail there
    // rather than as an unknown format.
    png->resize(png->size() / 2); // cut off mid-stream
    EXPECT_FALSE(texture.LoadImage(*png));
    const std::vector<std::uint8_t> brokenJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};
    EXPECT_FALSE(texture.LoadImage(brokenJpeg));

    EXPECT_EQ(texture.GetWidth(), 3);
    EXPECT_EQ(texture.GetPixel(1, 1), Colour::Red());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "neither PNG nor JPEG"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PNG decode failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "JPEG decode failed"));
    EXPECT_FALSE(JpegCodec::Encode(RgbaImage{}, 90));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "JPEG encode failed"));
}

// The CRC of a PNG chunk (type and data), so that a patched header still reads as intact.
std::uint32_t ChunkCrc(const std::uint8_t* bytes, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        // For a low bit of 1, 0u - 1 wraps to a mask of all ones and the polynomial is mixed in;
        // for 0 the mask is zero and only the shift remains.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void PutBigEndian(std::uint8_t* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - i)));
}

TEST(ImageCodecTest, HeadersClaimingHugePicturesAreRefusedBeforeAnyPixelIsReserved) {
    TestSupport::LogCapture log;
    // JPEG stores each side in two bytes, so this must stay below 65536: 16384 + 600 = 16984, or
    // 0x4258, which PutBigEndian writes as 0x42, 0x58.
    constexpr std::uint32_t huge = RgbaImage::MaxDecodedSide + 600;

    auto png = PngCodec::Encode(Gradient(4, 4));
    ASSERT_TRUE(png);
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4), 5 more bytes, then the CRC.
    PutBigEndian(png->data() + 16, huge, 4);
    PutBigEndian(png->data() + 20, huge, 4);
    // The CRC covers the 4 type bytes and 13 data bytes, 17 from offset 12, and so sits at 12 + 17
    // = 29. A stale one could get the file refused for damage instead of size.
    PutBigEndian(png->data() + 29, ChunkCrc(png->data() + 12, 17), 4);
    EXPECT_FALSE(PngCodec::Decode(*png));

    auto jpeg = JpegCodec::Encode(Gradient(4, 4), 90);
    ASSERT_TRUE(jpeg);
    bool patched = false;
    for (std::size_t i = 0; i + 8 < jpeg->size(); ++i) {
        if ((*jpeg)[i] == 0xFF &&
            (*jpeg)[i + 1] == 0xC0) { // start of frame: length, precision, height, width
            PutBigEndian(jpeg->data() + i + 5, huge, 2);
            PutBigEndian(jpeg->data() + i + 7, huge, 2);
            patched = true;
            break;
        }
    }
    ASSERT_TRUE(patched);
    EXPECT_FALSE(JpegCodec::Decode(*jpeg));

    const std::string refusal =
        std::to_string(huge) + " x " + std::to_string(huge) + " pixels is larger than 16384 on a side";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PNG decode failed: " + refusal));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "JPEG decode failed: " + refusal));
}

} // namespace

TEST(ImageCodecTest, PicturesAboveTheCallersLimitAreRefusedAndThoseWithinItDecode) {
    TestSupport::LogCapture log;
    auto png = PngCodec::Encode(Gradient(40, 20));
    auto jpeg = JpegCodec::Encode(Gradient(40, 20), 90);
    ASSERT_TRUE(png && jpeg);
    struct Case {
        RgbaImage::SizeLimit limit;
        bool fits;
    };
    // Limits are inclusive: 40 x 20 just fits, while 39 wide or 19 high fails on that one side
    // although the other has room. The empty limit falls back to its defaults, which admit this
    // picture.
    const std::vector<Case> cases = {{{40, 20}, true}, {{39, 100}, false}, {{100, 19}, false}, {{}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit.maxWidth) + " x " + std::to_string(c.limit.maxHeight));
        EXPECT_EQ(PngCodec::Decode(*png, c.limit).has_value(), c.fits);
        EXPECT_EQ(JpegCodec::Decode(*jpeg, c.limit).has_value(), c.fits);
        Texture texture(2, 2);
        EXPECT_EQ(texture.LoadImage(*png, c.limit), c.fits);
        EXPECT_EQ(texture.LoadImage(*jpeg, c.limit), c.fits);
        EXPECT_EQ(texture.GetWidth(), c.fits ? 40 : 2) << "a refused picture leaves the texture as it was";
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "PNG decode failed: 40 x 20 pixels is larger than the allowed 39 x 100"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "JPEG decode failed: 40 x 20 pixels is larger than the allowed 100 x 19"));
}
