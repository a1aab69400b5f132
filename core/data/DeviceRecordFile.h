#pragma once
// Reading and writing the small device-local record files (indented JSON in the persistent folder).

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRecord.h"

namespace Quillmere {

class DeviceRecordFile {
public:
    enum class LoadOutcome { Missing, Loaded, Corrupt };

    // Reads the file over `record`. A missing file logs "<path> data file doesn't exist" and leaves the
    // record alone. A file that cannot be read as the record is kept aside under a new name (so that
    // nothing in it is lost) and the record starts again from its defaults, so later saves still work.
    template <Engine::Json::Record T> static LoadOutcome Load(const std::filesystem::path& path, T& record) {
        if (!Engine::Files::Exists(path)) {
            Engine::Log::Info(path.string() + " data file doesn't exist");
            return LoadOutcome::Missing;
        }
        std::string error = "the file could not be read";
        if (auto text = Engine::Files::ReadText(path)) {
            if (Engine::Json::FromJsonOverwrite(*text, record, &error)) return LoadOutcome::Loaded;
        }
        Engine::Log::Error(path.string() + ": " + error);
        if (auto aside = Engine::Files::KeepAside(path)) {
            Engine::Log::Warning("Kept the unreadable file as " + aside->string() +
                                 "; starting from defaults");
        }
        record = T{};
        return LoadOutcome::Corrupt;
    }

    // Writes the record indented, replacing the file; false (logged) when it cannot be written.
    template <Engine::Json::Record T> static bool Save(const std::filesystem::path& path, const T& record) {
        if (Engine::Files::WriteTextAtomic(path, Engine::Json::ToJson(record, true))) return true;
        Engine::Log::Error("Could not write " + path.string());
        return false;
    }
};

} // namespace Quillmere
