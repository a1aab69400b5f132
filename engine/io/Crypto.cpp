/*
 * Wraps OpenSSL's digests, base64, AES and random source behind strings of raw bytes. Refused
 * cipher or base64 input gives an empty optional, while a failing digest or random source throws.
 * Both CBC directions share one helper, and sealing and opening agree on one layout: nonce,
 * ciphertext, tag. Nothing is kept between calls; each cipher call owns a context that is freed on
 * every return path.
 */
#include "engine/io/Crypto.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Engine {
namespace {

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// High half of the byte first, and always two digits: 0x0a becomes "0a".
std::string ToHex(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0f]);
    }
    return text;
}

// The buffer fits the largest digest and length tells how much was filled: MD5 fills 16 bytes and
// gives 32 characters, SHA-256 fills 32 and gives 64.
std::string Digest(const EVP_MD* md, std::string_view bytes) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out, &length, md, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    return ToHex(out, length);
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<std::string> Aes128Cbc(bool encrypt, std::string_view key, std::string_view iv,
                                     std::string_view input) {
    // OpenSSL takes bare pointers and reads 16 bytes from each, so a shorter key or iv would be
    // read past its end.
    if (key.size() != 16 || iv.size() != 16) return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) !=
        1) {
        return std::nullopt;
    }
    // Room for padding, which is on by default and adds 1 to 16 bytes: 20 bytes encrypt to 32, and
    // 16 bytes also to 32.
    std::vector<unsigned char> output(input.size() + 32);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    // Encrypting, this writes the padded last block; decrypting, it checks and strips the padding,
    // so a wrong key usually ends here.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(output.data()),
                       static_cast<std::size_t>(written + finalWritten));
}

} // namespace

std::string Crypto::Base64Encode(std::string_view bytes) {
    // Four characters for every three bytes begun: 5 bytes give 4 * (7 / 3) = 8. The encoder also
    // writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    // Stricter than the decoder, which skips whitespace at the ends: here whitespace, or a '='
    // before the padding, refuses the text.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (kBase64Alphabet.find(text[i]) == std::string_view::npos) return std::nullopt;
    }
    // Empty text is valid and decodes to an empty string, not to a missing result.
    if (text.empty()) return std::string();
    std::string bytes(text.size() / 4 * 3, '\0');
    int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // The decoder counts padding as zero bytes: "TQ==" reports 3, and taking off 2 leaves the
    // single byte "M".
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}

std::optional<std::string> Crypto::Aes128CbcDecrypt(std::string_view key, std::string_view iv,
                                                    std::string_view ciphertext) {
    // Padded ciphertext is always whole blocks and at least one, since even an empty plaintext
    // encrypts to 16 bytes.
    if (ciphertext.empty() || ciphertext.size() % 16 != 0) return std::nullopt;
    return Aes128Cbc(false, key, iv, ciphertext);
}

std::optional<std::string> Crypto::Aes128CbcEncrypt(std::string_view key, std::string_view iv,
                                                    std::string_view plaintext) {
    return Aes128Cbc(true, key, iv, plaintext);
}

std::string Crypto::Md5Hex(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::string Crypto::Sha256Hex(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}

// Throws on failure, so the zero-filled buffer is never handed out as random. A count of 0 gives
// an empty string without asking the source.
std::string Crypto::RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (count > 0 &&
        RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("secure random source failed");
    }
    return bytes;
}

// The count is in bytes, so 8 gives 16 characters.
std::string Crypto::RandomHex(std::size_t count) {
    const std::string bytes = RandomBytes(count);
    return ToHex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

namespace {
// Twelve bytes is GCM's default nonce length in OpenSSL, which is why no call sets it; another
// size would need one.
constexpr std::size_t kGcmNonce = 12;
constexpr std::size_t kGcmTag = 16;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
} // namespace

// The result is 28 bytes longer than the plaintext: 10 bytes seal to 12 + 10 + 16 = 38.
std::optional<std::string> Crypto::Aes256GcmSeal(std::string_view key, std::string_view plaintext,
                                                 std::string_view associatedData) {
    if (key.size() != 32) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    // Drawn afresh for each call, because GCM must not use a nonce twice with the same key. A
    // failing random source throws here.
    const std::string nonce = RandomBytes(kGcmNonce);
    std::string out = nonce;
    out.resize(kGcmNonce + plaintext.size() + kGcmTag);
    auto* cipher = reinterpret_cast<unsigned char*>(out.data()) + kGcmNonce;
    int length = 0;
    int total = 0;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) != 1)
        return std::nullopt;
    // A null output marks these bytes as authenticated only, and they must go in before the
    // plaintext. They are not stored in the result, so the opener has to supply the same ones.
    if (!associatedData.empty() && EVP_EncryptUpdate(ctx.get(), nullptr, &length, Bytes(associatedData),
                                                     static_cast<int>(associatedData.size())) != 1)
        return std::nullopt;
    if (EVP_EncryptUpdate(ctx.get(), cipher, &length, Bytes(plaintext), static_cast<int>(plaintext.size())) !=
        1)
        return std::nullopt;
    total = length;
    if (EVP_EncryptFinal_ex(ctx.get(), cipher + total, &length) != 1) return std::nullopt;
    total += length;
    // The tag exists only once the final step has run.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTag), cipher + total) != 1)
        return std::nullopt;
    return out;
}

std::optional<std::string> Crypto::Aes256GcmOpen(std::string_view key, std::string_view sealed,
                                                 std::string_view associatedData) {
    // Also keeps the subtraction below from wrapping around. Exactly 28 bytes is allowed and holds
    // an empty plaintext.
    if (key.size() != 32 || sealed.size() < kGcmNonce + kGcmTag) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const std::string_view nonce = sealed.substr(0, kGcmNonce);
    const std::string_view cipher = sealed.substr(kGcmNonce, sealed.size() - kGcmNonce - kGcmTag);
    // A copy, because the control call takes a non-const pointer.
    std::string tag(sealed.substr(sealed.size() - kGcmTag));
    std::string out(cipher.size(), '\0');
    int length = 0;
    int total = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) != 1)
        return std::nullopt;
    if (!associatedData.empty() && EVP_DecryptUpdate(ctx.get(), nullptr, &length, Bytes(associatedData),
                                                     static_cast<int>(associatedData.size())) != 1)
        return std::nullopt;
    // The text written here is not yet verified, so it must not leave this method before the final
    // step succeeds.
    if (EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &length, Bytes(cipher),
                          static_cast<int>(cipher.size())) != 1)
        return std::nullopt;
    total = length;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTag), tag.data()) != 1)
        return std::nullopt;
    // Compares the tag, which had to be set first. A wrong key, or a change to the nonce,
    // ciphertext, tag or associated data, fails here and gives no result.
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &length) != 1)
        return std::nullopt;
    total += length;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

} // namespace Engine
