#pragma once
// The operating system's share sheet: hands a file to whatever app the player picks.

#include <filesystem>

namespace Engine {

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    // The file must be complete when this is called; the sheet reads it later.
    virtual void ShareFile(const std::filesystem::path& file) = 0;
};

} // namespace Engine
