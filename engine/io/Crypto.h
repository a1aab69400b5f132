#pragma once
// Cryptography and encoding over OpenSSL's EVP interfaces: AES-128-CBC decryption with PKCS#7 padding,
// AES-256-GCM sealing,
// MD5 and SHA-256 digests, strict Base64 and random bytes. Nothing here logs what it is given.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Crypto {
public:
    // Base64. Decoding is strict: standard alphabet, padded to a multiple of four, no white space;
    // anything else answers nothing.
    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text);

    // AES-128 in CBC mode with PKCS#7 padding. `key` and `iv` must be 16 bytes each; wrong sizes, an
    // empty or partial ciphertext and bad padding all answer nothing.
    static std::optional<std::string> Aes128CbcDecrypt(std::string_view key, std::string_view iv,
                                                       std::string_view ciphertext);
    static std::optional<std::string> Aes128CbcEncrypt(std::string_view key, std::string_view iv,
                                                       std::string_view plaintext);

    // AES-256 in GCM mode for data at rest. `key` must be 32 bytes. Sealing picks a fresh 12-byte nonce
    // and answers nonce, ciphertext and 16-byte tag in one string; opening answers nothing for a wrong
    // key, wrong associated data, a changed byte or a short text.
    static std::optional<std::string> Aes256GcmSeal(std::string_view key, std::string_view plaintext,
                                                    std::string_view associatedData = {});
    static std::optional<std::string> Aes256GcmOpen(std::string_view key, std::string_view sealed,
                                                    std::string_view associatedData = {});

    // Digests as lower-case hexadecimal text.
    static std::string Md5Hex(std::string_view bytes);
    static std::string Sha256Hex(std::string_view bytes);

    // `count` bytes from the system's secure random source, as lower-case hexadecimal text.
    static std::string RandomHex(std::size_t count);
    // `count` raw bytes from the same source.
    static std::string RandomBytes(std::size_t count);
};

} // namespace Engine
