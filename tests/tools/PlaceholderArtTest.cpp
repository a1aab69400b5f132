/*
 * Checks the generated placeholder pictures by their pixels, not against stored images. Each
 * picture goes from its id through the generator to PNG bytes and back through the engine's
 * decoder, so the tests also cover that the PNG is readable. The helpers then count opaque pixels,
 * inked rows or distinct colours, which leaves the drawing free to change within those bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "engine/io/PngCodec.h"
#include "tools/make-placeholder-sprites/PlaceholderArt.h"

namespace Quillmere {
namespace {

Engine::RgbaImage Decoded(const std::string& id) {
    const std::string png = PlaceholderArt::Png(id);
    auto image =
        Engine::PngCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    EXPECT_TRUE(image) << id;
    // A failed decode has already failed the test; the empty image just lets the helper return.
    return image ? *image : Engine::RgbaImage(0, 0);
}

int OpaquePixels(const Engine::RgbaImage& image) {
    int opaque = 0;
    // Pixels are four bytes, red, green, blue and alpha, so alpha sits at 3, 7, 11 and so on.
    // Partly transparent pixels do not count.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        opaque += image.pixels[i] == 255 ? 1 : 0;
    return opaque;
}

TEST(PlaceholderArtTest, TintedIconsAreLabelledWithTheirWord) {
    // The label is not always the id's last word in capitals: cleaning gives CLEAN. An id that
    // ends right after the attention prefix has no label.
    const struct {
        const char* id;
        std::optional<std::string> label;
    } cases[] = {
        {"_I_attention_nest", "NEST"},   {"_I_attention_checkout", "CHECKOUT"},
        {"_I_cleaning", "CLEAN"},        {"_I_radial_questionmark", "QUESTIONMARK"},
        {"_I_attention_", std::nullopt}, {"_I_orangepanel", std::nullopt},
        {"_BC", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceholderArt::IconLabel(c.id), c.label) << c.id;
}

TEST(PlaceholderArtTest, LabelsAreLettersOnAClearGroundAndOtherSpritesOpaqueSquares) {
    const Engine::RgbaImage square = Decoded("_I_orangepanel");
    // Exactly 4096 opaque pixels, so a 64 by 64 square has no clear pixel at all.
    EXPECT_EQ(OpaquePixels(square), 64 * 64);

    const Engine::RgbaImage nest = Decoded("_I_attention_nest");
    const Engine::RgbaImage seeds = Decoded("_I_attention_seeds");
    const Engine::RgbaImage longest = Decoded("_I_radial_questionmark");
    EXPECT_GT(longest.width, 64) << "a finer picture for a long word";
    for (const auto* icon : {&nest, &seeds, &longest}) {
        ASSERT_GE(icon->width, 64);
        EXPECT_EQ(icon->pixels[3], 0) << "the corner is clear";
        EXPECT_GT(OpaquePixels(*icon), 64) << "the letters are drawn";
        // Fewer than 2048 opaque pixels, so a filled square would fail here even with its corner
        // cleared.
        EXPECT_LT(OpaquePixels(*icon), 64 * 64 / 2);
    }
    // Tinted one colour, two kinds still look different.
    int differing = 0;
    // Compares alpha alone, because the game's tint replaces the colour and leaves the shape to
    // tell icons apart. Both pictures are read at the same index, so they must have the same size.
    for (std::size_t i = 3; i < nest.pixels.size(); i += 4)
        differing += nest.pixels[i] != seeds.pixels[i] ? 1 : 0;
    EXPECT_GT(differing, 64);
}

// The rows that hold any opaque pixel.
int InkedRows(const Engine::RgbaImage& image) {
    int rows = 0;
    for (int y = 0; y < image.height; ++y) {
        bool inked = false;
        for (int x = 0; x < image.width; ++x)
            inked = inked || image.pixels[image.Offset(x, y) + 3] == 255;
        rows += inked ? 1 : 0;
    }
    return rows;
}

TEST(PlaceholderArtTest, AWordIsDrawnWholeOnOneLineDarkEnoughToReadOnWhite) {
    for (const char* id : {"_I_attention_checkin", "_I_attention_seeds", "_I_radial_questionmark"}) {
        SCOPED_TRACE(id);
        const Engine::RgbaImage icon = Decoded(id);
        const int height = InkedRows(icon);
        EXPECT_GT(height, 0);
        // The limit scales with the picture: at most 56 inked rows at a width of 64, or 112 at a
        // width of 128. It is multiplied out to stay in whole numbers.
        EXPECT_LE(height * 64, 7 * 8 * icon.width) << "one line of letters, not two";
        // The first fully opaque pixel stands for the whole word, and the loop stops after it.
        for (std::size_t i = 0; i < icon.pixels.size(); i += 4) {
            if (icon.pixels[i + 3] != 255) continue;
            // Undoes the sRGB curve, since luminance is a weighted sum of linear light, not of the
            // stored bytes.
            auto linear = [](std::uint8_t v) {
                const float f = static_cast<float>(v) / 255.0f;
                return f <= 0.03928f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
            };
            const float l = 0.2126f * linear(icon.pixels[i]) + 0.7152f * linear(icon.pixels[i + 1]) +
                            0.0722f * linear(icon.pixels[i + 2]);
            // This is the WCAG contrast ratio against white, whose luminance is 1. The 4.5 needs a
            // luminance of about 0.183 or less: grey 118 passes with about 4.54, grey 119 fails
            // with about 4.48.
            EXPECT_GE(1.05f / (l + 0.05f), 4.5f);
            break;
        }
    }
}

TEST(PlaceholderArtTest, ItemsAndHostsSayWhichTheyAreAndTheCurrenciesLookLikeACoinAndAFeather) {
    const Engine::RgbaImage seed = Decoded("_C001");
    const Engine::RgbaImage other = Decoded("_C002");
    int differing = 0;
    for (std::size_t i = 0; i < seed.pixels.size(); ++i)
        differing += seed.pixels[i] != other.pixels[i] ? 1 : 0;
    EXPECT_GT(differing, 0);
    // Each colour is packed into one number as 0xRRGGBB; alpha is left out, so the set counts
    // colours and not degrees of transparency.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < seed.pixels.size(); i += 4)
        colours.insert(static_cast<std::uint32_t>(seed.pixels[i]) << 16 | seed.pixels[i + 1] << 8 |
                       seed.pixels[i + 2]);
    EXPECT_GE(colours.size(), 3u) << "the square, its border and its letters";
    const Engine::RgbaImage mango = Decoded("grandma-2-icon");
    const Engine::RgbaImage pepper = Decoded("MrsPepperIcon");
    std::set<std::uint32_t> portrait;
    for (std::size_t i = 0; i < mango.pixels.size(); i += 4)
        portrait.insert(static_cast<std::uint32_t>(mango.pixels[i]) << 16 | mango.pixels[i + 1] << 8 |
                        mango.pixels[i + 2]);
    EXPECT_GE(portrait.size(), 3u) << "a host's portrait carries its initial";
    EXPECT_NE(mango.pixels, pepper.pixels);
    for (const char* currency : {"_BC", "_HC"}) {
        const Engine::RgbaImage picture = Decoded(currency);
        EXPECT_EQ(picture.pixels[3], 0) << currency << ": a drawn picture on clear, not a square";
        EXPECT_GT(OpaquePixels(picture), 64 * 4) << currency;
    }
}

} // namespace
} // namespace Quillmere
