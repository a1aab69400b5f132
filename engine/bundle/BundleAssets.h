#pragma once
// The assets a content bundle hands out, one type per kind, decoded from their payloads (see
// docs/bundles.md). Images and sounds stay encoded (PNG or JPEG, WAV or OGG): the renderer and the
// audio engine decode them when they use them. Every type names its Kind and decodes with FromEntry,
// which answers null for a malformed payload; Asset is the base of them all.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundle/BundleFile.h"
#include "engine/bundle/Hash128.h"

namespace Engine {

class Asset {
public:
    Asset(std::string name, BundleAssetKind kind) : _name(std::move(name)), _kind(kind) {}
    virtual ~Asset() = default;
    const std::string& GetName() const { return _name; }
    BundleAssetKind GetKind() const { return _kind; }

private:
    std::string _name;
    BundleAssetKind _kind;
};

// An asset whose payload is kept as it is.
template <BundleAssetKind K>
class BytesAsset : public Asset {
public:
    static constexpr BundleAssetKind Kind = K;
    BytesAsset(std::string name, std::string bytes) : Asset(std::move(name), K), _bytes(std::move(bytes)) {}
    const std::string& GetBytes() const { return _bytes; }
    static std::shared_ptr<BytesAsset> FromEntry(const BundleEntry& entry) {
        return std::make_shared<BytesAsset>(entry.name, entry.bytes);
    }

private:
    std::string _bytes;
};

using SpriteAsset = BytesAsset<BundleAssetKind::Sprite>;         // the image file
using TextureAsset = BytesAsset<BundleAssetKind::Texture>;       // the image file
using MaterialAsset = BytesAsset<BundleAssetKind::Material>;     // JSON text
using FontAsset = BytesAsset<BundleAssetKind::Font>;             // TrueType or OpenType file
using AudioClipAsset = BytesAsset<BundleAssetKind::AudioClip>;   // the sound file
using AnimatorControllerAsset = BytesAsset<BundleAssetKind::AnimatorController>; // JSON text

// Text data (localisation, font data, any UTF-8 or binary blob).
class TextAsset : public Asset {
public:
    static constexpr BundleAssetKind Kind = BundleAssetKind::Text;
    TextAsset(std::string name, std::string text) : Asset(std::move(name), Kind), _text(std::move(text)) {}
    const std::string& GetText() const { return _text; }
    static std::shared_ptr<TextAsset> FromEntry(const BundleEntry& entry);

private:
    std::string _text;
};

// Named sprites kept together.
class SpriteAtlasAsset : public Asset {
public:
    static constexpr BundleAssetKind Kind = BundleAssetKind::SpriteAtlas;
    SpriteAtlasAsset(std::string name, std::vector<std::shared_ptr<SpriteAsset>> sprites)
        : Asset(std::move(name), Kind), _sprites(std::move(sprites)) {}
    // Null when the atlas has no sprite of that name.
    std::shared_ptr<SpriteAsset> GetSprite(const std::string& spriteName) const;
    std::size_t GetSpriteCount() const { return _sprites.size(); }
    static std::shared_ptr<SpriteAtlasAsset> FromEntry(const BundleEntry& entry);
    // The payload for a list of (sprite name, image bytes).
    static std::string EncodePayload(const std::vector<std::pair<std::string, std::string>>& sprites);

private:
    std::vector<std::shared_ptr<SpriteAsset>> _sprites;
};

// The bundle names published together, each with the content hash of its bundle file.
class AssetBundleManifest : public Asset {
public:
    static constexpr BundleAssetKind Kind = BundleAssetKind::BundleManifest;
    using Listing = std::vector<std::pair<std::string, Hash128>>;
    AssetBundleManifest(std::string name, Listing bundles) : Asset(std::move(name), Kind), _bundles(std::move(bundles)) {}
    const Listing& GetBundles() const { return _bundles; }
    static std::shared_ptr<AssetBundleManifest> FromEntry(const BundleEntry& entry);
    static std::string EncodePayload(const Listing& bundles);

private:
    Listing _bundles; // in published order
};

// Decodes an entry as the asset type of its kind.
std::shared_ptr<Asset> DecodeAnyBundleAsset(const BundleEntry& entry);

} // namespace Engine
