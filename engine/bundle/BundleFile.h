#pragma once
// The content-bundle file: a header, an index of named assets and their payloads in one file, with a
// 128-bit content hash and a CRC-32 over everything after the header. docs/bundles.md describes the
// layout byte by byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/Hash128.h"

namespace Engine {

// The kinds of asset a bundle holds; the numbers are written to the file.
enum class BundleAssetKind : std::uint8_t {
    Sprite = 1,
    SpriteAtlas = 2,
    Texture = 3,
    Text = 4,
    Material = 5,
    Font = 6,
    AudioClip = 7,
    AnimatorController = 8,
    BundleManifest = 9,
};

const char* BundleAssetKindName(BundleAssetKind kind);

// One asset as stored: its name (unique in the bundle), kind and payload bytes.
struct BundleEntry {
    std::string name;
    BundleAssetKind kind = BundleAssetKind::Text;
    std::string bytes;
};

struct BundleContents {
    std::vector<BundleEntry> entries; // in file order
    Hash128 hash;
    std::uint32_t crc = 0;
};

class BundleFile {
public:
    static constexpr std::uint32_t FormatVersion = 1;
    static constexpr std::size_t HeaderSize = 40;

    // Writing. Throws std::invalid_argument for an empty or duplicate name, a name longer than 65535
    // bytes, or an unknown kind.
    static std::string Write(const std::vector<BundleEntry>& entries);

    // Reading. Checks the magic, version, length, CRC (and `expectedCrc` unless it is 0), the index
    // bounds and the names. Nothing (with `error` saying why) for a damaged or foreign file.
    static std::optional<BundleContents> Read(std::string_view bytes, std::uint32_t expectedCrc = 0,
                                              std::string* error = nullptr);

    // The hash a written bundle carries, straight from its header (the bytes are not checked here).
    static std::optional<Hash128> PeekHash(std::string_view bytes);

    static std::uint32_t Crc32(std::string_view data);
};

} // namespace Engine
