#pragma once
// The content-bundle manager: the registry of bundles the game may load, learnt from a manifest
// published beside them; loading a bundle from the streaming-assets folder or over HTTP through the
// hash-keyed download cache, one load per bundle at a time; and handing out assets by name, all
// assets of a type, and sprites out of sprite atlases. Bundle ids are compared in lower case. Main
// thread only.
//
// Routines returned here refer to the manager: it must outlive them. The manager runs its own
// routines on a RoutineObject it keeps in the active scene; a scene change takes that host (and the
// routines on it, which then never call back) and unloads every open bundle, keeping the registry.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleAssets.h"
#include "engine/bundle/BundleCaches.h"
#include "engine/bundle/Hash128.h"
#include "engine/io/IHttpClient.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Tarnwick::Extensions::Managers {

class AssetBundleManager {
public:
    // One registered bundle.
    struct AssetBundleDefinition {
        std::string BundleID;                      // lower case; the key of every lookup
        std::optional<Engine::Hash128> BundleHash; // present: downloads go through the cache and are checked
        std::uint32_t BundleCRC = 0;               // 0: no check beyond the bundle's own
        std::string AssetURL;
        bool AutoLoadOnStartup = false;
        bool AutoUnloadAfterUse = false;
        std::shared_ptr<Engine::AssetBundle> Bundle; // set while open
    };
    using Definition = std::shared_ptr<AssetBundleDefinition>;

    // The scene component that hosts the manager's routines, on an object of its own.
    class RoutineObject : public Engine::Component {};

    static constexpr const char* BUILD_TARGET = "Android";
    static constexpr const char* RoutineObjectName = "AssetBundleManager_RoutineObject";
    static constexpr const char* CacheFolderName = "AssetBundleCache";

    // Sets up the routine host and the download cache and starts listening for scene changes.
    AssetBundleManager();
    ~AssetBundleManager();
    // The injected method: the HTTP client that downloads bundles.
    void Initialize(Engine::IHttpClient& httpClient) { _httpClient = &httpClient; }
    AssetBundleManager(const AssetBundleManager&) = delete;
    AssetBundleManager& operator=(const AssetBundleManager&) = delete;

    // Registry. A second registration of an id (in any case) is warned about and ignored. With
    // `allowHttps` false the literal "{0}" in the address becomes the build target.
    void RegisterBundle(std::string_view bundleId, std::optional<Engine::Hash128> bundleHash,
                        std::uint32_t bundleCRC, std::string_view assetURL, bool autoLoadOnStartup,
                        bool autoUnloadAfterUse, bool allowHttps);
    bool IsBundleRegistered(std::string_view bundleId) const;
    const std::vector<Definition>& GetRegisteredBundles() const { return _assetBundleList; }

    // Manifest registration: routines that register every bundle the manifest lists. The completion
    // runs once with whether the manifest was read (also when it could not be: nothing is registered
    // then). With `autoLoadAssets` it runs after every auto-load bundle was loaded.
    using ManifestCompletion = std::function<void(bool success)>;
    Engine::Routine RegisterBundleManifestFromUrl(std::string url, bool autoLoadAssets,
                                                  ManifestCompletion onCompleteAction, bool allowHttps);
    Engine::Routine RegisterBundleManifestFromStreamingAssets(bool autoLoadAssets,
                                                              ManifestCompletion onCompleteAction,
                                                              bool allowHttps);
    Engine::Routine RegisterBundleManifestRoutine(std::string manifestPath,
                                                  ManifestCompletion onCompleteAction, bool allowHttps);
    Engine::Routine BlockOnManifestLoading(); // waits a frame at a time while a manifest registers
    static std::string GetParentPath(std::string_view path);
    const std::string& ManifestURL() const { return _manifestURL; }

    // Local assets are never used.
    void EnableLocalAssets(bool enabled);
    bool IsUsingLocalAssets() const { return false; }

