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
    static std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& base,
                                                         std::string_view name);

    static bool Exists(const std::filesystem::path& path);
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    // Writes a temporary file beside `path`, flushes it to the disk, renames it over `path` and flushes
    // the folder, so a crash or a power cut leaves the old file or the new one, never half of either.
    // Creates missing parent folders. On failure the temporary file is removed and, unless the failure
    // is the folder's flush after the rename, the old file is untouched.
    // `Flush::None` skips both flushes: readers still see the old file or the whole new one, but a power
    // cut may leave either, or an empty or partial file. Only for copies that are checked when read and
    // made again when bad (the download cache).
    enum class Flush { ToDisk, None };
    static bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text,
                                Flush flush = Flush::ToDisk);
    static bool CreateFolder(const std::filesystem::path& path);
    static bool Delete(const std::filesystem::path& path); // true when gone afterwards
    // Moves a bad file aside as "<name>.bad-<n>" so it is kept for inspection; the new name, or nothing.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path);
    // Start-up: removes the temporary files that WriteTextAtomic left in `folder` (not below it) when its
    // process was killed: "<name>.tmp-<pid>" of a process that is gone, or of this one (a pid reused).
    // Those of another live process are its writes in progress and stay. Answers how many went.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    // Test seam: the call that flushes an open file or folder to the disk (::fsync); nullptr restores it.
    using SyncCall = int (*)(int descriptor);
    static void SetSyncCallForTesting(SyncCall sync);
};

} // namespace Engine
