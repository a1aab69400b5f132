#pragma once
// Whole-file text input and output and safe path joining. Failures are logged and answered with
// false or nothing; nothing here throws.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Files {
public:
    // `base` joined with a relative `name` that comes from data. Nothing when the name is empty,
    // absolute, or climbs out of `base` ("../x", "a/../../x"); "a/../b" stays inside and is allowed.
    static std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& base, std::string_view name);

    static bool Exists(const std::filesystem::path& path);
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // Writes a temporary file beside `path` and renames it over `path`, so a crash never leaves half a
    // file. Creates missing parent folders.
    static bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text);
    static bool CreateFolder(const std::filesystem::path& path);
    static bool Delete(const std::filesystem::path& path); // true when gone afterwards
    // Moves a bad file aside as "<name>.bad-<n>" so it is kept for inspection; the new name, or nothing.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);
};

} // namespace Engine