    // Routine host, created in the active scene when missing.
    RoutineObject& GetRoutineObject();
    void EnsureRoutineObject();

    // Download cache ("AssetBundleCache" in the persistent data folder).
    bool ClearCache(std::string_view bundleId);
    bool ClearCache();

    // Loading level: +1 (isComplete false) or -1 (true), then OnAssetLoading(level <= 0).
    void TriggerOnAssetLoadingEvent(bool isComplete);
    int GetAssetLoadingLevel() const { return _assetLoadingLevel; }

    // Unloads every open bundle and empties the registry.
    void ResetManager();
    // The container's disposal hook: unloads every open bundle.
    void Dispose();

    // Loading. Callbacks run at the end, success or not; an unknown id calls back at once. Several
    // bundles load together: every download goes out at once (over the client's workers), each checked
    // as a single load is, and the routine ends when every one has loaded or failed. Unknown ids are
    // skipped.
    void LoadAssetBundles(std::function<void()> onCompleteAction); // the auto-load bundles
    Engine::Routine LoadAssetBundlesRoutine(std::function<void()> onCompleteAction);
    Engine::Routine LoadAssetBundlesRoutine(std::vector<std::string> bundleIds,
                                            std::function<void()> onCompleteAction);
    void LoadAssetBundle(std::string bundleId, std::function<void()> onLoadCallback);
    Engine::Routine LoadAssetBundleRoutine(std::string bundleId, std::function<void()> onLoadCallback);
    Engine::Routine LoadAssetBundleRoutine(Definition bundleDefinition, std::function<void()> onLoadCallback);
    bool IsBundleLoaded(std::string_view bundleId) const;
    Definition GetAssetBundle(std::string_view bundleId) const;
    bool IsBundleProcessing(std::string_view bundleId) const;

    // Asset lookup. T is a type with an Engine::BundleAssetType (engine/bundle/BundleAssets.h):
    // Engine::Sprite, SpriteAtlas, Texture, Material, TextAsset, FontFile, AudioClipFile and so on.
    // Synchronous: answers only from an open bundle.
    template <class T>
    std::shared_ptr<const T> GetAssetFromBundle(std::string_view bundleId, std::string_view assetName,
                                                bool dontWarnIfMissing = false);
    // Loads the bundle when needed; `onLoadAction` runs once with the asset or null.
    template <class T>
    void GetAssetFromBundleAsync(std::string bundleId, std::string assetName,
                                 std::function<void(std::shared_ptr<const T>)> onLoadAction,
                                 bool dontWarnIfMissing = false);
    template <class T>
    Engine::Routine GetAssetFromBundleRoutine(std::string bundleId, std::string assetName,
                                              std::function<void(std::shared_ptr<const T>)> onLoadAction,
                                              bool dontWarnIfMissing = false);
    template <class T>
    void GetAllAssetsFromBundleAsync(std::string bundleId,
                                     std::function<void(std::vector<std::shared_ptr<const T>>)> onLoadAction);
    template <class T>
    Engine::Routine
    GetAllAssetsFromBundleRoutine(std::string bundleId,
                                  std::function<void(std::vector<std::shared_ptr<const T>>)> onLoadAction);

    // Sprites out of sprite atlases.
    using SpriteCallback = std::function<void(std::shared_ptr<const Engine::Sprite>)>;
    std::shared_ptr<const Engine::Sprite> GetSpriteFromAtlas(std::string_view bundleId,
                                                             std::string_view spriteAtlasName,
                                                             std::string_view spriteName);
    void GetSpriteFromAtlasAsync(std::string bundleId, std::string spriteAtlasName, std::string spriteName,
                                 SpriteCallback onLoadAction);
    Engine::Routine GetSpriteFromAtlasRoutine(std::string bundleId, std::string spriteAtlasName,
                                              std::string spriteName, SpriteCallback onLoadAction);
    // The answer becomes the image's sprite (none clears it); an image destroyed meanwhile is left alone.
    void GetSpriteFromAtlasIntoImage(std::string bundleId, std::string spriteAtlasName,
                                     std::string spriteName, Engine::Image& targetImage);

