#pragma once
// An RGBA colour with float channels in 0..1, plus HTML colour text.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Colour() = default;
    constexpr Colour(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Colour White() { return {1, 1, 1, 1}; }
    static constexpr Colour Black() { return {0, 0, 0, 1}; }
    static constexpr Colour Clear() { return {0, 0, 0, 0}; }
    static constexpr Colour Red() { return {1, 0, 0, 1}; }
    static constexpr Colour Green() { return {0, 1, 0, 1}; }
    static constexpr Colour Blue() { return {0, 0, 1, 1}; }
    static constexpr Colour Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Colour Grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    // "#RGB", "#RRGGBB", "#RRGGBBAA" (also "#RGBA") or a named colour; nothing for anything else.
    static std::optional<Colour> TryParseHtmlString(std::string_view text);
    // "RRGGBB" and "RRGGBBAA" in upper case, without '#'.
    std::string ToHtmlStringRGB() const;
    std::string ToHtmlStringRGBA() const;

    static Colour Lerp(Colour a, Colour b, float t); // t clamped to 0..1
    Colour operator*(const Colour& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Colour operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Colour operator+(const Colour& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(const Colour&) const = default;
};

} // namespace Engine
