/*
 * Opens bundles and answers name queries over their entries. Loading from a file reads all its
 * bytes and hands them to LoadFromMemory, so both routes share the parsing and CRC handling of
 * BundleFile::Read.
 */
#include "engine/bundle/AssetBundle.h"

#include <fstream>
#include <sstream>

namespace Engine {

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string_view bytes, std::uint32_t expectedCrc,
                                                         std::string* error) {
    auto contents = BundleFile::Read(bytes, expectedCrc, error);
    if (!contents) return nullptr;
    return std::make_shared<AssetBundle>(std::move(*contents));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path,
                                                       std::uint32_t expectedCrc, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path.string();
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return LoadFromMemory(bytes.str(), expectedCrc, error);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const BundleEntry& entry : _contents.entries)
        names.push_back(entry.name);
    return names;
}

// Clearing the entries makes later lookups fail, and clearing the cache drops only the bundle's
// own references. The hash and CRC remain readable.
void AssetBundle::Unload() {
    _contents.entries.clear();
    _decoded.clear();
}

// A linear search in which the first entry wins if a name occurs twice. The pointer refers into
// the entry list, so it must not be kept past Unload.
const BundleEntry* AssetBundle::Find(std::string_view assetName) const {
    for (const BundleEntry& entry : _contents.entries) {
        if (entry.name == assetName) return &entry;
    }
    return nullptr;
}

} // namespace Engine
