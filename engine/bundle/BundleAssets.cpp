#include "engine/bundle/BundleAssets.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// Atlas payload: u32 count, then per sprite u16 name length, name, u64 size, image bytes.
template <class T>
void Put(std::string& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
}

template <class T>
bool Get(std::string_view data, std::size_t& at, T& value) {
    if (at + sizeof(T) > data.size()) return false;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[at + i])) << (8 * i);
    value = static_cast<T>(v);
    at += sizeof(T);
    return true;
}

} // namespace

std::shared_ptr<TextAsset> TextAsset::FromEntry(const BundleEntry& entry) {
    return std::make_shared<TextAsset>(entry.name, entry.bytes);
}

std::shared_ptr<SpriteAsset> SpriteAtlasAsset::GetSprite(const std::string& spriteName) const {
    for (const auto& sprite : _sprites) {
        if (sprite->GetName() == spriteName) return sprite;
    }
    return nullptr;
}

std::string SpriteAtlasAsset::EncodePayload(const std::vector<std::pair<std::string, std::string>>& sprites) {
    std::string out;
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(sprites.size()));
    for (const auto& [name, bytes] : sprites) {
        Put<std::uint16_t>(out, static_cast<std::uint16_t>(name.size()));
        out += name;
        Put<std::uint64_t>(out, bytes.size());
        out += bytes;
    }
    return out;
}

std::shared_ptr<SpriteAtlasAsset> SpriteAtlasAsset::FromEntry(const BundleEntry& entry) {
    const std::string_view data = entry.bytes;
    std::size_t at = 0;
    std::uint32_t count = 0;
    if (!Get(data, at, count)) return nullptr;
    std::vector<std::shared_ptr<SpriteAsset>> sprites;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint16_t nameLength = 0;
        std::uint64_t size = 0;
        if (!Get(data, at, nameLength) || at + nameLength > data.size()) return nullptr;
        std::string name(data.substr(at, nameLength));
        at += nameLength;
        if (!Get(data, at, size) || size > data.size() - at) return nullptr;
        sprites.push_back(std::make_shared<SpriteAsset>(std::move(name), std::string(data.substr(at, size))));
        at += size;
    }
    if (at != data.size()) return nullptr;
    return std::make_shared<SpriteAtlasAsset>(entry.name, std::move(sprites));
}

std::string AssetBundleManifest::EncodePayload(const Listing& bundles) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [name, hash] : bundles) list.push_back({{"Name", name}, {"Hash", hash.ToString()}});
    return nlohmann::ordered_json{{"Bundles", list}}.dump(2);
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromEntry(const BundleEntry& entry) {
    auto json = nlohmann::json::parse(entry.bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("Bundles") || !json["Bundles"].is_array()) {
        return nullptr;
    }
    Listing bundles;
    for (const auto& item : json["Bundles"]) {
        if (!item.is_object() || !item.contains("Name") || !item["Name"].is_string() || !item.contains("Hash") ||
            !item["Hash"].is_string()) {
            return nullptr;
        }
        auto hash = Hash128::Parse(item["Hash"].get<std::string>());
        if (!hash) return nullptr;
        bundles.emplace_back(item["Name"].get<std::string>(), *hash);
    }
    return std::make_shared<AssetBundleManifest>(entry.name, std::move(bundles));
}

std::shared_ptr<Asset> DecodeAnyBundleAsset(const BundleEntry& entry) {
    switch (entry.kind) {
    case BundleAssetKind::Sprite: return SpriteAsset::FromEntry(entry);
    case BundleAssetKind::SpriteAtlas: return SpriteAtlasAsset::FromEntry(entry);
    case BundleAssetKind::Texture: return TextureAsset::FromEntry(entry);
    case BundleAssetKind::Text: return TextAsset::FromEntry(entry);
    case BundleAssetKind::Material: return MaterialAsset::FromEntry(entry);
    case BundleAssetKind::Font: return FontAsset::FromEntry(entry);
    case BundleAssetKind::AudioClip: return AudioClipAsset::FromEntry(entry);
    case BundleAssetKind::AnimatorController: return AnimatorControllerAsset::FromEntry(entry);
    case BundleAssetKind::BundleManifest: return AssetBundleManifest::FromEntry(entry);
    }
    return nullptr;
}

} // namespace Engine
