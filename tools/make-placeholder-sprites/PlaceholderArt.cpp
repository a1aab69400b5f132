#include "tools/make-placeholder-sprites/PlaceholderArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/io/Crypto.h"
#include "engine/io/PngCodec.h"
#include "engine/render/PlaceholderGlyphs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Quillmere::PlaceholderArt {

namespace {

constexpr int kSize = 64;
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// 5 × 7 capitals and digits, row by row; a '1' is a lit pixel.
constexpr std::string_view kGlyphChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::array<std::string_view, 36> kGlyphs = {
    "01110100011000111111100011000110001", "11110100011000111110100011000111110",
    "01110100011000010000100001000101110", "11100100101000110001100011001011100",
    "11111100001000011110100001000011111", "11111100001000011110100001000010000",
    "01110100011000010111100011000101111", "10001100011000111111100011000110001",
    "01110001000010000100001000010001110", "00111000100001000010000101001001100",
    "10001100101010011000101001001010001", "10000100001000010000100001000011111",
    "10001110111010110101100011000110001", "10001100011100110101100111000110001",
    "01110100011000110001100011000101110", "11110100011000111110100001000010000",
    "01110100011000110001101011001001101", "11110100011000111110101001001010001",
    "01111100001000001110000010000111110", "11111001000010000100001000010000100",
    "10001100011000110001100011000101110", "10001100011000110001100010101000100",
    "10001100011000110101101011010101010", "10001100010101000100010101000110001",
    "10001100011000101010001000010000100", "11111000010001000100010001000011111",
    "01110100011001110101110011000101110", "00100011000010000100001000010001110",
    "01110100010000100010001000100011111", "11111000100010000010000011000101110",
    "00010001100101010010111110001000010", "11111100001111000001000011000101110",
    "00110010001000011110100011000101110", "11111000010001000100010000100001000",
    "01110100011000101110100011000101110", "01110100011000101111000010001001100"};

struct Rgb {
    std::uint8_t r, g, b;
};

Rgb Darker(Rgb colour) {
    return {static_cast<std::uint8_t>(colour.r / 2), static_cast<std::uint8_t>(colour.g / 2),
            static_cast<std::uint8_t>(colour.b / 2)};
}

Rgb DigestColour(const std::string& id) {
    const std::string digest = Engine::Crypto::Md5Hex(id);
    auto channel = [&](int i) {
        return static_cast<std::uint8_t>(
            std::stoi(digest.substr(static_cast<std::size_t>(i) * 2, 2), nullptr, 16));
    };
    return {channel(0), channel(1), channel(2)};
}

void Put(Engine::RgbaImage& image, int x, int y, Rgb colour, std::uint8_t alpha) {
    std::uint8_t* pixel = image.pixels.data() + image.Offset(x, y);
    pixel[0] = colour.r;
    pixel[1] = colour.g;
    pixel[2] = colour.b;
    pixel[3] = alpha;
}

std::string Encode(const Engine::RgbaImage& image) {
    auto bytes = Engine::PngCodec::Encode(image);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A darker border, so that neighbouring squares of like colours still show their edges.
Engine::RgbaImage Square(Rgb colour) {
    Engine::RgbaImage image(kSize, kSize);
    const Rgb border = Darker(colour);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool edge = x < 4 || y < 4 || x >= kSize - 4 || y >= kSize - 4;
            Put(image, x, y, edge ? border : colour, 255);
        }
    }
    return image;
}

