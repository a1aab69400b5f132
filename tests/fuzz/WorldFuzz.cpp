// The saved world, as the game reads it from the service or the data folder, and written back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/managers/WorldManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Quillmere::WorldManager world;
    std::string error;
    if (world.FromJson(std::string_view(reinterpret_cast<const char*>(data), size), error)) {
        const std::string saved = world.ToJson();
        world.FromJson(saved, error);
    }
    return 0;
}
