/*
 * Turns a list of named assets into one byte string and back. Write lays down a 40-byte header,
 * then the index, then the payloads joined in entry order, with both checksums taken over index
 * and payloads together. Read goes through the same layout in the same order and gives up at the
 * first check that fails, so the header fields, the index records and their integer widths must be
 * changed on both sides at once. PeekHash relies on the hash staying at byte 8.
 */
#include "engine/bundle/BundleFile.h"

#include <array>
#include <cstring>
#include <set>
#include <stdexcept>

namespace Engine {
namespace {

// Four characters without a terminating zero, so sizeof gives exactly the number of bytes written.
constexpr char Magic[4] = {'R', 'B', 'N', 'D'};

// Least significant byte first, whatever the byte order of the machine: 0x0102 is stored as 02 01.
void PutU16(std::string& out, std::uint16_t v) {
    for (int i = 0; i < 2; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads little-endian integers from a view, remembering whether it ever ran past the end.
class Reader {
public:
    explicit Reader(std::string_view data, std::size_t at = 0) : _data(data), _at(at) {}
    template <class T> T Get() {
        // A read that does not fit moves to the end and sets a flag that is never cleared. Callers
        // can read several fields in a row and ask Failed() once, but must not use the values
        // before asking.
        if (_at + sizeof(T) > _data.size()) {
            _failed = true;
            _at = _data.size();
            return 0;
        }
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // The byte goes through unsigned char first; a negative char would otherwise spread
            // its sign into the higher bytes.
            value |= static_cast<T>(static_cast<T>(static_cast<unsigned char>(_data[_at + i])) << (8 * i));
        }
        _at += sizeof(T);
        return value;
    }
    // The result points into the reader's data and copies nothing, so it is valid only as long as
    // those bytes are.
    std::string_view Take(std::size_t length) {
        if (_at + length > _data.size()) {
            _failed = true;
            _at = _data.size();
            return {};
        }
        std::string_view part = _data.substr(_at, length);
        _at += length;
        return part;
    }
    bool Failed() const { return _failed; }
    std::size_t Position() const { return _at; }

private:
    std::string_view _data;
    std::size_t _at;
    bool _failed = false;
};

// A range test, which works because the kinds are numbered without gaps from 1 to 9. A kind added
// after the last one needs the upper bound moved, or both Write and Read reject it.
bool KnownKind(std::uint8_t kind) {
    return kind >= static_cast<std::uint8_t>(BundleAssetKind::Sprite) &&
           kind <= static_cast<std::uint8_t>(BundleAssetKind::BundleManifest);
}

std::optional<BundleContents> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

} // namespace

const char* BundleAssetKindName(BundleAssetKind kind) {
    switch (kind) {
    case BundleAssetKind::Sprite:
        return "Sprite";
    case BundleAssetKind::SpriteAtlas:
        return "SpriteAtlas";
    case BundleAssetKind::Texture:
        return "Texture";
    case BundleAssetKind::Text:
        return "Text";
    case BundleAssetKind::Material:
        return "Material";
    case BundleAssetKind::Font:
        return "Font";
    case BundleAssetKind::AudioClip:
        return "AudioClip";
    case BundleAssetKind::AnimatorController:
        return "AnimatorController";
    case BundleAssetKind::BundleManifest:
        return "BundleManifest";
    }
    // Reached for a number cast to the enum that matches no enumerator, such as 0 or 10.
    return "Unknown";
}

// The usual reflected CRC-32, one table lookup per byte. The table is built on the first call, and
// the language makes that initialisation happen once even with several threads. Empty data gives
// 0, since the start value and the final inversion cancel out.
std::uint32_t BundleFile::Crc32(std::string_view data) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : data)
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string BundleFile::Write(const std::vector<BundleEntry>& entries) {
    std::set<std::string> names;
    std::string index;
    std::string data;
    for (const BundleEntry& entry : entries) {
        // The index stores the length in 16 bits, so a longer name would be cut to a wrong length.
        if (entry.name.empty() || entry.name.size() > 0xFFFF) {
            throw std::invalid_argument("bundle asset names must be 1 to 65535 bytes long");
        }
        if (!names.insert(entry.name).second)
            throw std::invalid_argument("duplicate bundle asset name: " + entry.name);
        if (!KnownKind(static_cast<std::uint8_t>(entry.kind)))
            throw std::invalid_argument("unknown bundle asset kind");
        index += static_cast<char>(entry.kind);
        PutU16(index, static_cast<std::uint16_t>(entry.name.size()));
        index += entry.name;
        // The offset counts from the start of the payload area, not of the file, and must be taken
        // before the payload is appended. Payloads of 5 and 3 bytes get the offsets 0 and 5.
        PutU64(index, data.size());
        PutU64(index, entry.bytes.size());
        data += entry.bytes;
    }
    const std::string content = index + data;
    const Hash128 hash = Hash128::Of(content);
    // Header: 4 bytes magic, 4 version, 16 hash, 4 CRC, 4 entry count and 8 content length, which
    // makes the 40 of HeaderSize. One asset named "a" with 3 bytes has an index record of 1 + 2 +
    // 1 + 8 + 8 = 20 bytes, so its content length is 23 and the file has 63 bytes.
    std::string file(Magic, sizeof Magic);
    PutU32(file, FormatVersion);
    file.append(reinterpret_cast<const char*>(hash.bytes.data()), hash.bytes.size());
    PutU32(file, Crc32(content));
    PutU32(file, static_cast<std::uint32_t>(entries.size()));
    PutU64(file, content.size());
    return file + content;
}

std::optional<Hash128> BundleFile::PeekHash(std::string_view bytes) {
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) return std::nullopt;
    Hash128 hash;
    // Byte 8 is where the hash starts, after the magic and the version. The version itself is not
    // looked at.
    std::memcpy(hash.bytes.data(), bytes.data() + 8, hash.bytes.size());
    return hash;
}

