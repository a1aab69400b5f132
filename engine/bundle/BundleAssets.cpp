/*
 * Turns bundle entries into engine objects, and builds the payloads for atlases and manifests.
 * Images share one path: DecodeSprite wraps the texture from DecodeImage, the atlas decoder calls
 * DecodeSprite for each record, and the material decoder calls DecodeImage for each texture it
 * names. Atlases use a little-endian binary layout read through a moving offset, while materials
 * and manifests are JSON. A decoder gives up on the first bad element and returns null, so callers
 * do not receive a partly filled object.
 */
#include "engine/bundle/BundleAssets.h"

#include <span>

#include <nlohmann/json.hpp>

#include "engine/base/Colour.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

// Writes the lowest byte first whatever the machine's byte order: a 16-bit 300 (0x012C) becomes 2C
// 01. Get must mirror this.
template <class T> void Put(std::string& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
    }
}

// Reads what Put wrote and moves the offset past it. When too few bytes remain, both the offset
// and the value stay untouched.
template <class T> bool Get(std::string_view data, std::size_t& at, T& value) {
    if (at + sizeof(T) > data.size()) return false;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        // The cast through unsigned char stops bytes from 0x80 up from sign-extending over the
        // higher bits.
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[at + i])) << (8 * i);
    }
    value = static_cast<T>(v);
    at += sizeof(T);
    return true;
}

// A section of a material's JSON ("Colours", "Floats", "Textures"); an empty object when absent.
nlohmann::json Section(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_object() ? *it : nlohmann::json::object();
}

// Null when the image cannot be loaded; otherwise a new texture on each call, carrying the given
// name.
std::shared_ptr<Texture> DecodeImage(const std::string& name, std::string_view bytes) {
    auto texture = std::make_shared<Texture>();
    std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (!texture->LoadImage(span)) return nullptr;
    texture->SetName(name);
    return texture;
}

std::shared_ptr<const Sprite> DecodeSprite(const std::string& name, std::string_view bytes) {
    auto texture = DecodeImage(name, bytes);
    if (!texture) return nullptr;
    Sprite::Settings settings;
    settings.name = name;
    return Sprite::Create(std::move(texture), std::move(settings));
}

} // namespace

std::string AssetBundleManifest::EncodePayload(const Listing& bundles) {
    // The ordered variant keeps keys as inserted, so Name is written before Hash in each item.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [name, hash] : bundles)
        list.push_back({{"Name", name}, {"Hash", hash.ToString()}});
    return nlohmann::ordered_json{{"Bundles", list}}.dump(2);
}

// Layout: a 32-bit count, then for each sprite a 16-bit name length, the name, a 64-bit size and
// the image bytes. One sprite "ab" with 3 image bytes takes 4 + 2 + 2 + 8 + 3 = 19 bytes. Names
// must fit the 16-bit length. The atlas decoder reads the same order, so change both together.
std::string EncodeSpriteAtlasPayload(const std::vector<std::pair<std::string, std::string>>& sprites) {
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

std::shared_ptr<const Sprite> BundleAssetType<Sprite>::Decode(const BundleEntry& entry,
                                                              const BundleEntryLookup&) {
    return DecodeSprite(entry.name, entry.bytes);
}

std::shared_ptr<const Texture> BundleAssetType<Texture>::Decode(const BundleEntry& entry,
                                                                const BundleEntryLookup&) {
    return DecodeImage(entry.name, entry.bytes);
}

std::shared_ptr<const SpriteAtlas> BundleAssetType<SpriteAtlas>::Decode(const BundleEntry& entry,
                                                                        const BundleEntryLookup&) {
    const std::string_view data = entry.bytes;
    std::size_t at = 0;
    std::uint32_t count = 0;
    if (!Get(data, at, count)) return nullptr;
    auto atlas = std::make_shared<SpriteAtlas>(entry.name);
    // Nothing is reserved from the count; one that is too large simply runs out of data and fails
    // in Get.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint16_t nameLength = 0;
        std::uint64_t size = 0;
        if (!Get(data, at, nameLength) || at + nameLength > data.size()) return nullptr;
        std::string name(data.substr(at, nameLength));
        at += nameLength;
        // The size is compared with what remains, not added to the offset, because a huge 64-bit
        // size could wrap the sum. The subtraction cannot go below zero, as Get never moves the
        // offset past the end.
        if (!Get(data, at, size) || size > data.size() - at) return nullptr;
        auto sprite = DecodeSprite(name, data.substr(at, size));
        if (!sprite) return nullptr;
        atlas->Add(std::move(sprite));
        at += size;
    }
    // Leftover bytes mean the count and the records disagree, so the payload is rejected. A count
    // of 0 with nothing after it is a valid, empty atlas.
    if (at != data.size()) return nullptr;
    return atlas;
}

