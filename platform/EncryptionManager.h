#pragma once
// Turns the text of an encrypted data file back into its JSON text. The file is one line: one ignored
// character, the 16-character initialisation vector, one ignored character, then the Base64 of the
// AES-128-CBC (PKCS#7) ciphertext.

#include <stdexcept>
#include <string>

#include "platform/EncryptionSettings.h"

namespace Tarnwick {

class EncryptionManager {
public:
    // Thrown for every text that does not decrypt; the message never holds the key or the text.
    class DecryptionError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit EncryptionManager(EncryptionSettings settings);

    // Decryption
    std::string Decrypt(const std::string& encryptedString) const;
    // Answers characters 1 to `saltLength` of `input` and leaves in `input` its text from character
    // `saltLength` + 2 on. Throws DecryptionError when `input` is shorter than `saltLength` + 2.
    static std::string RemoveSalt(std::string& input, std::size_t saltLength);

private:
    std::string _key;
};

} // namespace Tarnwick
