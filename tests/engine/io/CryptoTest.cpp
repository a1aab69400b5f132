/*
 * Checks encoding, hashing, random text and AES helpers against fixed values and by round trips.
 * Input that cannot be decoded or decrypted is expected to give an empty optional, not a partial
 * result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/io/Crypto.h"

using Engine::Crypto;

TEST(Crypto, Base64IsStrict) {
    struct Case {
        std::string text;
        // Holds no value where decoding must be refused. A row with a value is also encoded again
        // and must give back exactly the same text.
        std::optional<std::string> bytes;
    };
    // The two-byte row passes its length explicitly because its first byte is zero, where a plain
    // C string would end.
    const Case cases[] = {
        {"", std::string()},          {"Zg==", std::string("f")},           {"Zm8=", std::string("fo")},
        {"Zm9v", std::string("foo")}, {"AP8=", std::string("\x00\xff", 2)}, {"Zg", std::nullopt}, // unpadded
        {"Zm9v\n", std::nullopt},   // white space
        {"Zm9*", std::nullopt},     // outside the alphabet
        {"Z===", std::nullopt},     // too much padding
        {"Zg==Zg==", std::nullopt}, // padding inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Crypto::Base64Decode(c.text), c.bytes) << c.text;
        if (c.bytes) {
            EXPECT_EQ(Crypto::Base64Encode(*c.bytes), c.text);
        }
    }
}

TEST(Crypto, DigestsMatchTheirReferenceValues) {
    EXPECT_EQ(Crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Two hex digits for each byte: 16 bytes give 32 characters.
    EXPECT_EQ(Crypto::RandomHex(16).size(), 32u);
    EXPECT_NE(Crypto::RandomHex(16), Crypto::RandomHex(16));
}

TEST(Crypto, AesCbcRoundTripsAndRefusesWrongSizes) {
    const std::string key = "0123456789abcdef";
    const std::string iv = "fedcba9876543210";
    // The lengths lie around the 16-byte block: 0, 1, 16 and 33 bytes become 16, 16, 32 and 48. A
    // full block gains a whole block of padding.
    for (const std::string& plain :
         {std::string(), std::string("x"), std::string(16, 'a'), std::string(33, 'b')}) {
        auto cipher = Crypto::Aes128CbcEncrypt(key, iv, plain);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size() % 16, 0u);
        EXPECT_GT(cipher->size(), plain.size()); // PKCS#7 always pads
        EXPECT_EQ(Crypto::Aes128CbcDecrypt(key, iv, *cipher), plain);
    }
    // Each call spoils one thing: the key's length, the IV's length, then the cipher text, which
    // must be a non-zero multiple of 16 bytes.
    EXPECT_FALSE(Crypto::Aes128CbcDecrypt("short", iv, std::string(16, 'c')));
    EXPECT_FALSE(Crypto::Aes128CbcDecrypt(key, "short", std::string(16, 'c')));
    EXPECT_FALSE(Crypto::Aes128CbcDecrypt(key, iv, ""));
    EXPECT_FALSE(Crypto::Aes128CbcDecrypt(key, iv, std::string(15, 'c')));
}