std::shared_ptr<const TextAsset> BundleAssetType<TextAsset>::Decode(const BundleEntry& entry,
                                                                    const BundleEntryLookup&) {
    return std::make_shared<TextAsset>(entry.name, entry.bytes);
}

// Fills a material from three optional sections. A section that is absent or not an object sets
// nothing, but a bad value inside one fails the whole material with a warning.
std::shared_ptr<const Material> BundleAssetType<Material>::Decode(const BundleEntry& entry,
                                                                  const BundleEntryLookup& lookup) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    auto json = nlohmann::json::parse(entry.bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("Material " + entry.name + " is not a JSON object");
        return nullptr;
    }
    auto material = std::make_shared<Material>(entry.name);
    // Held in a local because items() only refers to the object; iterating over the temporary from
    // Section directly would leave it dangling.
    const nlohmann::json colours = Section(json, "Colours");
    for (const auto& [property, value] : colours.items()) {
        // The type is checked first because get<std::string>() throws on a value that is not a
        // string.
        auto colour = value.is_string() ? Colour::TryParseHtmlString(value.get<std::string>()) : std::nullopt;
        if (!colour) {
            Log::Warning("Material " + entry.name + ": colour " + property + " is not an HTML colour");
            return nullptr;
        }
        material->SetColour(property, *colour);
    }
    const nlohmann::json floats = Section(json, "Floats");
    for (const auto& [property, value] : floats.items()) {
        if (!value.is_number()) {
            Log::Warning("Material " + entry.name + ": float " + property + " is not a number");
            return nullptr;
        }
        material->SetFloat(property, value.get<float>());
    }
    const nlohmann::json textures = Section(json, "Textures");
    for (const auto& [property, value] : textures.items()) {
        // The lookup itself is tested too, since calling an empty std::function throws.
        const BundleEntry* texture = value.is_string() && lookup ? lookup(value.get<std::string>()) : nullptr;
        // Only entries of kind Texture qualify, so naming a sprite entry fails. Each property
        // decodes its own copy, even when two name the same entry.
        auto decoded = texture && texture->kind == BundleAssetKind::Texture
                           ? DecodeImage(texture->name, texture->bytes)
                           : nullptr;
        if (!decoded) {
            Log::Warning("Material " + entry.name + ": texture " + property +
                         " names no texture of its bundle");
            return nullptr;
        }
        material->SetTexture(property, std::move(decoded));
    }
    return material;
}

std::shared_ptr<const AssetBundleManifest>
BundleAssetType<AssetBundleManifest>::Decode(const BundleEntry& entry, const BundleEntryLookup&) {
    auto json = nlohmann::json::parse(entry.bytes, nullptr, false);
    // The order matters: contains must succeed before the subscript, which on a non-const object
    // would insert a missing key.
    if (json.is_discarded() || !json.is_object() || !json.contains("Bundles") ||
        !json["Bundles"].is_array()) {
        return nullptr;
    }
    AssetBundleManifest::Listing bundles;
    for (const auto& item : json["Bundles"]) {
        // One malformed item rejects the whole manifest rather than being skipped, so a listing is
        // either complete or null.
        if (!item.is_object() || !item.contains("Name") || !item["Name"].is_string() ||
            !item.contains("Hash") || !item["Hash"].is_string()) {
            return nullptr;
        }
        auto hash = Hash128::Parse(item["Hash"].get<std::string>());
        if (!hash) return nullptr;
        // Appending keeps the published order, and repeated names are kept as separate items.
        bundles.emplace_back(item["Name"].get<std::string>(), *hash);
    }
    return std::make_shared<AssetBundleManifest>(entry.name, std::move(bundles));
}

} // namespace Engine
