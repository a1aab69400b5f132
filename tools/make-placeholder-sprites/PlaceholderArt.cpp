#include "tools/make-placeholder-sprites/PlaceholderArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/io/Crypto.h"
#include "engine/io/PngCodec.h"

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

// The word in up to three centred lines of letters, each as wide as the longest line allows.
Engine::RgbaImage Letters(const std::string& word, Rgb colour) {
    const int length = static_cast<int>(word.size());
    const int lines = length <= 4 ? 1 : length <= 10 ? 2 : 3;
    const int perLine = (length + lines - 1) / lines;
    const int cellWidth = kGlyphWidth + 1, cellHeight = kGlyphHeight + 1;
    const int scale = std::max(1, (kSize - 4) / std::max(perLine * cellWidth, lines * cellHeight));
    Engine::RgbaImage image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x)
            Put(image, x, y, colour, 0);
    }
    const int top = (kSize - (lines * cellHeight - 1) * scale) / 2;
    for (int line = 0; line < lines; ++line) {
        const std::string_view text = std::string_view(word).substr(
            static_cast<std::size_t>(line * perLine),
            static_cast<std::size_t>(std::min(perLine, length - line * perLine)));
        const int left = (kSize - (static_cast<int>(text.size()) * cellWidth - 1) * scale) / 2;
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
                            Put(image, x0 + dx, kSize - 1 - (y0 + dy), colour, 255);
                    }
                }
            }
        }
    }
    return image;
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
        // Darkened, so the letters read on the light buttons that show them untinted.
        return Encode(Letters(*label, Darker(colour)));
    }
    return Encode(Square(colour));
}

} // namespace Quillmere::PlaceholderArt