std::optional<BundleContents> BundleFile::Read(std::string_view bytes, std::uint32_t expectedCrc,
                                               std::string* error) {
    if (bytes.size() < HeaderSize || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
        return Fail(error, "not a content bundle");
    }
    Reader header(bytes, sizeof Magic);
    const auto version = header.Get<std::uint32_t>();
    if (version != FormatVersion)
        return Fail(error, "unsupported bundle format version " + std::to_string(version));
    BundleContents contents;
    std::string_view hashBytes = header.Take(16);
    std::memcpy(contents.hash.bytes.data(), hashBytes.data(), 16);
    contents.crc = header.Get<std::uint32_t>();
    const auto count = header.Get<std::uint32_t>();
    const auto contentLength = header.Get<std::uint64_t>();
    // The subtraction cannot wrap, because anything shorter than the header was turned away above.
    if (contentLength != bytes.size() - HeaderSize)
        return Fail(error, "bundle is truncated or has trailing bytes");

    const std::string_view content = bytes.substr(HeaderSize);
    const std::uint32_t crc = Crc32(content);
    if (crc != contents.crc) return Fail(error, "bundle CRC mismatch");
    if (expectedCrc != 0 && crc != expectedCrc)
        return Fail(error, "bundle CRC differs from the expected CRC");
    if (Hash128::Of(content) != contents.hash) return Fail(error, "bundle content hash mismatch");

    struct Slot {
        std::uint64_t offset;
        std::uint64_t size;
    };
    std::vector<Slot> slots;
    std::set<std::string> names;
    Reader index(content);
    // The count lies in the header, outside both checksums. Stopping at the first failed read
    // keeps a count that is too large from looping on.
    for (std::uint32_t i = 0; i < count && !index.Failed(); ++i) {
        BundleEntry entry;
        const auto kind = index.Get<std::uint8_t>();
        const auto nameLength = index.Get<std::uint16_t>();
        entry.name = std::string(index.Take(nameLength));
        // Braces evaluate their parts from left to right, so the offset is read before the size,
        // as Write stores them. Function arguments would not promise that order.
        const Slot slot{index.Get<std::uint64_t>(), index.Get<std::uint64_t>()};
        if (index.Failed()) break;
        if (!KnownKind(kind)) return Fail(error, "unknown asset kind " + std::to_string(kind));
        if (entry.name.empty() || !names.insert(entry.name).second)
            return Fail(error, "empty or duplicate asset name");
        entry.kind = static_cast<BundleAssetKind>(kind);
        slots.push_back(slot);
        contents.entries.push_back(std::move(entry));
    }
    if (index.Failed()) return Fail(error, "bundle index is truncated");
    // The payload area begins where the last index record ended, so the payloads can be cut out
    // only after the whole index is read.
    const std::string_view data = content.substr(index.Position());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Comparing with the space that is left avoids adding offset and size, a sum that could
        // wrap. With 100 bytes of data, offset 90 and size 20, 20 is more than the remaining 10
        // and the bundle is refused.
        if (slots[i].offset > data.size() || slots[i].size > data.size() - slots[i].offset) {
            return Fail(error, "asset " + contents.entries[i].name + " lies outside the bundle");
        }
        contents.entries[i].bytes = std::string(data.substr(slots[i].offset, slots[i].size));
    }
    return contents;
}

} // namespace Engine
