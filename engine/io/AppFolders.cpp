/*
 * Keeps four folder paths in one shared object guarded by a mutex. The public getters and setters
 * all go through Get and Set, which choose the path by member pointer. Defaults are worked out
 * once, on first use, from the environment and the build's macros, so later changes to the
 * environment have no effect. Nothing here creates a folder or checks that it exists.
 */
#include "engine/io/AppFolders.h"

#include <cstdlib>
#include <mutex>

#ifndef ROOSTEL_ASSETS_DIR
// Must be a string literal, because the streaming default is joined to it by literal
// concatenation. This fallback is relative to the working directory.
#define ROOSTEL_ASSETS_DIR "assets"
#endif
// The bundles the build packs (for the content service) are its streaming assets as well: scenes with a
// bundle manager of their own, such as the fruit games, register their bundles from there.
#ifndef ROOSTEL_STREAMING_DIR
#define ROOSTEL_STREAMING_DIR ROOSTEL_ASSETS_DIR "/streaming"
#endif

namespace Engine {
namespace {

// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/roostel; without it,
// HOME=/home/u gives /home/u/.local/share/roostel, and without HOME the path starts at the working
// directory.
std::filesystem::path XdgFolder(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && *value)
        return std::filesystem::path(value) / "roostel";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / fallbackBelowHome / "roostel";
}

struct Folders {
    std::mutex mutex;
    std::filesystem::path persistent = XdgFolder("XDG_DATA_HOME", ".local/share");
    std::filesystem::path config = XdgFolder("XDG_CONFIG_HOME", ".config");
    std::filesystem::path resources = std::filesystem::path(ROOSTEL_ASSETS_DIR) / "resources";
    std::filesystem::path streaming = ROOSTEL_STREAMING_DIR;
};

Folders& State() {
    static Folders folders;
    return folders;
}

// Returns a copy made under the lock, so a later Set cannot change a path the caller is using.
std::filesystem::path Get(std::filesystem::path Folders::*member) {
    std::lock_guard lock(State().mutex);
    return State().*member;
}

void Set(std::filesystem::path Folders::*member, const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    State().*member = path;
}

} // namespace

std::filesystem::path AppFolders::PersistentDataPath() {
    return Get(&Folders::persistent);
}
void AppFolders::SetPersistentDataPath(const std::filesystem::path& path) {
    Set(&Folders::persistent, path);
}
std::filesystem::path AppFolders::ConfigPath() {
    return Get(&Folders::config);
}
void AppFolders::SetConfigPath(const std::filesystem::path& path) {
    Set(&Folders::config, path);
}
std::filesystem::path AppFolders::ResourcesPath() {
    return Get(&Folders::resources);
}
void AppFolders::SetResourcesPath(const std::filesystem::path& path) {
    Set(&Folders::resources, path);
}
std::filesystem::path AppFolders::StreamingAssetsPath() {
    return Get(&Folders::streaming);
}
void AppFolders::SetStreamingAssetsPath(const std::filesystem::path& path) {
    Set(&Folders::streaming, path);
}

} // namespace Engine
