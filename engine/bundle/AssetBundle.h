#pragma once
// An opened content bundle: its assets by name, each decoded on first use as the asked type and shared
// afterwards. Objects taken from a bundle stay usable after it is unloaded.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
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
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path,
                                                     std::uint32_t expectedCrc = 0,
                                                     std::string* error = nullptr);
    explicit AssetBundle(BundleContents contents) : _contents(std::move(contents)) {}

    // Contents.
    const Hash128& GetHash() const { return _contents.hash; }
    std::uint32_t GetCrc() const { return _contents.crc; }
    bool Contains(std::string_view assetName) const { return Find(assetName) != nullptr; }
    std::vector<std::string> GetAllAssetNames() const; // in file order

    // The asset of that name as T (a type with a BundleAssetType); null when absent, of another kind,
    // malformed or unloaded.
    template <class T> std::shared_ptr<const T> LoadAsset(std::string_view assetName);
    // Every asset that decodes as T, in file order.
    template <class T> std::vector<std::shared_ptr<const T>> LoadAllAssets();

    // Drops the contents; assets already taken are not affected.
    void Unload();

private:
    const BundleEntry* Find(std::string_view assetName) const;

    BundleContents _contents;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> _decoded;
};

template <class T> std::shared_ptr<const T> AssetBundle::LoadAsset(std::string_view assetName) {
    const BundleEntry* entry = Find(assetName);
    if (!entry || entry->kind != BundleAssetType<T>::Kind) return nullptr;
    auto key = std::make_pair(entry->name, std::type_index(typeid(T)));
    if (auto it = _decoded.find(key); it != _decoded.end())
        return std::static_pointer_cast<const T>(it->second);
    std::shared_ptr<const T> asset =
        BundleAssetType<T>::Decode(*entry, [this](std::string_view name) { return Find(name); });
    if (asset) _decoded.emplace(std::move(key), asset);
    return asset;
}

template <class T> std::vector<std::shared_ptr<const T>> AssetBundle::LoadAllAssets() {
    std::vector<std::shared_ptr<const T>> assets;
    for (const std::string& name : GetAllAssetNames()) {
        if (auto asset = LoadAsset<T>(name)) assets.push_back(std::move(asset));
    }
    return assets;
}

} // namespace Engine
