#pragma once
// One picture file waiting for the photo store's writer: the path it goes to and its encoded bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace Quillmere {

struct SaveTexData {
    std::string FileLocation;
    std::vector<std::uint8_t> ByteData;
};

} // namespace Quillmere
