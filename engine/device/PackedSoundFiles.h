#pragma once
// The sound files of the packed content: the sound table's "<folder>/<name>.wav" is the audio clip
// <name> of the bundle <folder> in a folder of packed bundles. Each bundle is opened once, on first use.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/bundle/AssetBundle.h"

namespace Engine {

class PackedSoundFiles {
public:
    explicit PackedSoundFiles(std::filesystem::path bundles) : _bundles(std::move(bundles)) {}

    // The file's bytes; nothing when its bundle or its clip is missing.
    std::optional<std::string> Read(const std::string& file);

private:
    std::filesystem::path _bundles;
    std::map<std::string, std::shared_ptr<AssetBundle>> _open; // null: the bundle cannot be opened
};

} // namespace Engine