// WCAG contrast between two colours (1 to 21).
float Contrast(Rgb a, Rgb b) {
    auto luminance = [](Rgb c) {
        auto linear = [](std::uint8_t v) {
            const float f = static_cast<float>(v) / 255.0f;
            return f <= 0.03928f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The colour darkened until it reads on `ground` at 4.5:1 or more.
Rgb ReadableOn(Rgb colour, Rgb ground) {
    while (Contrast(colour, ground) < 4.5f && (colour.r | colour.g | colour.b) != 0) {
        colour = {static_cast<std::uint8_t>(colour.r * 4 / 5), static_cast<std::uint8_t>(colour.g * 4 / 5),
                  static_cast<std::uint8_t>(colour.b * 4 / 5)};
    }
    return colour;
}

// The word whole on one centred line, as large as the picture allows: a long word gets smaller
// letters, never a break.
void DrawLetters(Engine::RgbaImage& image, const std::string& word, Rgb colour) {
    const int size = image.width;
    const int length = std::max(1, static_cast<int>(word.size()));
    const int lines = 1, perLine = length;
    const int cellWidth = kGlyphWidth + 1, cellHeight = kGlyphHeight + 1;
    const int scale = std::max(1, (size - 8) / std::max(perLine * cellWidth, lines * cellHeight));
    const int top = (size - (lines * cellHeight - 1) * scale) / 2;
    for (int line = 0; line < lines; ++line) {
        const std::string_view text = std::string_view(word).substr(
            static_cast<std::size_t>(line * perLine),
            static_cast<std::size_t>(std::min(perLine, length - line * perLine)));
        const int left = (size - (static_cast<int>(text.size()) * cellWidth - 1) * scale) / 2;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto glyph = kGlyphChars.find(text[i]);
            if (glyph == std::string_view::npos) continue;
            for (int row = 0; row < kGlyphHeight; ++row) {
                for (int column = 0; column < kGlyphWidth; ++column) {
                    if (kGlyphs[glyph][static_cast<std::size_t>(row * kGlyphWidth + column)] != '1') continue;
                    const int x0 = left + (static_cast<int>(i) * cellWidth + column) * scale;
                    // Counted from the top here; the picture's rows count from the bottom.
                    const int y0 = top + (line * cellHeight + row) * scale;
                    for (int dy = 0; dy < scale; ++dy) {
                        for (int dx = 0; dx < scale; ++dx)
                            Put(image, x0 + dx, size - 1 - (y0 + dy), colour, 255);
                    }
                }
            }
        }
    }
}

// The word in letters on a clear ground, on a finer picture when a long word would otherwise get
// strokes of a single pixel, which scaling on screen would grey out.
Engine::RgbaImage Letters(const std::string& word, Rgb colour) {
    int size = kSize;
    while (size<4 * kSize&& static_cast<int>(word.size()) * (kGlyphWidth + 1) * 2> size - 8)
        size *= 2;
    Engine::RgbaImage image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            Put(image, x, y, colour, 0);
    }
    DrawLetters(image, word, colour);
    return image;
}

// A built-in glyph picture (the coin, the feather) as an image.
std::optional<Engine::RgbaImage> Glyph(std::string_view name) {
    const auto sprite = Engine::PlaceholderGlyphs::Draw(name);
    if (!sprite) return std::nullopt;
    const Engine::Texture& texture = *sprite->GetTexture();
    Engine::RgbaImage image(texture.GetWidth(), texture.GetHeight());
    for (int y = 0; y < texture.GetHeight(); ++y) {
        for (int x = 0; x < texture.GetWidth(); ++x) {
            const Engine::Colour c = texture.GetPixel(x, y);
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            Put(image, x, y, {byte(c.r), byte(c.g), byte(c.b)}, byte(c.a));
        }
    }
    return image;
}

// A white shape on clear (the interface tints it), edges smoothed by sampling each pixel four times;
// `inside` takes coordinates in 0..1 from the lower left.
template <class Inside> Engine::RgbaImage Shape(Inside inside) {
    Engine::RgbaImage image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int covered = 0;
            for (int s = 0; s < 4; ++s)
                covered += inside((static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / kSize,
                                  (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / kSize)
                               ? 1
                               : 0;
            Put(image, x, y, {255, 255, 255}, static_cast<std::uint8_t>(covered * 255 / 4));
        }
    }
    return image;
}

// A five-pointed white star on clear (the interface tints it).
Engine::RgbaImage Star() {
    std::array<std::array<float, 2>, 10> points{};
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? 0.48f : 0.2f;
        const float angle = 3.14159265f / 2.0f + static_cast<float>(i) * 3.14159265f / 5.0f;
        points[static_cast<std::size_t>(i)] = {0.5f + radius * std::cos(angle),
                                               0.47f + radius * std::sin(angle)};
    }
    return Shape([&](float x, float y) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto& a = points[i];
            const auto& b = points[j];
            if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
        }
        return in;
    });
}

