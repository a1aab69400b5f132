#pragma once
// An opened content bundle: its assets by name, decoded on first use and shared afterwards. Objects
// taken from a bundle stay usable after it is unloaded.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/BundleAssets.h"
#include "engine/bundle/BundleFile.h"

namespace Engine {

class AssetBundle {
public:
    // Opening. Nothing (with `error` saying why) for a damaged or foreign file; a non-zero
    // `expectedCrc` must match the bundle's CRC.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string_view bytes, std::uint32_t expectedCrc = 0,
                                                       std::string* error = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path, std::uint32_t expectedCrc = 0,
                                                     std::string* error = nullptr);

    // Contents.
    const Hash128& GetHash() const { return _contents.hash; }
    std::uint32_t GetCrc() const { return _contents.crc; }
    bool Contains(std::string_view assetName) const;
    std::vector<std::string> GetAllAssetNames() const; // in file order

    // The asset of that name decoded as T; null when absent, of another kind, malformed or unloaded.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName);
    // Every asset that decodes as T, in file order.
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAllAssets();

    // Drops the contents; assets already taken are not affected.
    void Unload();
    bool IsUnloaded() const { return _unloaded; }

    explicit AssetBundle(BundleContents contents) : _contents(std::move(contents)) {}

private:
    const BundleEntry* Find(std::string_view assetName) const;
    std::shared_ptr<Asset> Decoded(const BundleEntry& entry);

    BundleContents _contents;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> _decoded;
    bool _unloaded = false;
};

template <class T>
std::shared_ptr<T> AssetBundle::LoadAsset(std::string_view assetName) {
    const BundleEntry* entry = Find(assetName);
    if (!entry) return nullptr;
    if constexpr (!std::is_same_v<T, Asset>) {
        if (entry->kind != T::Kind) return nullptr;
    }
    return std::dynamic_pointer_cast<T>(Decoded(*entry));
}

template <class T>
std::vector<std::shared_ptr<T>> AssetBundle::LoadAllAssets() {
    std::vector<std::shared_ptr<T>> assets;
    for (const BundleEntry& entry : _contents.entries) {
        if (auto asset = LoadAsset<T>(entry.name)) assets.push_back(std::move(asset));
    }
    return assets;
}

} // namespace Engine
