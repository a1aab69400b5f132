/*
 * Works out the device identifier and model once, in the constructor, and the getters then return
 * the kept strings. The identifier comes from the first source that yields one: a hash of the
 * machine id, the text of the fallback file, or a new random id that is written to that file.
 */
#include "engine/device/DesktopDeviceIdentity.h"

#include <sys/utsname.h>

#include "engine/base/Log.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"

namespace Engine {
namespace {

std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string ReadMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::error_code error;
        // The overload with an error code does not throw, so a path that cannot be checked is
        // skipped.
        if (!std::filesystem::exists(path, error)) continue;
        if (auto text = Files::ReadText(path)) {
            std::string id = Trimmed(*text);
            if (!id.empty()) return id;
        }
    }
    return "";
}

} // namespace

DesktopDeviceIdentity::DesktopDeviceIdentity(std::filesystem::path fallbackFile) {
    if (std::string machineId = ReadMachineId(); !machineId.empty()) {
        // Changing this prefix or the hash would give existing machines a new identifier.
        _identifier = Crypto::Md5Hex("roostel-device:" + machineId);
    } else if (auto stored = Files::Exists(fallbackFile) ? Files::ReadText(fallbackFile) : std::nullopt;
               stored && !Trimmed(*stored).empty()) {
        _identifier = Trimmed(*stored);
    } else {
        _identifier = Crypto::RandomHex(16);
        if (!Files::WriteTextAtomic(fallbackFile, _identifier)) {
            Log::Warning("The device identifier could not be kept; the next run will use a new one");
        }
    }
    utsname names{};
    if (uname(&names) == 0) _model = std::string(names.sysname) + " " + names.machine;
}

} // namespace Engine
