/*
 * Runs EncryptionManager over data files laid out as one marker character, a 16-character IV, a
 * second marker and Base64 of an AES-128-CBC ciphertext. FileText joins those pieces, so a case
 * can damage one and leave the others good. The expected values were made with openssl,
 * independently of the class under test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/EncryptionManager.h"

namespace {

using Tarnwick::EncryptionManager;
using Tarnwick::EncryptionSettings;

// Made with the openssl command line, key "Roostel-Data-K16", IV "0123456789abcdef":
//   printf '{"Items":[{"id":"_B001","name":"Robin"}]}' |
//     openssl enc -aes-128-cbc -K 526f6f7374656c2d446174612d4b3136 -iv 30313233343536373839616263646566
//     -base64 -A
constexpr const char* kCiphertext = "ZlrUxMJ98QmdnbwRza8W0MvkmyoE+qnV3fa0mRUnLh4+hChqlKLW5fSCp12jtkjT";
constexpr const char* kPlaintext = R"({"Items":[{"id":"_B001","name":"Robin"}]})";
// One block whose last byte is 0, which no PKCS#7 padding ends in (made with openssl -nopad).
constexpr const char* kBadPadding = "LpivHCLD0Sji8DiLfky70g==";

std::string FileText(char first, const std::string& iv, char separator, const std::string& base64) {
    return std::string(1, first) + iv + separator + base64;
}

} // namespace

TEST(EncryptionManager, DecryptsADataFileOfThePipelineAndIgnoresTheTwoMarkers) {
    // The default settings must carry the key named above kCiphertext, or neither file would
    // decrypt to kPlaintext.
    EncryptionManager manager{EncryptionSettings{}};
    EXPECT_EQ(manager.Decrypt(FileText('a', "0123456789abcdef", '=', kCiphertext)), kPlaintext);
    EXPECT_EQ(manager.Decrypt(FileText('Z', "0123456789abcdef", '#', kCiphertext)), kPlaintext);

    std::string text = FileText('a', "0123456789abcdef", '=', kCiphertext);
    // RemoveSalt edits its argument: it returns the 16 IV characters and cuts 1 + 16 + 1 = 18 from
    // the front, leaving the bare Base64.
    EXPECT_EQ(EncryptionManager::RemoveSalt(text, 16), "0123456789abcdef");
    EXPECT_EQ(text, kCiphertext);
}

TEST(EncryptionManager, EveryBadFileEndsInAClearFailure) {
    struct Case {
        const char* what;
        std::string text;
        std::string key;
    };
    const std::string iv = "0123456789abcdef";
    // The first text has 15 characters where the markers and IV alone take 18. "AAAAAAAA" decodes
    // to 6 bytes, short of a 16-byte block. The last IV is 14 characters plus a two-byte one, so
    // its length of 16 bytes is right and its content is what fails.
    const Case cases[] = {
        {"shorter than the two markers and the IV", "a0123456789abcd", "Roostel-Data-K16"},
        {"no ciphertext at all", FileText('a', iv, '=', ""), "Roostel-Data-K16"},
        {"ciphertext that is not Base64", FileText('a', iv, '=', "not*base64!"), "Roostel-Data-K16"},
        {"Base64 without its padding", FileText('a', iv, '=', "LpivHCLD0Sji8DiLfky70g"), "Roostel-Data-K16"},
        {"a partial block", FileText('a', iv, '=', "AAAAAAAA"), "Roostel-Data-K16"},
        {"bad padding", FileText('a', iv, '=', kBadPadding), "Roostel-Data-K16"},
        {"the wrong key", FileText('a', iv, '=', kCiphertext), "Another-Key-0016"},
        {"a non-ASCII IV character", FileText('a', "0123456789abcd\xC3\xA9", '=', kCiphertext),
         "Roostel-Data-K16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built outside the try: a key refused by the constructor would fail the test instead of
        // passing for a decryption error. "Another-Key-0016" therefore has 16 characters too.
        EncryptionManager manager{EncryptionSettings{c.key}};
        try {
            manager.Decrypt(c.text);
            ADD_FAILURE() << "decrypted";
        } catch (const EncryptionManager::DecryptionError& e) {
            EXPECT_EQ(std::string(e.what()).find(c.key), std::string::npos); // the key never shows
        }
    }
}

TEST(EncryptionManager, RefusesAKeyThatIsNotSixteenCharacters) {
    EXPECT_THROW(EncryptionManager(EncryptionSettings{"short"}), std::invalid_argument);
}