    // Unloading; objects already taken stay usable and the registration stays.
    void UnloadAssetBundle(std::string_view bundleId);
    void UnloadAllAssetBundles();

    // Events.
    Engine::Event<bool> OnAssetLoading;           // isComplete: false while anything loads
    Engine::Event<bool> OnDownloadAsset;          // true when a download starts, false when it ends
    Engine::Event<float> OnDownloadAssetProgress; // 0 to 1, each frame of a download

private:
    // Holds one step of the loading level for as long as it lives, so that a routine stopped by a scene
    // change never leaves the level raised.
    class LoadingScope {
    public:
        explicit LoadingScope(AssetBundleManager& manager) : _manager(&manager) {
            manager.TriggerOnAssetLoadingEvent(false);
        }
        ~LoadingScope() { End(); }
        LoadingScope(const LoadingScope&) = delete;
        LoadingScope& operator=(const LoadingScope&) = delete;
        void End() {
            if (_manager) std::exchange(_manager, nullptr)->TriggerOnAssetLoadingEvent(true);
        }

    private:
        AssetBundleManager* _manager;
    };

    // Counts an asset request on a bundle while it lives; the unload-after-use of that bundle waits
    // until no request is pending, so a second request never sees the bundle go under it.
    class UseScope {
    public:
        UseScope(AssetBundleManager& manager, std::string id) : _manager(&manager), _id(std::move(id)) {
            ++manager._pendingUses[_id];
        }
        ~UseScope() { _manager->ReleaseUse(_id); }
        UseScope(const UseScope&) = delete;
        UseScope& operator=(const UseScope&) = delete;

    private:
        AssetBundleManager* _manager;
        std::string _id;
    };

    static std::string Lower(std::string_view text);
    Definition FindRegistered(std::string_view lowerId) const;
    // Starts a routine on the host and remembers it, so that the destructor can stop it.
    Engine::RoutineId Start(Engine::Routine routine);
    Engine::Routine LoadTogether(std::vector<Definition> definitions);
    Engine::Routine RegisterManifestThenLoad(std::string manifestPath, bool autoLoadAssets,
                                             ManifestCompletion onCompleteAction, bool allowHttps);
    void OnActiveSceneChanged();
    // The bundle was used: unload it now if it unloads after use and no request is pending, else when
    // the last pending request ends.
    void UnloadAfterUse(const Definition& definition);
    void ReleaseUse(const std::string& lowerId);
    void WarnNotLoaded(std::string_view assetName, std::string_view lowerId) const;
    Engine::Routine DownloadBundle(Definition definition, std::shared_ptr<Engine::AssetBundle>& result);
    std::shared_ptr<Engine::AssetBundle> OpenDownloaded(const Definition& definition,
                                                        const Engine::HttpResponse& response);

    Engine::IHttpClient* _httpClient = nullptr;
    std::string _manifestURL;
    int _assetLoadingLevel = 0;
    std::vector<Definition> _assetBundleList; // the registry, in registration order
    std::map<std::string, Definition, std::less<>> _loadedAssetBundles;
    std::vector<std::string> _processingBundles;          // ids whose load is under way
    std::map<std::string, int, std::less<>> _pendingUses; // asset requests in flight per id
    std::vector<std::string> _unloadWhenIdle; // used auto-unload bundles waiting for their requests
    Engine::Handle<RoutineObject> _routineObject;
    std::vector<std::pair<Engine::Handle<RoutineObject>, Engine::RoutineId>>
        _startedRoutines; // possibly ended
    Engine::BundleCache _webCache;
    bool _isLoadingManifest = false;
    bool _disposed = false;
    Engine::Subscription _sceneChanged;
};

// ---- templates -----------------------------------------------------------------------------------

