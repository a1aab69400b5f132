/*
 * Makes and recognises GUID text. Two 64-bit draws from one shared generator become 32 hex digits,
 * while the check looks at length, dashes and digits but not at the version or variant bits.
 */
#include "engine/base/Guid.h"

#include <cctype>
#include <cstdint>
#include <mutex>
#include <random>

namespace Engine {

std::string Guid::NewGuidText() {
    // Independent of the game's seedable Random, so that seeding a test never repeats instance ids.
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t hi, lo;
    {
        // The generator changes state on each draw, so threads must take turns.
        std::lock_guard lock(mutex);
        hi = generator();
        lo = generator();
    }
    hi = (hi & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL; // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL; // variant 1
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        // Counted in digits, not characters: the dashes land at text positions 8, 13, 18 and 23,
        // where IsGuidText expects them.
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        std::uint64_t word = i < 16 ? hi : lo;
        int shift = 60 - 4 * (i % 16);
        text += kHex[(word >> shift) & 0xF];
    }
    return text;
}

bool Guid::IsGuidText(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

} // namespace Engine
