/*
 * Helpers for whole files: joining names under a base folder, reading, replacing, deleting,
 * setting aside and sweeping up leftovers. A replacement is written to a temporary file beside its
 * target, flushed if asked, then renamed over it. The temporary's name carries the writer's pid,
 * which the sweep later reads back to tell an abandoned file from one still being written.
 */
#include "engine/io/Files.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include <charconv>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace Engine {

std::optional<std::filesystem::path> Files::SafeJoin(const std::filesystem::path& base,
                                                     std::string_view name) {
    // A NUL would end the name early once it reaches a system call as a C string.
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    std::filesystem::path relative{std::string(name)};
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    // Works on the text alone: "a/../b" becomes "b" and passes, while "a/../../b" becomes "../b"
    // and is refused below.
    std::filesystem::path normal = relative.lexically_normal();
    if (normal.empty() || normal == ".") return std::nullopt;
    for (const auto& part : normal) {
        if (part == "..") return std::nullopt;
    }
    return base / normal;
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::optional<std::string> Files::ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    // An empty file inserts nothing and sets the fail bit on `buffer`, not on `in`, so it still
    // answers an empty string.
    buffer << in.rdbuf();
    if (in.bad()) {
        Log::Error("Could not read " + path.string());
        return std::nullopt;
    }
    return buffer.str();
}

namespace {

// Files and folders are both flushed through this one pointer. It has no lock, so change it only
// while no write is running.
Files::SyncCall syncCall = &::fsync;

std::string ErrorText(int number) {
    return std::error_code(number, std::generic_category()).message();
}

// Writes all of `text` to the open file, through interruptions and short writes; 0 or the errno.
int WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A short write only moves the start: with 4 of 10 bytes taken, the next round offers the
        // other 6.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Flushes the folder's entries (the rename) to the disk; 0 or the errno. Filesystems that cannot flush
// a folder answer EINVAL, which leaves nothing more to do.
int SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return errno;
    // Taken before the close, which may change errno.
    int result = syncCall(descriptor) == 0 || errno == EINVAL ? 0 : errno;
    ::close(descriptor);
    return result;
}

} // namespace

void Files::SetSyncCallForTesting(SyncCall sync) {
    syncCall = sync ? sync : &::fsync;
}

bool Files::WriteTextAtomic(const std::filesystem::path& path, std::string_view text, Flush flush) {
    std::error_code error;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // A failure here is not checked, since the open below then fails and reports it.
    std::filesystem::create_directories(folder, error);
    std::filesystem::path temporary = path;
    // Being in the same folder keeps the rename within one filesystem, where it is atomic. The pid
    // separates processes, but within one process the name repeats, so two writes of the same path
    // must not overlap.
    temporary += ".tmp-" + std::to_string(::getpid());

    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        const int failure = errno;
        Log::Error("Could not write " + path.string() + ": " + ErrorText(failure));
        return false;
    }
    // The text must be on the disk before the rename makes it the file's content.
    int failure = WriteAll(descriptor, text);
    if (!failure && flush == Flush::ToDisk && syncCall(descriptor) != 0) failure = errno;
    // Closed even after a failure, and the first error is the one kept. A close can itself report
    // a write error that was delayed.
    if (::close(descriptor) != 0 && !failure) failure = errno;
    if (failure) {
        Log::Error("Could not write " + path.string() + ": " + ErrorText(failure));
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // Logged before the removal, which reuses `error`.
        Log::Error("Could not replace " + path.string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    // Failing here comes after the rename: the file already has the new text, but it may not
    // survive a power loss.
    if (const int folderFailure = flush == Flush::ToDisk ? SyncFolder(folder) : 0) {
        Log::Error("Could not flush the folder of " + path.string() +
                   " to the disk: " + ErrorText(folderFailure));
        return false;
    }
    return true;
}

bool Files::CreateFolder(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories answers false for a folder that already exists, so the result is judged
    // by what is there afterwards.
    return !error && std::filesystem::is_directory(path, error);
}

bool Files::Delete(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    return !Exists(path);
}

std::optional<std::filesystem::path> Files::KeepAside(const std::filesystem::path& path) {
    std::error_code error;
    // Looks for a free number first, because a rename would replace an earlier kept file: with
    // ".bad-1" taken, the file becomes ".bad-2".
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = path;
        aside += ".bad-" + std::to_string(n);
        if (Exists(aside)) continue;
        std::filesystem::rename(path, aside, error);
        if (error) break;
        Log::Warning("Kept the unreadable file " + path.filename().string() + " aside as " +
                     aside.filename().string());
        return aside;
    }
    Log::Error("Could not move the unreadable file " + path.string() + " aside");
    return std::nullopt;
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

// The writer's pid of a temporary file's name, or nothing when the name is not of that form.
std::optional<pid_t> TemporaryWriter(std::string_view name) {
    // The last mark counts, so "a.tmp-b.tmp-12" gives 12.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    const std::string_view digits = name.substr(mark + kTemporaryMark.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // The whole rest must be a positive number that fits: "12" passes, while "12x", "0" and an
    // empty rest do not.
    if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    return pid;
}

bool IsAlive(pid_t pid) {
    // Signal 0 delivers nothing and only asks whether the process exists; EPERM means it does,
    // under another user. Our own pid counts as not alive, because a reused number may match a
    // leftover, so the sweep must not run while this process is writing in that folder.
    return pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
}

} // namespace

int Files::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return 0; // no folder yet: nothing was left in it
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        const std::optional<pid_t> writer = TemporaryWriter(name);
        if (!writer || IsAlive(*writer) || !entry.is_regular_file(error)) continue;
        if (std::filesystem::remove(entry.path(), error)) {
            Log::Info("Removed " + name + ", left by a write that was cut short");
            ++removed;
        }
    }
    return removed;
}

} // namespace Engine
