/*
 * Keeps a registry of cache folders and one optional writing folder in a single function-local
 * state that has no lock. Find and Store both build their path from the current folder, the bundle
 * name and the hash, so switching the current cache changes where both look. The clearing methods
 * go wider: they visit the registered folders and the current one. Names are checked before they
 * become part of a path.
 */
#include "engine/bundle/BundleCaches.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"

namespace Engine {
namespace {

struct CacheState {
    std::vector<std::filesystem::path> paths;
    std::optional<std::filesystem::path> current;
};

CacheState& State() {
    static CacheState state;
    return state;
}

// The default is worked out at each call and is not stored, so State().current stays empty until a
// cache is chosen.
std::filesystem::path CurrentPath() {
    const auto& current = State().current;
    return current ? *current : AppFolders::PersistentDataPath() / "BundleCache";
}

// Answers true when the name must not be used, so callers leave before a path is built from it.
bool Refuse(std::string_view bundleName) {
    if (BundleCaches::IsSafeBundleName(bundleName)) return false;
    Log::Warning("Bundle cache refuses the bundle name \"" + std::string(bundleName) + "\"");
    return true;
}

// Each bundle name gets a folder and each hash a file in it. Removing that one folder therefore
// drops every version of the bundle.
std::filesystem::path EntryPath(std::string_view bundleName, const Hash128& hash) {
    return CurrentPath() / std::string(bundleName) / (hash.ToString() + ".bundle");
}

} // namespace

// Slashes, backslashes and colons fail the character test, so an accepted name stays a single
// folder below the cache. "ui.birds" passes, "a..b" does not.
bool BundleCaches::IsSafeBundleName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos || name == ".") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

std::vector<std::filesystem::path> BundleCaches::GetAllCachePaths() {
    return State().paths;
}

BundleCache BundleCaches::AddCache(const std::filesystem::path& path) {
    auto& paths = State().paths;
    // Paths are compared as written, not resolved, so two spellings of one folder are registered
    // as two.
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    std::error_code ec;
    return BundleCache{path, std::filesystem::is_directory(path, ec)};
}

void BundleCaches::SetCurrentCacheForWriting(const BundleCache& cache) {
    State().current = cache.path;
}

BundleCache BundleCaches::CurrentCacheForWriting() {
    std::error_code ec;
    std::filesystem::path path = CurrentPath();
    return BundleCache{path, std::filesystem::is_directory(path, ec)};
}

std::optional<std::string> BundleCaches::Find(std::string_view bundleName, const Hash128& hash) {
    if (Refuse(bundleName)) return std::nullopt;
    std::ifstream in(EntryPath(bundleName, hash), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // An empty file gives an empty string, which differs from nothing, the answer for a file that
    // cannot be opened.
    bytes << in.rdbuf();
    return bytes.str();
}

bool BundleCaches::Store(std::string_view bundleName, const Hash128& hash, std::string_view bytes) {
    if (Refuse(bundleName)) return false;
    // A cached copy is checked against its hash when read and downloaded again when damaged, so the
    // first start need not wait for the disk once per bundle.
    return Files::WriteTextAtomic(EntryPath(bundleName, hash), bytes, Files::Flush::None);
}

bool BundleCaches::ClearCache(std::string_view bundleName) {
    if (Refuse(bundleName)) return false;
    bool cleared = true;
    std::vector<std::filesystem::path> caches = State().paths;
    // The list is a copy, so adding the current folder does not register it. When it is registered
    // already it is visited twice, which is harmless because remove_all reports no error for a
    // missing path.
    caches.push_back(CurrentPath());
    for (const auto& cache : caches) {
        std::error_code ec;
        std::filesystem::remove_all(cache / std::string(bundleName), ec);
        if (ec) cleared = false;
    }
    return cleared;
}

bool BundleCaches::ClearCache() {
    bool cleared = true;
    std::vector<std::filesystem::path> caches = State().paths;
    caches.push_back(CurrentPath());
    for (const auto& cache : caches) {
        std::error_code ec;
        // A folder that does not exist holds nothing to clear and does not count as a failure.
        if (!std::filesystem::is_directory(cache, ec)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(cache, ec)) {
            // A separate error code keeps one failed removal from ending the loop; the remaining
            // entries are still tried.
            std::error_code removeError;
            std::filesystem::remove_all(entry.path(), removeError);
            if (removeError) cleared = false;
        }
        if (ec) cleared = false;
    }
    return cleared;
}

void BundleCaches::Reset() {
    State() = CacheState{};
}

} // namespace Engine
