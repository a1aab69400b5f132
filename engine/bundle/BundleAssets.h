#pragma once
// What a content bundle hands out, by asset kind: sprites, sprite atlases, textures and materials as
// the renderer's own types; text as TextAsset; fonts, sounds and animator controllers as their encoded
// files (the UI, the audio engine and the animation system turn those into their objects); and the
// bundle manifest. BundleAssetType<T> names the kind of each type and decodes it from its payload
// (docs/bundles.md gives the payloads); decoding answers null for a malformed payload.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bundle/BundleFile.h"
#include "engine/bundle/Hash128.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace Engine {

// Text data (localisation, font data, any UTF-8 or binary blob).
class TextAsset {
public:
    TextAsset(std::string name, std::string text) : _name(std::move(name)), _text(std::move(text)) {}
    const std::string& GetName() const { return _name; }
    const std::string& GetText() const { return _text; }

private:
    std::string _name;
    std::string _text;
};

// An asset kept as its encoded file.
template <BundleAssetKind K> class EncodedAsset {
public:
    EncodedAsset(std::string name, std::string bytes) : _name(std::move(name)), _bytes(std::move(bytes)) {}
    const std::string& GetName() const { return _name; }
    const std::string& GetBytes() const { return _bytes; }

private:
    std::string _name;
    std::string _bytes;
};
using FontFile = EncodedAsset<BundleAssetKind::Font>;                             // TrueType or OpenType
using AudioClipFile = EncodedAsset<BundleAssetKind::AudioClip>;                   // WAV, OGG or MP3
using AnimatorControllerFile = EncodedAsset<BundleAssetKind::AnimatorController>; // JSON text

// The bundle names published together, each with the content hash of its bundle file.
class AssetBundleManifest {
public:
    using Listing = std::vector<std::pair<std::string, Hash128>>;
    AssetBundleManifest(std::string name, Listing bundles)
        : _name(std::move(name)), _bundles(std::move(bundles)) {}
    const std::string& GetName() const { return _name; }
    const Listing& GetBundles() const { return _bundles; } // in published order
    static std::string EncodePayload(const Listing& bundles);

private:
    std::string _name;
    Listing _bundles;
};

// Payload of a sprite atlas for a list of (sprite name, image file bytes).
std::string EncodeSpriteAtlasPayload(const std::vector<std::pair<std::string, std::string>>& sprites);

// Finds another entry of the same bundle by name (a material's textures), or null.
using BundleEntryLookup = std::function<const BundleEntry*(std::string_view name)>;

template <class T> struct BundleAssetType; // specialised for every type a bundle can hand out

template <> struct BundleAssetType<Sprite> {
    static constexpr BundleAssetKind Kind = BundleAssetKind::Sprite;
    static constexpr const char* Name = "Engine.Sprite";
    static std::shared_ptr<const Sprite> Decode(const BundleEntry& entry, const BundleEntryLookup& lookup);
};
template <> struct BundleAssetType<SpriteAtlas> {
    static constexpr BundleAssetKind Kind = BundleAssetKind::SpriteAtlas;
    static constexpr const char* Name = "Engine.SpriteAtlas";
    static std::shared_ptr<const SpriteAtlas> Decode(const BundleEntry& entry,
                                                     const BundleEntryLookup& lookup);
};
template <> struct BundleAssetType<Texture> {
    static constexpr BundleAssetKind Kind = BundleAssetKind::Texture;
    static constexpr const char* Name = "Engine.Texture";
    static std::shared_ptr<const Texture> Decode(const BundleEntry& entry, const BundleEntryLookup& lookup);
};
template <> struct BundleAssetType<TextAsset> {
    static constexpr BundleAssetKind Kind = BundleAssetKind::Text;
    static constexpr const char* Name = "Engine.TextAsset";
    static std::shared_ptr<const TextAsset> Decode(const BundleEntry& entry, const BundleEntryLookup& lookup);
};
template <> struct BundleAssetType<Material> {
    static constexpr BundleAssetKind Kind = BundleAssetKind::Material;
    static constexpr const char* Name = "Engine.Material";
    static std::shared_ptr<const Material> Decode(const BundleEntry& entry, const BundleEntryLookup& lookup);
};
template <> struct BundleAssetType<AssetBundleManifest> {
    static constexpr BundleAssetKind Kind = BundleAssetKind::BundleManifest;
    static constexpr const char* Name = "Engine.AssetBundleManifest";
    static std::shared_ptr<const AssetBundleManifest> Decode(const BundleEntry& entry,
                                                             const BundleEntryLookup& lookup);
};
// Encoded files keep their payload as it is.
template <BundleAssetKind K> struct BundleAssetType<EncodedAsset<K>> {
    static constexpr BundleAssetKind Kind = K;
    static constexpr const char* Name = K == BundleAssetKind::Font        ? "Engine.FontFile"
                                        : K == BundleAssetKind::AudioClip ? "Engine.AudioClipFile"
                                                                          : "Engine.AnimatorControllerFile";
    static std::shared_ptr<const EncodedAsset<K>> Decode(const BundleEntry& entry, const BundleEntryLookup&) {
        return std::make_shared<EncodedAsset<K>>(entry.name, entry.bytes);
    }
};

} // namespace Engine