// The targeter's ring around whatever it marks.
Engine::RgbaImage Ring() {
    return Shape([](float x, float y) {
        const float r = std::hypot(x - 0.5f, y - 0.5f);
        return r <= 0.48f && r >= 0.36f;
    });
}

// An arrow pointing down on the screen: a shaft above a head whose tip touches the bottom edge.
Engine::RgbaImage Arrow() {
    return Shape([](float x, float y) {
        const bool shaft = y >= 0.45f && y <= 0.96f && std::fabs(x - 0.5f) <= 0.12f;
        const bool head = y >= 0.04f && y < 0.5f && std::fabs(x - 0.5f) <= (y - 0.04f) * 0.95f;
        return shaft || head;
    });
}

// The word an item's square shows: its id without the underscore ("_C001" is "C001"); none for other
// ids (panels and backings stay plain).
std::optional<std::string> ItemWord(const std::string& id) {
    if (id.size() < 2 || id.size() > 8 || id[0] != '_' || !std::isupper(static_cast<unsigned char>(id[1])))
        return std::nullopt;
    if (!std::all_of(id.begin() + 1, id.end(),
                     [](unsigned char c) { return std::isupper(c) || std::isdigit(c); }))
        return std::nullopt;
    return id.substr(1);
}

// A portrait ("grandma-2-icon", "MrsPepperIcon") shows its initial, so that two hosts tell apart by
// letter as well as by colour.
std::optional<std::string> PortraitInitial(const std::string& id) {
    std::string lower = id;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower.size() <= 4 || !lower.ends_with("icon") || id.starts_with("_") || id.starts_with("Icon_") ||
        !std::isalpha(static_cast<unsigned char>(id[0])))
        return std::nullopt;
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(id[0]))));
}

} // namespace

std::optional<std::string> IconLabel(const std::string& id) {
    std::string word;
    for (std::string_view prefix : {"_I_attention_", "_I_radial_"}) {
        if (id.size() > prefix.size() && id.starts_with(prefix)) word = id.substr(prefix.size());
    }
    if (id == "_I_cleaning") word = "clean";
    if (word.empty()) return std::nullopt;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return word;
}

std::string Png(const std::string& id) {
    const Rgb colour = DigestColour(id);
    if (auto label = IconLabel(id)) {
        // Dark enough to read on the white and cream buttons that show them untinted.
        return Encode(Letters(*label, ReadableOn(Darker(colour), {255, 255, 255})));
    }
    if (id == "_I_star") return Encode(Star());
    if (id == "_I_tutorial_arrow") return Encode(Arrow());
    if (id == "_I_guidance_ring") return Encode(Ring());
    // The currencies look like what they are.
    if (id == "_BC" || id == "_HC") {
        if (auto glyph = Glyph(id == "_BC" ? "coin" : "feather")) return Encode(*glyph);
    }
    Engine::RgbaImage square = Square(colour);
    if (auto word = ItemWord(id) ? ItemWord(id) : PortraitInitial(id)) {
        const Rgb ink = Contrast({255, 255, 255}, colour) >= Contrast({0, 0, 0}, colour) ? Rgb{255, 255, 255}
                                                                                         : Rgb{0, 0, 0};
        DrawLetters(square, *word, ink);
    }
    return Encode(square);
}

} // namespace Quillmere::PlaceholderArt
