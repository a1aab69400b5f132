// make-placeholder-sprites: draws a simple placeholder sprite for every item and icon id the game asks
// the bundles for, into the bundle source folder the sprite routing sends it to, so that the packed
// bundles answer every request. Also writes the placeholder clips, fruit sprites and bird materials.
//   make-placeholder-sprites MASTER_DATA BUNDLE_SOURCE_ROOT
// Ids are read from the master data (every definition id, and the ids its records name); files already
// present in the bundle sources (authored art) are kept. Exit status 1 on any error.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/content/AssetManager.h"
#include "core/data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/PngCodec.h"

namespace {

using Quillmere::AssetManager;

// A square in a colour taken from the id's digest, with a darker border, so placeholders tell apart.
std::string PlaceholderPng(const std::string& id) {
    const std::string digest = Engine::Crypto::Md5Hex(id);
    auto channel = [&](int i) {
        return static_cast<std::uint8_t>(
            std::stoi(digest.substr(static_cast<std::size_t>(i) * 2, 2), nullptr, 16));
    };
    const std::uint8_t r = channel(0), g = channel(1), b = channel(2);
    constexpr int kSize = 64;
    Engine::RgbaImage image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool border = x < 4 || y < 4 || x >= kSize - 4 || y >= kSize - 4;
            std::uint8_t* pixel = image.pixels.data() + image.Offset(x, y);
            pixel[0] = border ? static_cast<std::uint8_t>(r / 2) : r;
            pixel[1] = border ? static_cast<std::uint8_t>(g / 2) : g;
            pixel[2] = border ? static_cast<std::uint8_t>(b / 2) : b;
            pixel[3] = 255;
        }
    }
    auto bytes = Engine::PngCodec::Encode(image);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// A tenth of a second of silence: 8 kHz, mono, 8-bit PCM.
std::string SilentWav() {
    constexpr std::uint32_t kSamples = 800;
    std::string wav;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](std::uint16_t v) {
        for (int i = 0; i < 2; ++i)
            wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    wav += "RIFF";
    put32(36 + kSamples);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);    // PCM
    put16(1);    // mono
    put32(8000); // sample rate
    put32(8000); // bytes per second
    put16(1);    // block align
    put16(8);    // bits per sample
    wav += "data";
    put32(kSamples);
    wav.append(kSamples, static_cast<char>(0x80));
    return wav;
}

void CollectIds(const Engine::Json::Value& value, std::set<std::string>& ids) {
    static const std::regex kItemId("_[A-Z]{1,2}[0-9]{0,3}|_I_[A-Za-z0-9_]+");
    if (value.is_object() || value.is_array()) {
        for (const auto& child : value)
            CollectIds(child, ids);
    } else if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (std::regex_match(text, kItemId)) ids.insert(text);
    }
}

bool WriteIfMissing(const std::filesystem::path& path, const std::string& bytes, int& written) {
    if (Engine::Files::Exists(path)) return true;
    if (bytes.empty() || !Engine::Files::WriteTextAtomic(path, bytes)) {
        std::fprintf(stderr, "make-placeholder-sprites: cannot write %s\n", path.string().c_str());
        return false;
    }
    ++written;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-placeholder-sprites MASTER_DATA BUNDLE_SOURCE_ROOT\n");
        return 1;
    }
    Engine::Log::SetConsoleEnabled(false);
    auto text = Engine::Files::ReadText(argv[1]);
    Quillmere::DataManager data;
    if (!text || !data.LoadMasterDataFromText(*text)) {
        std::fprintf(stderr, "make-placeholder-sprites: cannot read the master data %s\n", argv[1]);
        return 1;
    }
    std::set<std::string> ids = {"_XP", "Icon_Parrots", "Icon_Kingfishers", "Icon_SmallBirds"};
    CollectIds(Engine::Json::Value::parse(*text), ids);
    for (const auto& [furniture, icon] : data.FURNITURE_ICONS)
        ids.insert(icon);
    for (const auto& bird : data.GetAllBirds()) {
        for (const auto& icon : data.GetActivityIconsForBirdID(bird.id))
            ids.insert(icon);
    }

    const std::filesystem::path root = argv[2];
    int written = 0;
    for (const auto& id : ids) {
        auto bundle = AssetManager::SpriteBundleForID(id);
        if (!bundle || !WriteIfMissing(root / *bundle / (id + ".png"), PlaceholderPng(id), written)) return 1;
    }
    // The fruit of the fruit minigames, asked for by their kind's name in lower case.
    for (const char* fruit : {"apple", "banana", "cabbage", "orange", "peach", "pear", "pineapple",
                              "pomegranate", "pumpkin", "raspberry", "strawberry", "tomato"}) {
        if (!WriteIfMissing(root / AssetManager::FruitSprites / (std::string(fruit) + ".png"),
                            PlaceholderPng(fruit), written))
            return 1;
    }
    // Bird skins, including the warm-up material.
    std::vector<std::string> materials = {"_B099"};
    for (const auto& bird : data.GetAllBirds())
        materials.push_back(bird.id);
    for (const auto& vip : data.GetVIPData())
        materials.push_back(vip.id);
    for (const auto& name : materials) {
        const std::string digest = Engine::Crypto::Md5Hex(name);
        if (!WriteIfMissing(root / AssetManager::BirdMaterials / (name + ".mat.json"),
                            R"({"Colours":{"_Color":"#)" + digest.substr(0, 6) + R"(FF"}})", written))
            return 1;
    }
    // One silent clip per sound bundle.
    for (const char* bundle :
         {AssetManager::Music, AssetManager::Ambience, AssetManager::BirdSounds, AssetManager::Effects}) {
        if (!WriteIfMissing(root / bundle / "Silence.wav", SilentWav(), written)) return 1;
    }
    std::printf("%d placeholder files written to %s\n", written, root.string().c_str());
    return 0;
}
