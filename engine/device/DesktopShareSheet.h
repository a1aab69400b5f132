#pragma once
// The desktop game's share sheet: the desktop has no apps to hand a file to, so a shared file is copied
// into "Shared/" of the persistent data folder, where the player finds it, and logged.

#include <filesystem>

#include "engine/device/IShareSheet.h"

namespace Engine {

class DesktopShareSheet : public IShareSheet {
public:
    static constexpr const char* SHARED_FOLDER = "Shared";

    // Replaces an earlier copy of the same name; a file that cannot be copied is logged as an error.
    void ShareFile(const std::filesystem::path& file) override;
};

} // namespace Engine
