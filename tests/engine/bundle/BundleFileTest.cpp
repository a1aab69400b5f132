/*
 * Packs assets into bundle bytes, reads them back, and checks that damaged data and unusable
 * folders are refused with a telling error. Entries pass from BundleFile::Write to Read for the
 * raw contents, or to AssetBundle, which decodes an asset when it is asked for. The packer tests
 * start one step earlier and turn files on disk into such entries by their names. Reading and
 * packing report failure through an empty result and an error string, while writing duplicate
 * names throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFile.h"
#include "engine/bundle/BundlePacker.h"
#include "engine/io/Files.h"
#include "engine/io/PngCodec.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Engine;

namespace {

// The pixels do not matter; the tests recognise an image by its size alone.
std::string Png(int width, int height) {
    auto bytes = PngCodec::Encode(RgbaImage(width, height));
    return std::string(bytes->begin(), bytes->end());
}

// The order counts, as the tests use positions and compare the list of names. Theme begins with a
// zero byte and is given its length explicitly, since a plain C string would end there. Bird finds
// its texture by the name Skin within the same bundle. Broken points to an audio clip, which packs
// without complaint and fails only when the material is loaded.
std::vector<BundleEntry> SampleEntries() {
    return {
        {"Localisation", BundleAssetKind::Text, R"({"Items":[]})"},
        {"Icons", BundleAssetKind::SpriteAtlas,
         EncodeSpriteAtlasPayload({{"Star", Png(2, 2)}, {"Moon", Png(4, 3)}})},
        {"Theme", BundleAssetKind::AudioClip, std::string("\0\1\2", 3)},
        {"Skin", BundleAssetKind::Texture, Png(8, 8)},
        {"Bird", BundleAssetKind::Material,
         R"({"Colours":{"_Color":"#FF000080"},"Floats":{"_Glossiness":0.5},"Textures":{"_MainTex":"Skin"}})"},
        {"Broken", BundleAssetKind::Material, R"({"Textures":{"_MainTex":"Theme"}})"}};
}

} // namespace

TEST(BundleFile, RoundTripsNamedAssetsWithHashAndCrc) {
    // Created before anything is loaded so that it catches the warning about the Broken material.
    TestSupport::LogCapture log;
    const std::string bytes = BundleFile::Write(SampleEntries());
    auto contents = BundleFile::Read(bytes);
    ASSERT_TRUE(contents.has_value());
    ASSERT_EQ(contents->entries.size(), 6u);
    EXPECT_EQ(contents->entries[2].bytes, std::string("\0\1\2", 3));
    // The hash covers everything after the header. The header stores it, so it could not be part
    // of its own input.
    EXPECT_EQ(contents->hash, Hash128::Of(std::string_view(bytes).substr(BundleFile::HeaderSize)));
    EXPECT_EQ(BundleFile::PeekHash(bytes), contents->hash);
    EXPECT_EQ(BundleFile::Write(SampleEntries()), bytes) << "packing is deterministic";
    // Reading again with the CRC just reported must succeed; the refusal test passes a different
    // one.
    EXPECT_TRUE(BundleFile::Read(bytes, contents->crc).has_value());

    auto bundle = AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"Localisation", "Icons", "Theme", "Skin", "Bird", "Broken"}));
    auto atlas = bundle->LoadAsset<SpriteAtlas>("Icons");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->GetSprite("Moon")->GetRect(), Rect(0, 0, 4, 3));
    // Asking for the wrong kind gives null even though the name exists, and does not disturb the
    // later load with the right kind.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("Icons"), nullptr) << "another kind";
    EXPECT_EQ(bundle->LoadAsset<SpriteAtlas>("Icons"), atlas) << "decoded once";
    EXPECT_EQ(bundle->LoadAsset<AudioClipFile>("Theme")->GetBytes(), std::string("\0\1\2", 3));

    auto material = bundle->LoadAsset<Material>("Bird");
    ASSERT_TRUE(material);
    // The colour string is in the order red, green, blue, alpha, so the last pair, hexadecimal 80,
    // is 128 of 255.
    EXPECT_EQ(material->GetMainColour(), Colour(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(material->GetFloat("_Glossiness"), 0.5f);
    ASSERT_TRUE(material->GetTexture("_MainTex"));
    EXPECT_EQ(material->GetTexture("_MainTex")->GetWidth(), 8);
    EXPECT_EQ(bundle->LoadAsset<Material>("Broken"), nullptr) << "a texture that is not one";
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Material Broken: texture _MainTex names no texture of its bundle"));
    // Broken is left out and does not make the whole call fail, so only Bird is returned.
    EXPECT_EQ(bundle->LoadAllAssets<Material>().size(), 1u);
    // Unloading empties the bundle, but the atlas is kept alive by the pointer the test still
    // holds.
    bundle->Unload();
    EXPECT_EQ(atlas->GetSpriteCount(), 2u) << "taken assets outlive the unload";
    EXPECT_FALSE(bundle->Contains("Icons"));
}

TEST(BundleFile, RefusesDamagedOrForeignFiles) {
    const std::string good = BundleFile::Write(SampleEntries());
    // Flipping a single bit guarantees that the byte really changes, whatever its value was.
    auto flipped = [&](std::size_t at) {
        std::string bad = good;
        bad[at] = static_cast<char>(bad[at] ^ 0x40);
        return bad;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::uint32_t expectedCrc;
        const char* error;
    };
    // The wording shows the order of the checks. A missing last byte is reported as truncation
    // before any checksum, and a changed payload byte, which spoils both CRC and hash, is reported
    // as a CRC mismatch. The stored hash lies in the header, outside the CRC, so only the hash
    // comparison finds that change.
    const Case cases[] = {
        {"empty", "", 0, "not a content bundle"},
        {"foreign", std::string(64, 'x'), 0, "not a content bundle"},
        {"version", flipped(5), 0, "unsupported bundle format version"},
        {"truncated", good.substr(0, good.size() - 1), 0, "truncated"},
        {"payload byte", flipped(good.size() - 2), 0, "CRC mismatch"},
        {"stored hash", flipped(9), 0, "content hash mismatch"},
        {"expected CRC", good, 12345, "differs from the expected CRC"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BundleFile::Read(c.bytes, c.expectedCrc, &error).has_value()) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    // Names must be unique across kinds, because an asset is looked up by its name.
    EXPECT_THROW(BundleFile::Write({{"a", BundleAssetKind::Text, ""}, {"a", BundleAssetKind::Font, ""}}),
                 std::invalid_argument);
}

TEST(BundlePacker, MapsFilesToAssetKindsByName) {
    TestSupport::TempDir dir;
    const auto folder = dir.Path() / "birdsprites";
    // Kept in sorted order, since the collected entries are compared with it by position; a new
    // row has to go in its sorted place.
    const std::vector<std::pair<std::string, BundleAssetKind>> files = {
        {"Bird.mat.json", BundleAssetKind::Material},
        {"Flight.controller.json", BundleAssetKind::AnimatorController},
        {"Fonts.ttf", BundleAssetKind::Font},
        {"Leaf.texture.png", BundleAssetKind::Texture},
        {"Localisation.json", BundleAssetKind::Text},
        {"Robin.png", BundleAssetKind::Sprite},
        {"Tweet.wav", BundleAssetKind::AudioClip},
    };
    for (const auto& [name, kind] : files)
        Files::WriteTextAtomic(folder / name, name);
    // Hidden files are skipped, so the entry count below must still equal the table's size.
    Files::WriteTextAtomic(folder / ".DS_Store", "ignored");
    std::string error;
    auto entries = BundlePacker::CollectFolder(folder, &error);
    ASSERT_TRUE(entries.has_value()) << error;
    ASSERT_EQ(entries->size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ((*entries)[i].kind, files[i].second) << files[i].first;
        EXPECT_EQ((*entries)[i].bytes, files[i].first);
    }
    // The whole compound ending is removed, not just the last part: Bird.mat.json becomes Bird,
    // and Leaf.texture.png becomes Leaf.
    EXPECT_EQ((*entries)[0].name, "Bird");
    EXPECT_EQ((*entries)[3].name, "Leaf");

    // Robin.png already gives the name Robin, and a differing kind does not excuse the clash.
    // Added only now because it makes the whole folder fail.
    Files::WriteTextAtomic(folder / "Robin.txt", "clash");
    EXPECT_FALSE(BundlePacker::CollectFolder(folder, &error).has_value());
    EXPECT_NE(error.find("give the asset name Robin"), std::string::npos) << error;

    // Each folder below the root becomes a bundle named after it, and the space makes this name
    // unusable as an id.
    Files::WriteTextAtomic(dir.Path() / "root" / "bad name" / "a.txt", "x");
    EXPECT_FALSE(
        BundlePacker::PackAll(dir.Path() / "root", dir.Path() / "out", "Android", &error).has_value());
    EXPECT_NE(error.find("not a usable bundle id"), std::string::npos) << error;
}