template <class T>
std::shared_ptr<const T> AssetBundleManager::GetAssetFromBundle(std::string_view bundleId,
                                                                std::string_view assetName,
                                                                bool dontWarnIfMissing) {
    const std::string id = Lower(bundleId);
    Definition definition = GetAssetBundle(id);
    if (!definition || !definition->Bundle) {
        WarnNotLoaded(assetName, id);
        return nullptr;
    }
    if (!definition->Bundle->Contains(assetName)) {
        if (!dontWarnIfMissing) {
            Engine::Log::Warning("Asset \"" + std::string(assetName) + "\" not found in BundleID " + id);
        }
        return nullptr;
    }
    std::shared_ptr<const T> asset = definition->Bundle->LoadAsset<T>(assetName);
    if (!asset) {
        if (!dontWarnIfMissing) {
            Engine::Log::Warning("Unable to find asset named " + std::string(assetName) +
                                 " with type = " + Engine::BundleAssetType<T>::Name);
        }
        return nullptr;
    }
    UnloadAfterUse(definition);
    return asset;
}

template <class T>
void AssetBundleManager::GetAssetFromBundleAsync(std::string bundleId, std::string assetName,
                                                 std::function<void(std::shared_ptr<const T>)> onLoadAction,
                                                 bool dontWarnIfMissing) {
    LoadingScope loading(*this);
    // The routine loads the bundle first when it is not open (after any manifest registration).
    Start(GetAssetFromBundleRoutine<T>(Lower(bundleId), std::move(assetName), std::move(onLoadAction),
                                       dontWarnIfMissing));
}

template <class T>
Engine::Routine
AssetBundleManager::GetAssetFromBundleRoutine(std::string bundleId, std::string assetName,
                                              std::function<void(std::shared_ptr<const T>)> onLoadAction,
                                              bool dontWarnIfMissing) {
    const std::string id = Lower(bundleId);
    UseScope use(*this, id);
    while (_isLoadingManifest)
        co_await BlockOnManifestLoading();
    Definition definition = GetAssetBundle(id);
    if (!definition) {
        co_await LoadAssetBundleRoutine(id, nullptr);
        definition = GetAssetBundle(id);
    }
    std::shared_ptr<const T> asset;
    if (definition && definition->Bundle) {
        if (definition->Bundle->Contains(assetName)) {
            asset = definition->Bundle->LoadAsset<T>(assetName);
            if (asset) UnloadAfterUse(definition);
        } else if (!dontWarnIfMissing) {
            Engine::Log::Warning("Asset \"" + assetName + "\" not found in BundleID " + id);
        }
    } else {
        WarnNotLoaded(assetName, id);
    }
    if (onLoadAction) onLoadAction(asset);
}

template <class T>
void AssetBundleManager::GetAllAssetsFromBundleAsync(
    std::string bundleId, std::function<void(std::vector<std::shared_ptr<const T>>)> onLoadAction) {
    LoadingScope loading(*this);
    Start(GetAllAssetsFromBundleRoutine<T>(Lower(bundleId), std::move(onLoadAction)));
}

template <class T>
Engine::Routine AssetBundleManager::GetAllAssetsFromBundleRoutine(
    std::string bundleId, std::function<void(std::vector<std::shared_ptr<const T>>)> onLoadAction) {
    const std::string id = Lower(bundleId);
    if (!IsBundleLoaded(id)) co_await LoadAssetBundleRoutine(id, nullptr);
    std::vector<std::shared_ptr<const T>> assets;
    Definition definition = GetAssetBundle(id);
    if (definition && definition->Bundle) {
        assets = definition->Bundle->LoadAllAssets<T>();
    } else {
        Engine::Log::Warning("Attempt to access all assets from BundleID " + id +
                             ", but bundle wasn't loaded");
    }
    if (onLoadAction) onLoadAction(std::move(assets));
}

} // namespace Tarnwick::Extensions::Managers
