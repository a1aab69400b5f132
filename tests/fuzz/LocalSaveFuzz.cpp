// The device-local save ("LocalSave.json"), read as its file is.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/data/LocalSaveInstance.h"

// Parses the input over a fresh save and, only if that succeeds, looks up each photo by its own id
// and writes the save back to JSON. Null photo entries are looked up with an empty id.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Quillmere::LocalSaveInstance save;
    std::string error;
    if (Engine::Json::FromJsonOverwrite(std::string_view(reinterpret_cast<const char*>(data), size), save,
                                        &error)) {
        for (const auto& photo : save.SavedPhotoInstanceProvider.GetAllItems())
            save.SavedPhotoInstanceProvider.GetInstanceByFullID(photo ? photo->FullID : "");
        Engine::Json::ToJson(save, true);
    }
    return 0;
}
