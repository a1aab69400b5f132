// The content files: the first byte picks the kind (master data, localisation, an object template or
// a scene), the rest is the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/AuxiliaryData.h"
#include "core/data/DataManager.h"
#include "engine/io/JsonRecord.h"
#include "engine/scene/ObjectTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0: {
        Quillmere::DataManager manager;
        manager.LoadMasterDataFromText(text);
        break;
    }
    case 1: {
        Quillmere::LocalisationDataList list;
        std::string error;
        Engine::Json::FromJsonOverwrite(text, list, &error);
        break;
    }
    case 2:
        Engine::ObjectTemplate::ParseTemplate(text, "fuzz.json");
        break;
    case 3:
        Engine::ObjectTemplate::ParseScene(text, "fuzz.json");
        break;
    }
    return 0;
}
