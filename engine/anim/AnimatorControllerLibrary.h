#pragma once
// Finds animator controllers by name in a folder: "<folder>/<name>.json", names may hold sub-folders
// ("Popups/DropIn") but never leave the folder. The game's folder is assets/animators/. Each file is
// read once; a missing or invalid one is logged once and answered with null. Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace Engine {

class AnimatorControllerLibrary {
public:
    explicit AnimatorControllerLibrary(std::filesystem::path folder = DefaultFolder());

    static std::filesystem::path DefaultFolder();
    const std::filesystem::path& GetFolder() const { return _folder; }

    std::shared_ptr<const AnimatorController> Find(std::string_view name);

private:
    std::filesystem::path _folder;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _loaded;
};

} // namespace Engine
