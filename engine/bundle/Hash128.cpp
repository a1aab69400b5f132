/*
 * Computes a hash with OpenSSL and converts it to and from hexadecimal text, high digit first in
 * both directions, so Parse reads back what ToString writes.
 */
#include "engine/bundle/Hash128.h"

#include <openssl/evp.h>

namespace Engine {

Hash128 Hash128::Of(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    Hash128 hash;
    // SHA-256 yields 32 bytes; the first 16 are kept and the rest dropped.
    for (std::size_t i = 0; i < hash.bytes.size(); ++i)
        hash.bytes[i] = digest[i];
    return hash;
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    Hash128 hash;
    for (std::size_t i = 0; i < 16; ++i) {
        int high = digit(text[i * 2]);
        int low = digit(text[i * 2 + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Two digits make a byte: "1f" gives 1 * 16 + 15 = 31.
        hash.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return hash;
}

std::string Hash128::ToString() const {
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (std::uint8_t byte : bytes) {
        // The high four bits come first, so 31 is written as "1f".
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

} // namespace Engine
