#pragma once
// Builds content bundles from source folders: one bundle per folder under a source root, named after
// the folder in lower case, plus the manifest bundle listing every bundle with its content hash. Which
// file becomes which kind of asset is in docs/bundles.md.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle/BundleAssets.h"
#include "engine/bundle/BundleFile.h"

namespace Engine {

class BundlePacker {
public:
    // The entries of one bundle folder, sorted by file name. Nothing (with `error`) for a file of an
    // unknown type, a duplicate asset name or an unreadable file.
    static std::optional<std::vector<BundleEntry>> CollectFolder(const std::filesystem::path& folder,
                                                                 std::string* error = nullptr);

    // Writes `<output>/<id>` for every folder `<sourceRoot>/<id>/` and `<output>/<manifestName>`, the
    // manifest bundle holding the asset "AssetBundleManifest". Answers the listing it published;
    // nothing (with `error`, and no manifest written) when a folder fails or has an unsafe name.
    static std::optional<AssetBundleManifest::Listing> PackAll(const std::filesystem::path& sourceRoot,
                                                               const std::filesystem::path& output,
                                                               const std::string& manifestName = "Android",
                                                               std::string* error = nullptr);

    static constexpr const char* ManifestAssetName = "AssetBundleManifest";
};

} // namespace Engine
