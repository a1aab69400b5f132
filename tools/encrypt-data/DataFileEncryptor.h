#pragma once
// Writes data files in the encrypted format the game decrypts: one filler character, a fresh random
// 16-character initialisation vector, one filler character, then the Base64 of the AES-128-CBC
// (PKCS#7) ciphertext under the data-file key.

#include <optional>
#include <string>
#include <string_view>

namespace Tools {

class DataFileEncryptor {
public:
    // `key` must be 16 bytes (std::invalid_argument otherwise).
    explicit DataFileEncryptor(std::string key);

    std::string Encrypt(std::string_view plainText) const;
    // The key from a file holding exactly the 16 characters (a trailing newline is allowed); nothing
    // when the file cannot be read or holds something else.
    static std::optional<std::string> ReadKeyFile(const std::string& path);

private:
    std::string _key;
};

} // namespace Tools
