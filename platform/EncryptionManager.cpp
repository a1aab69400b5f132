/*
 * Decrypts data-file text in a fixed sequence: RemoveSalt cuts the initialisation vector off the
 * front, the rest is Base64-decoded, decrypted with the stored key and checked as UTF-8. A step
 * that fails throws DecryptionError, so a caller gets the whole plaintext or none of it.
 */
#include "platform/EncryptionManager.h"

#include <algorithm>

#include "engine/io/Crypto.h"

namespace Tarnwick {
namespace {

bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length, and 0 marks a byte that cannot start a
        // character. For e2 82 ac, e2 >> 4 is 0xe, so two more bytes must follow, each with the
        // top bits 10.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xe  ? 3
                             : (lead >> 3) == 0x1e ? 4
                                                   : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        }
        i += length;
    }
    return true;
}

// The end of the UTF-8 character that starts at `position` (a stray byte counts as one character).
std::size_t NextCharacter(const std::string& text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    std::size_t length = lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    // The clamp keeps a character cut off by the end of the text from moving the position past it.
    return std::min(position + length, text.size());
}

} // namespace

EncryptionManager::EncryptionManager(EncryptionSettings settings) : _key(std::move(settings.DataFileKey)) {
    // Checked once here, so Decrypt can rely on a key of AES-128 length.
    if (_key.size() != 16) throw std::invalid_argument("The data-file key must be 16 ASCII characters");
}

std::string EncryptionManager::RemoveSalt(std::string& input, std::size_t saltLength) {
    // Positions count characters, not bytes, so a non-ASCII character stays one character.
    std::size_t position = 0;
    std::size_t saltStart = 0;
    std::size_t saltEnd = 0;
    // Walks the ignored character, the salt and the second ignored character. With `saltLength` 4,
    // "xABCDyZZ" answers "ABCD" and leaves "ZZ"; a text of exactly `saltLength` + 2 characters
    // leaves "".
    for (std::size_t character = 0; character < saltLength + 2; ++character) {
        if (position >= input.size()) throw DecryptionError("Encrypted text is too short");
        if (character == 1) saltStart = position;
        position = NextCharacter(input, position);
        if (character == saltLength) saltEnd = position;
    }
    std::string salt = input.substr(saltStart, saltEnd - saltStart);
    input = input.substr(position);
    return salt;
}

std::string EncryptionManager::Decrypt(const std::string& encryptedString) const {
    std::string rest = encryptedString;
    const std::string iv = RemoveSalt(rest, 16);
    // Sixteen characters can be more than 16 bytes when one is not ASCII, and the cipher needs
    // exactly one 16-byte block.
    if (iv.size() != 16) throw DecryptionError("Initialisation vector is not 16 bytes");
    std::optional<std::string> ciphertext = Engine::Crypto::Base64Decode(rest);
    if (!ciphertext) throw DecryptionError("Encrypted text is not Base64");
    std::optional<std::string> plaintext = Engine::Crypto::Aes128CbcDecrypt(_key, iv, *ciphertext);
    if (!plaintext)
        throw DecryptionError("Encrypted text does not decrypt with the data-file key (bad padding)");
    // A wrong key can produce valid padding by chance, so the text itself is checked as well.
    if (!IsValidUtf8(*plaintext)) throw DecryptionError("Decrypted text is not UTF-8");
    return *plaintext;
}

} // namespace Tarnwick
