#pragma once
// The application's folders. Tests and the command line point them at other places.

#include <filesystem>

namespace Engine {

class AppFolders {
public:
    // Per-user data that survives restarts (saves, settings, caches, photos).
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);

    // Per-user configuration (the settings file, the credential store's key).
    static std::filesystem::path ConfigPath();
    static void SetConfigPath(const std::filesystem::path& path);

    // Built-in resources shipped with the game (assets/resources): "Data/MasterData.json" and so on.
    static std::filesystem::path ResourcesPath();
    static void SetResourcesPath(const std::filesystem::path& path);

    // Files shipped beside the game for reading at run time (assets/streaming).
    static std::filesystem::path StreamingAssetsPath();
    static void SetStreamingAssetsPath(const std::filesystem::path& path);
};

} // namespace Engine
