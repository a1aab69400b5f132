/*
 * Copies the given file under its own name into the shared folder, creating that folder first, and
 * logs the outcome.
 */
#include "engine/device/DesktopShareSheet.h"

#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"

namespace Engine {

void DesktopShareSheet::ShareFile(const std::filesystem::path& file) {
    const std::filesystem::path folder = AppFolders::PersistentDataPath() / SHARED_FOLDER;
    const std::filesystem::path target = folder / file.filename();
    std::error_code error;
    // If the folder cannot be made, the copy is not tried and error stays clear, so the log line
    // then carries no reason.
    if (!Files::CreateFolder(folder) ||
        !std::filesystem::copy_file(file, target, std::filesystem::copy_options::overwrite_existing, error)) {
        Log::Error("Could not share " + file.string() + (error ? ": " + error.message() : std::string()));
        return;
    }
    Log::Info("Shared " + file.filename().string());
}

} // namespace Engine
