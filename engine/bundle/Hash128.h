#pragma once
// A 128-bit content hash: the first 16 bytes of the SHA-256 of a bundle's content, written as 32
// lower-case hexadecimal digits.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Hash128 {
    std::array<std::uint8_t, 16> bytes{};

    static Hash128 Of(std::string_view data);
    // Exactly 32 hexadecimal digits (either case); nothing for anything else.
    static std::optional<Hash128> Parse(std::string_view text);
    std::string ToString() const;

    bool operator==(const Hash128&) const = default;
};

} // namespace Engine
