/*
 * Serves controllers by name from one folder and keeps each answer in a map, so animators asking
 * for the same name share one object. Because the map is consulted before the disk, a later change
 * to a file is not seen by the same library.
 */
#include "engine/anim/AnimatorControllerLibrary.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/io/Files.h"

#ifndef ROOSTEL_ASSETS_DIR
// Used when the build does not define the folder; being relative, it depends on the working
// directory.
#define ROOSTEL_ASSETS_DIR "assets"
#endif

namespace Engine {

AnimatorControllerLibrary::AnimatorControllerLibrary(std::filesystem::path folder)
    : _folder(std::move(folder)) {}

std::filesystem::path AnimatorControllerLibrary::DefaultFolder() {
    return std::filesystem::path(ROOSTEL_ASSETS_DIR) / "animators";
}

std::shared_ptr<const AnimatorController> AnimatorControllerLibrary::Find(std::string_view name) {
    // The entry may hold null from an earlier failure, which is returned as it is.
    if (auto found = _loaded.find(name); found != _loaded.end()) return found->second;
    std::shared_ptr<const AnimatorController> controller;
    auto path = Files::SafeJoin(_folder, std::string(name) + ".json");
    if (!path) {
        Log::Error("Animator controller name \"" + std::string(name) + "\" is not a name inside its folder");
    } else if (auto text = Files::ReadText(*path)) {
        controller = AnimatorController::FromJson(*text);
    } else {
        Log::Error("Animator controller \"" + std::string(name) + "\" not found at " + path->string());
    }
    // A failure is remembered too, so that every animator naming it does not report it again.
    _loaded.emplace(std::string(name), controller);
    return controller;
}

} // namespace Engine
