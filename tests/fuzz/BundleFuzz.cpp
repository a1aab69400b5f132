// The content-bundle reader and the decoding of every kind of asset in it. The header's length, hash
// and CRC are set to match the input first: else nearly every input would stop at the checksum.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleAssets.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace {

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t header = Engine::BundleFile::HeaderSize;
    if (bytes.size() >= header) {
        const std::string_view content = std::string_view(bytes).substr(header);
        const Engine::Hash128 hash = Engine::Hash128::Of(content);
        const std::uint32_t crc = Engine::BundleFile::Crc32(content);
        std::memcpy(bytes.data() + 8, hash.bytes.data(), hash.bytes.size());
        PutLittleEndian(bytes, 24, crc, 4);
        PutLittleEndian(bytes, 32, content.size(), 8);
    }
    auto bundle = Engine::AssetBundle::LoadFromMemory(bytes);
    if (!bundle) return 0;
    bundle->LoadAllAssets<Engine::Sprite>();
    bundle->LoadAllAssets<Engine::SpriteAtlas>();
    bundle->LoadAllAssets<Engine::Texture>();
    bundle->LoadAllAssets<Engine::TextAsset>();
    bundle->LoadAllAssets<Engine::Material>();
    bundle->LoadAllAssets<Engine::AssetBundleManifest>();
    return 0;
}
