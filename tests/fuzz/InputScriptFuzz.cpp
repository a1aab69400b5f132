// Input scripts (--input), as the game reads them before the first frame.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (auto script =
            Quillmere::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error))
        script->Takes(Quillmere::InputScript::Command::Screenshot);
    return 0;
}
