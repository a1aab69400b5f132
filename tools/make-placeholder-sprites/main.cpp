// make-placeholder-sprites: draws a simple placeholder sprite for every sprite id the game names, into
// the bundle source folder the sprite routing sends it to, so that the packed bundles answer every
// request (the fruit sprites among them). Also writes the placeholder clips and bird materials.
//   make-placeholder-sprites MASTER_DATA BUNDLE_SOURCE_ROOT [OBJECT_TREE_FOLDER...]
// Ids come from the master data, the sprite properties of the templates and scenes under the object-tree
// folders, and the code's table (NamedSpriteIds); files already present in the bundle sources
// (authored art) are kept. Exit status 1 on any error.
//   make-placeholder-sprites --shelf FOLDER NAME...   writes the shelf's icons "Icon_{NAME}_Event.png".

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/content/AssetManager.h"
#include "core/data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "tools/make-placeholder-sprites/NamedSpriteIds.h"
#include "tools/make-placeholder-sprites/PlaceholderArt.h"

namespace {

using Quillmere::AssetManager;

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

// Every json file below `folder`, in name order.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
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
    // The shelf's game icons, served beside the bundles: make-placeholder-sprites --shelf FOLDER NAME...
    if (argc >= 3 && std::string(argv[1]) == "--shelf") {
        int written = 0;
        std::error_code error;
        std::filesystem::create_directories(argv[2], error);
        for (int i = 3; i < argc; ++i) {
            const std::string file = std::string("Icon_") + argv[i] + "_Event";
            if (!WriteIfMissing(std::filesystem::path(argv[2]) / (file + ".png"),
                                Quillmere::PlaceholderArt::Png(file), written))
                return 1;
        }
        std::printf("%d shelf icons written to %s\n", written, argv[2]);
        return 0;
    }
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: make-placeholder-sprites MASTER_DATA BUNDLE_SOURCE_ROOT [OBJECT_TREE_FOLDER...]\n");
        return 1;
    }
    Engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path masterData = argv[1];
    auto text = Engine::Files::ReadText(masterData);
    Quillmere::DataManager data;
    Quillmere::NamedSpriteIds ids;
    if (!text || !data.LoadMasterDataFromText(*text) ||
        !ids.AddMasterData(*text, masterData.filename().string())) {
        std::fprintf(stderr, "make-placeholder-sprites: cannot read the master data %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const std::filesystem::path folder = argv[i];
        if (!std::filesystem::is_directory(folder)) {
            std::fprintf(stderr, "make-placeholder-sprites: no folder %s\n", argv[i]);
            return 1;
        }
        for (const auto& file : JsonFiles(folder)) {
            auto tree = Engine::Files::ReadText(file);
            const std::string where = file.lexically_relative(folder.parent_path()).generic_string();
            if (!tree || !ids.AddObjectTree(*tree, where)) {
                std::fprintf(stderr, "make-placeholder-sprites: cannot read %s\n", file.string().c_str());
                return 1;
            }
        }
    }
    ids.AddCodeIds();

    const std::filesystem::path root = argv[2];
    int written = 0;
    for (const auto& [id, named] : ids.Ids()) {
        // The id becomes a file name: one that would leave its bundle folder or hide is no sprite.
        auto path = id.find_first_of("/\\") == std::string::npos && id[0] != '.'
                        ? Engine::Files::SafeJoin(root / named.bundle, id + ".png")
                        : std::nullopt;
        if (!path) {
            std::fprintf(stderr,
                         "make-placeholder-sprites: the sprite id \"%s\" (%s) cannot be a file name\n",
                         id.c_str(), named.where.c_str());
            return 1;
        }
        if (!WriteIfMissing(*path, Quillmere::PlaceholderArt::Png(id), written)) return 1;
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
