#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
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
    return image ? *image : Engine::RgbaImage(0, 0);
}

int OpaquePixels(const Engine::RgbaImage& image) {
    int opaque = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        opaque += image.pixels[i] == 255 ? 1 : 0;
    return opaque;
}

TEST(PlaceholderArtTest, TintedIconsAreLabelledWithTheirWord) {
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
    EXPECT_EQ(OpaquePixels(square), 64 * 64);

    const Engine::RgbaImage nest = Decoded("_I_attention_nest");
    const Engine::RgbaImage seeds = Decoded("_I_attention_seeds");
    const Engine::RgbaImage longest = Decoded("_I_radial_questionmark");
    for (const auto* icon : {&nest, &seeds, &longest}) {
        ASSERT_EQ(icon->width, 64);
        EXPECT_EQ(icon->pixels[3], 0) << "the corner is clear";
        EXPECT_GT(OpaquePixels(*icon), 64) << "the letters are drawn";
        EXPECT_LT(OpaquePixels(*icon), 64 * 64 / 2);
    }
    // Tinted one colour, two kinds still look different.
    int differing = 0;
    for (std::size_t i = 3; i < nest.pixels.size(); i += 4)
        differing += nest.pixels[i] != seeds.pixels[i] ? 1 : 0;
    EXPECT_GT(differing, 64);
}

} // namespace
} // namespace Quillmere
