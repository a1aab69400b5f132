// JPEG decoding, and encoding what it gave. Pictures are capped at 1024 pixels a side, well below the
// game's cap, so that a run spends its time on the format rather than on filling large pictures.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/io/JpegCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Engine::JpegCodec::LooksLikeJpeg(bytes);
    if (auto image = Engine::JpegCodec::Decode(bytes, {1024, 1024})) Engine::JpegCodec::Encode(*image, 75);
    return 0;
}
