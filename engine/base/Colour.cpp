/*
 * Converts colours to and from HTML text and blends them. Parsing splits on the leading '#':
 * without it the text is looked up as a name, with it the digits are checked and then read by
 * length. Writing rounds to 8 bits per channel, so a colour sent through text and back can differ
 * slightly.
 */
#include "engine/base/Colour.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace Engine {
namespace {

// Returns -1 for anything but a hex digit, which the parser uses as its validity test.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColour {
    const char* name;
    Colour colour;
};

// Names must be lower case, as the lookup lowers its input first. Keep the count equal to the
// entries: a larger one would leave null names for the lookup to compare with. "green" is half
// intensity here and "lime" is full, unlike Colour::Green().
constexpr std::array<NamedColour, 18> kNamed{{
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160.0f / 255, 1}},
    {"lightblue", {173.0f / 255, 216.0f / 255, 230.0f / 255, 1}},
    {"purple", {128.0f / 255, 0, 128.0f / 255, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {192.0f / 255, 192.0f / 255, 192.0f / 255, 1}},
    {"grey", {128.0f / 255, 128.0f / 255, 128.0f / 255, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 165.0f / 255, 0, 1}},
    {"brown", {165.0f / 255, 42.0f / 255, 42.0f / 255, 1}},
    {"maroon", {128.0f / 255, 0, 0, 1}},
    {"green", {0, 128.0f / 255, 0, 1}},
    {"olive", {128.0f / 255, 128.0f / 255, 0, 1}},
}};

int Channel(float v) {
    // Out-of-range channels are clamped, so the result always fits two hex digits. 0.5 gives
    // 127.5, which rounds to 128 and prints as 80.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::optional<Colour> Colour::TryParseHtmlString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower;
        // The cast to unsigned char matters because tolower is undefined for negative values other
        // than EOF.
        for (char c : text)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "gray") lower = "grey";
        for (const auto& named : kNamed) {
            if (lower == named.name) return named.colour;
        }
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    // Checked up front so that the two readers below never meet a -1.
    for (char c : hex) {
        if (HexDigit(c) < 0) return std::nullopt;
    }
    auto pair = [&](std::size_t i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
    // Multiplying by 17 doubles the digit: 8 becomes 136, the same as "88".
    auto single = [&](std::size_t i) { return HexDigit(hex[i]) * 17 / 255.0f; };
    switch (hex.size()) {
    case 3:
        return Colour{single(0), single(1), single(2), 1.0f};
    case 4:
        return Colour{single(0), single(1), single(2), single(3)};
    case 6:
        return Colour{pair(0), pair(2), pair(4), 1.0f};
    case 8:
        return Colour{pair(0), pair(2), pair(4), pair(6)};
    default:
        return std::nullopt;
    }
}

std::string Colour::ToHtmlStringRGB() const {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", Channel(r), Channel(g), Channel(b));
    return buffer;
}

std::string Colour::ToHtmlStringRGBA() const {
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", Channel(r), Channel(g), Channel(b), Channel(a));
    return buffer;
}

Colour Colour::Lerp(Colour a, Colour b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace Engine
