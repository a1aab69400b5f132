#pragma once
// The download caches for content bundles: folders that keep a downloaded bundle per name and content
// hash, so that a bundle is fetched once and then opened from disk. One cache takes new downloads (the
// current cache); until one is chosen, a default cache under the persistent data folder does. Main
// thread only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/Hash128.h"

namespace Engine {

struct BundleCache {
    std::filesystem::path path;
    bool valid = false; // the folder exists and is a folder
};

class BundleCaches {
public:
    // Registry of cache folders.
    static std::vector<std::filesystem::path> GetAllCachePaths();
    static BundleCache AddCache(const std::filesystem::path& path);
    static void SetCurrentCacheForWriting(const BundleCache& cache);
    static BundleCache CurrentCacheForWriting(); // the default cache when none was chosen

    // Bundles in the current cache, keyed by bundle name and content hash. The name must be a safe
    // bundle name (see IsSafeBundleName); anything else is refused with a warning.
    static std::optional<std::string> Find(std::string_view bundleName, const Hash128& hash);
    static bool Store(std::string_view bundleName, const Hash128& hash, std::string_view bytes);
    // Every cached version of one bundle, or everything in every cache; true when all went.
    static bool ClearCache(std::string_view bundleName);
    static bool ClearCache();

    // Letters, digits, '.', '_' and '-', not empty and not "." or ".." or containing "..".
    static bool IsSafeBundleName(std::string_view name);

    // Tests: forget every registered cache.
    static void Reset();
};

} // namespace Engine
