/*
 * Turns plain text into a data file's encrypted text under a 16-byte key, and reads such a key
 * from a file. Bad keys throw in the constructor but give an empty result in ReadKeyFile.
 */
#include "tools/encrypt-data/DataFileEncryptor.h"

#include <stdexcept>

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"

namespace Tools {

DataFileEncryptor::DataFileEncryptor(std::string key) : _key(std::move(key)) {
    if (_key.size() != 16) throw std::invalid_argument("The data-file key must be 16 ASCII characters");
}

std::string DataFileEncryptor::Encrypt(std::string_view plainText) const {
    // Hexadecimal digits keep the vector's 16 characters 16 bytes, as the reader expects.
    const std::string fillers = Engine::Crypto::RandomHex(1);
    // Each random byte becomes two digits: 8 give the vector's 16 characters, 1 gives both
    // fillers.
    const std::string iv = Engine::Crypto::RandomHex(8);
    auto ciphertext = Engine::Crypto::Aes128CbcEncrypt(_key, iv, plainText);
    if (!ciphertext) throw std::runtime_error("encryption failed");
    return fillers.substr(0, 1) + iv + fillers.substr(1, 1) + Engine::Crypto::Base64Encode(*ciphertext);
}

std::optional<std::string> DataFileEncryptor::ReadKeyFile(const std::string& path) {
    auto text = Engine::Files::ReadText(path);
    if (!text) return std::nullopt;
    // Strips Windows line ends too; other whitespace counts towards the 16.
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r'))
        text->pop_back();
    if (text->size() != 16) return std::nullopt;
    return text;
}

} // namespace Tools
