/*
 * Keeps a registry of asset bundles under lower-case ids and loads them from local files, the
 * bundle cache or the network. A manifest, itself loaded as a bundle, fills _assetBundleList; a
 * load then puts the opened bundle into its shared definition and lists that in
 * _loadedAssetBundles, and unloading undoes both. Loading runs in routines on a host object in the
 * scene, so a scene change ends them and unloads the bundles, while the registrations stay. Two
 * marks keep routines apart: _isLoadingManifest for manifests and _processingBundles for single
 * bundles. Completion callbacks tell that the work has ended, not that each bundle loaded.
 */
#include "shared/bundles/AssetBundleManager.h"

#include <algorithm>

#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Image.h"

namespace Tarnwick::Extensions::Managers {
namespace {

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void Erase(std::vector<std::string>& list, std::string_view id) {
    std::erase_if(list, [&](const std::string& item) { return item == id; });
}

// Replaces every occurrence of `from` by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a `to` that contains `from` is not expanded
    // again: "a" to "aa" turns "aba" into "aabaa". `from` must not be empty, since an empty
    // pattern matches everywhere and the loop would never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Raises true when a download starts and false when it ends, also when the routine is stopped.
class DownloadNotice {
public:
    explicit DownloadNotice(Engine::Event<bool>& event) : _event(&event) { event.Raise(true); }
    ~DownloadNotice() { End(); }
    // A copy would raise a second false for the same download.
    DownloadNotice(const DownloadNotice&) = delete;
    DownloadNotice& operator=(const DownloadNotice&) = delete;
    void End() {
        // The pointer is cleared before the event is raised, so false goes out once even when End
        // is called early and the destructor calls it again.
        if (_event) std::exchange(_event, nullptr)->Raise(false);
    }

private:
    Engine::Event<bool>* _event;
};

} // namespace

// ---- construction and lifetime -------------------------------------------------------------------

AssetBundleManager::AssetBundleManager() {
    EnsureRoutineObject();

    const std::filesystem::path cachePath = Engine::AppFolders::PersistentDataPath() / CacheFolderName;
    Engine::Files::CreateFolder(cachePath);
    const auto known = Engine::BundleCaches::GetAllCachePaths();
    // The cache folder is added only when it is not yet known, so a second manager in the same
    // process does not add it again.
    if (std::find(known.begin(), known.end(), cachePath) == known.end()) {
        _webCache = Engine::BundleCaches::AddCache(cachePath);
        if (_webCache.valid) {
            Engine::BundleCaches::SetCurrentCacheForWriting(_webCache);
        } else {
            Engine::Log::Info("Cache path is invalid " + _webCache.path.string());
        }
    }

    _sceneChanged = Engine::SceneRegistry::Instance().OnActiveSceneChanged.SubscribeScoped(
        [this](Engine::Scene*, Engine::Scene*) { OnActiveSceneChanged(); });
}

AssetBundleManager::~AssetBundleManager() {
    // Routines started here refer to this manager; none may outlive it. A host may be shared with
    // another manager, or left in a scene that is still loaded, so exactly this manager's routines stop.
    for (auto& [host, id] : _startedRoutines) {
        // The host may have been destroyed with its scene, and its handle then tests false.
        if (host) host->StopRoutine(id);
    }
    if (!_disposed) Dispose();
}

void AssetBundleManager::Dispose() {
    _disposed = true;
    Engine::Log::Info("AssetBundleManager disposed.  Unloading AssetBundles");
    UnloadAllAssetBundles();
}

// _assetBundleList is kept, so the same bundles can be loaded again in the new scene without
// another manifest. ResetManager is the call that forgets the registrations too.
void AssetBundleManager::OnActiveSceneChanged() {
    // The host went with the old scene; the next use makes a new one.
    _routineObject.Reset();
    UnloadAllAssetBundles();
}

void AssetBundleManager::ResetManager() {
    UnloadAllAssetBundles();
    _assetBundleList.clear();
}

// ---- registry --------------------------------------------------------------------------------------

std::string AssetBundleManager::Lower(std::string_view text) {
    // Only A to Z are changed, independent of the locale; other bytes pass through. Registration
    // and lookup both use this, so "Manifest" and "manifest" name the same bundle.
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The id must already be lower case, because BundleID is stored that way and compared exactly.
AssetBundleManager::Definition AssetBundleManager::FindRegistered(std::string_view lowerId) const {
    for (const Definition& definition : _assetBundleList) {
        if (definition->BundleID == lowerId) return definition;
    }
    return nullptr;
}

bool AssetBundleManager::IsBundleRegistered(std::string_view bundleId) const {
    return FindRegistered(Lower(bundleId)) != nullptr;
}

void AssetBundleManager::RegisterBundle(std::string_view bundleId, std::optional<Engine::Hash128> bundleHash,
                                        std::uint32_t bundleCRC, std::string_view assetURL,
                                        bool autoLoadOnStartup, bool autoUnloadAfterUse, bool allowHttps) {
    // The first registration wins: a later one with the same id changes nothing, even if its hash
    // or address differs. ResetManager has to clear the list before an id can be registered anew.
    if (IsBundleRegistered(bundleId)) {
        Engine::Log::Warning("Attempt to register AssetBundle (" + std::string(bundleId) +
                             ") multiple times");
        return;
    }
    auto definition = std::make_shared<AssetBundleDefinition>();
    definition->BundleID = Lower(bundleId);
    definition->BundleHash = bundleHash;
    definition->BundleCRC = bundleCRC;
    definition->AutoLoadOnStartup = autoLoadOnStartup;
    definition->AutoUnloadAfterUse = autoUnloadAfterUse;
    // https stays https whatever the flag says; only the platform placeholder is filled in, and the
    // address is never read as a format text.
    definition->AssetURL =
        allowHttps ? std::string(assetURL) : ReplaceAll(std::string(assetURL), "{0}", BUILD_TARGET);
    _assetBundleList.push_back(std::move(definition));
}

std::string AssetBundleManager::GetParentPath(std::string_view path) {
    // Separators at the end are dropped first, so "bundles/ui/" gives "bundles" and not
    // "bundles/ui". A path without a separator, or with only a leading one such as "/ui", comes
    // back whole.
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.remove_suffix(1);
    const std::size_t i = path.find_last_of("/\\");
    if (i == std::string_view::npos || i == 0) return std::string(path);
    return std::string(path.substr(0, i));
}

void AssetBundleManager::EnableLocalAssets(bool /*enabled*/) {}

// ---- manifest ------------------------------------------------------------------------------------

Engine::Routine AssetBundleManager::RegisterBundleManifestFromUrl(std::string url, bool autoLoadAssets,
                                                                  ManifestCompletion onCompleteAction,
                                                                  bool allowHttps) {
    // This function is not a coroutine itself, so _manifestURL is already set when the caller
    // receives the routine.
    _manifestURL = ReplaceAll(std::move(url), "[BUILD_TARGET]", BUILD_TARGET);
    return RegisterManifestThenLoad(_manifestURL, autoLoadAssets, std::move(onCompleteAction), allowHttps);
}

Engine::Routine AssetBundleManager::RegisterBundleManifestFromStreamingAssets(
    bool autoLoadAssets, ManifestCompletion onCompleteAction, bool allowHttps) {
    _manifestURL = "StreamingAssets";
    return RegisterManifestThenLoad((Engine::AppFolders::StreamingAssetsPath() / BUILD_TARGET).string(),
                                    autoLoadAssets, std::move(onCompleteAction), allowHttps);
}

Engine::Routine AssetBundleManager::RegisterManifestThenLoad(std::string manifestPath, bool autoLoadAssets,
                                                             ManifestCompletion onCompleteAction,
                                                             bool allowHttps) {
    LoadingScope loading(*this);
    // One manifest is registered at a time, as all of them use the same "Manifest" id.
    co_await BlockOnManifestLoading();
    bool registered = false;
    // The lambda refers to this routine's locals, which stay alive because the routine waits here
    // until the registration is over.
    co_await RegisterBundleManifestRoutine(
        std::move(manifestPath),
        [&](bool success) {
            registered = success;
            // With autoLoadAssets the action is held back until the bundles have been loaded as
            // well.
            if (!autoLoadAssets && onCompleteAction) onCompleteAction(success);
        },
        allowHttps);
    // The load also runs after a failed registration, for bundles registered earlier. The action
    // still gets the result of the registration, not of the loads.
    if (autoLoadAssets) {
        co_await LoadAssetBundlesRoutine([&] {
            if (onCompleteAction) onCompleteAction(registered);
        });
    }
}

Engine::Routine AssetBundleManager::BlockOnManifestLoading() {
    while (_isLoadingManifest)
        co_await Engine::NextFrame{};
}

Engine::Routine AssetBundleManager::RegisterBundleManifestRoutine(std::string manifestPath,
                                                                  ManifestCompletion onCompleteAction,
                                                                  bool allowHttps) {
    LoadingScope loading(*this);
    _isLoadingManifest = true;
    // A registration stopped by a scene change must not leave every later request waiting.
    struct ManifestFlag {
        bool& flag;
        ~ManifestFlag() { flag = false; }
    } manifestFlag{_isLoadingManifest};

    // The manifest has no hash, so DownloadBundle neither looks for it in the cache nor stores it,
    // and a download brings the current one. It is not marked for automatic loading, because it is
    // loaded explicitly below.
    RegisterBundle("Manifest", std::nullopt, 0, manifestPath, false, true, allowHttps);
    // Listed bundles are taken to lie beside the manifest: for "bundles/main", a bundle named "ui"
    // is registered at "bundles/ui".
    const std::string parent = GetParentPath(manifestPath);
    co_await LoadAssetBundleRoutine(std::string("Manifest"), nullptr);

    bool success = false;
    // The wait above also returns after a failed load; the failure shows here as a null
    // definition, and success stays false.
    Definition manifestBundle = GetAssetBundle("manifest");
    if (manifestBundle && manifestBundle->Bundle) {
        for (const std::string& assetName : manifestBundle->Bundle->GetAllAssetNames()) {
            auto manifest = manifestBundle->Bundle->LoadAsset<Engine::AssetBundleManifest>(assetName);
            if (!manifest) continue;
            // One readable manifest asset is enough for success, even if it lists no bundles or
            // some of its names are refused below.
            success = true;
            for (const auto& [name, hash] : manifest->GetBundles()) {
                // Listed names become part of an address and of cache paths.
                if (!Engine::BundleCaches::IsSafeBundleName(name)) {
                    Engine::Log::Warning(
                        "Refusing bundle name \"" + name +
                        "\" from the manifest: only letters, digits, '.', '_' and '-' are allowed");
                    continue;
                }
                // The manifest's hash goes into the definition, where it serves as cache key and
                // as check on the downloaded content. Automatic loading is on, so
                // LoadAssetBundlesRoutine without ids picks the bundle up.
                RegisterBundle(name, hash, 0, parent + "/" + name, true, false, allowHttps);
            }
        }
    }
    // _isLoadingManifest is still set here and is cleared when the routine ends, so a registration
    // started from this action waits for a later frame.
    if (onCompleteAction) onCompleteAction(success);
}

// ---- routine host and cache ------------------------------------------------------------------------

void AssetBundleManager::EnsureRoutineObject() {
    if (_routineObject) return;
    // A host that already carries the expected name is adopted, which lets several managers share
    // one. A destroyed object is passed over, as it could not run new routines.
    auto* existing = Engine::SceneRegistry::Instance().FindFirstComponent<RoutineObject>(true);
    if (existing && existing->GetSceneObject().GetName() == RoutineObjectName &&
        !existing->GetSceneObject().IsDestroyed()) {
        _routineObject = existing;
        return;
    }
    _routineObject = Engine::SceneObject::Create(RoutineObjectName)->AddComponent<RoutineObject>();
}

AssetBundleManager::RoutineObject& AssetBundleManager::GetRoutineObject() {
    EnsureRoutineObject();
    return *_routineObject;
}

Engine::RoutineId AssetBundleManager::Start(Engine::Routine routine) {
    // Finished routines and those whose host is gone are dropped on each start, so the list does
    // not grow with the number of loads. What remains is what the destructor has to stop.
    std::erase_if(_startedRoutines, [](const auto& started) {
        return !started.first || !started.first->IsRunning(started.second);
    });
    // Asking for the host here, not keeping a reference, gives a new one after a scene change.
    RoutineObject& host = GetRoutineObject();
    Engine::RoutineId id = host.StartRoutine(std::move(routine));
    if (id) _startedRoutines.emplace_back(Engine::Handle<RoutineObject>(&host), id);
    return id;
}

bool AssetBundleManager::ClearCache(std::string_view bundleId) {
    return Engine::BundleCaches::ClearCache(Lower(bundleId));
}

bool AssetBundleManager::ClearCache() {
    return Engine::BundleCaches::ClearCache();
}

void AssetBundleManager::TriggerOnAssetLoadingEvent(bool isComplete) {
    // Counts loads that overlap or nest, so true is raised only when the last one ends: start,
    // start, end, end takes the level through 1, 2, 1, 0 and raises false, false, false, true.
    _assetLoadingLevel += isComplete ? -1 : 1;
    OnAssetLoading.Raise(_assetLoadingLevel <= 0);
}

// ---- loading -------------------------------------------------------------------------------------------

void AssetBundleManager::LoadAssetBundles(std::function<void()> onCompleteAction) {
    Start(LoadAssetBundlesRoutine(std::move(onCompleteAction)));
}

Engine::Routine AssetBundleManager::LoadAssetBundlesRoutine(std::function<void()> onCompleteAction) {
    LoadingScope loading(*this);
    // The definitions are copied out before the first wait, because registering or resetting
    // during the loads changes _assetBundleList. The shared pointers keep them alive even after
    // ResetManager.
    std::vector<Definition> autoLoad;
    for (const Definition& definition : _assetBundleList) {
        if (definition->AutoLoadOnStartup) autoLoad.push_back(definition);
    }
    co_await LoadTogether(std::move(autoLoad));
    if (onCompleteAction) onCompleteAction();
}

Engine::Routine AssetBundleManager::LoadAssetBundlesRoutine(std::vector<std::string> bundleIds,
                                                            std::function<void()> onCompleteAction) {
    LoadingScope loading(*this);
    std::vector<Definition> definitions;
    for (const std::string& bundleId : bundleIds) {
        // Unregistered ids are skipped, and the completion action still runs, even if nothing is
        // left to load.
        if (Definition definition = FindRegistered(Lower(bundleId))) definitions.push_back(definition);
    }
    co_await LoadTogether(std::move(definitions));
    if (onCompleteAction) onCompleteAction();
}

Engine::Routine AssetBundleManager::LoadTogether(std::vector<Definition> definitions) {
    // Each load is a routine of its own, so that it runs up to its download at once; a scene change
    // stops them with their host, which ends the wait below as well.
    std::vector<Engine::RoutineId> loads;
    for (const Definition& definition : definitions)
        loads.push_back(Start(LoadAssetBundleRoutine(definition, nullptr)));
    // The loads are already running, so waiting for them one after another takes about as long as
    // the slowest. If a definition is in the list twice, the second load waits for the first and
    // then finds the bundle loaded.
    for (Engine::RoutineId load : loads) {
        if (load) co_await load;
    }
}

void AssetBundleManager::LoadAssetBundle(std::string bundleId, std::function<void()> onLoadCallback) {
    Start(LoadAssetBundleRoutine(std::move(bundleId), std::move(onLoadCallback)));
}

Engine::Routine AssetBundleManager::LoadAssetBundleRoutine(std::string bundleId,
                                                           std::function<void()> onLoadCallback) {
    LoadingScope loading(*this);
    Definition definition = FindRegistered(Lower(bundleId));
    // The callback also runs for an unregistered id, so a caller waiting for it is not left
    // hanging. IsBundleLoaded tells whether the bundle is there.
    if (definition) {
        co_await LoadAssetBundleRoutine(definition, std::move(onLoadCallback));
    } else if (onLoadCallback) {
        onLoadCallback();
    }
}

Engine::Routine AssetBundleManager::LoadAssetBundleRoutine(Definition definition,
                                                           std::function<void()> onLoadCallback) {
    LoadingScope loading(*this);
    const std::string id = definition->BundleID;
    if (!IsBundleLoaded(id)) {
        bool mine = false;
        // Another routine is loading this bundle, so wait instead of loading it twice. If that
        // load failed, the second test lets this routine try itself. Nothing suspends between the
        // end of the loop and push_back, so two waiters cannot both take the bundle.
        while (Contains(_processingBundles, id))
            co_await Engine::NextFrame{};
        if (!IsBundleLoaded(id)) {
            mine = true;
            _processingBundles.push_back(id);
        }
        // Whoever marked the bundle as loading unmarks it, also when a scene change stops this routine.
        struct ProcessingMark {
            std::vector<std::string>& list;
            std::string id;
            bool active;
            ~ProcessingMark() {
                // A routine that only waited is not active and must leave the list alone, or it
                // would remove a mark set by another one.
                if (active) Erase(list, id);
            }
        } mark{_processingBundles, id, mine};

        if (mine) {
            std::shared_ptr<Engine::AssetBundle> bundle;
            const std::string streaming = Engine::AppFolders::StreamingAssetsPath().string();
            // An address inside the streaming folder is opened directly if the file exists;
            // everything else goes through DownloadBundle. The test for empty matters because an
            // empty path would be found in every address.
            if (!streaming.empty() && definition->AssetURL.find(streaming) != std::string::npos &&
                Engine::Files::Exists(definition->AssetURL)) {
                std::string error;
                bundle =
                    Engine::AssetBundle::LoadFromFile(definition->AssetURL, definition->BundleCRC, &error);
                if (!bundle) Engine::Log::Info("AssetBundle (" + id + ") could not be opened: " + error);
            } else {
                co_await DownloadBundle(definition, bundle);
            }
            if (bundle) {
                // The definition is shared with _assetBundleList, so setting Bundle here makes it
                // visible through both; the map entry is what IsBundleLoaded goes by.
                definition->Bundle = bundle;
                _loadedAssetBundles[id] = definition;
            } else {
                Engine::Log::Warning("Unknown failure loading AssetBundle (" + id + ")");
            }
        }
    }
    // Ended before the callback, not at the end of the routine, so that the callback runs outside
    // this load's scope.
    loading.End();
    if (onLoadCallback) onLoadCallback();
}

// `result` is a reference into the calling routine's frame, so the caller must wait for this
// routine to end. It stays null when the download fails.
Engine::Routine AssetBundleManager::DownloadBundle(Definition definition,
                                                   std::shared_ptr<Engine::AssetBundle>& result) {
    // The notice covers a cache hit too: listeners get true and then, when the routine returns,
    // false.
    DownloadNotice notice(OnDownloadAsset);
    if (definition->BundleHash) {
        if (auto cached = Engine::BundleCaches::Find(definition->BundleID, *definition->BundleHash)) {
            auto bundle = Engine::AssetBundle::LoadFromMemory(*cached, definition->BundleCRC);
            // A cached copy is opened and its hash compared before use. One that fails either test
            // falls through to the download, which stores a new copy.
            if (bundle && bundle->GetHash() == *definition->BundleHash) {
                result = bundle;
                co_return;
            }
            Engine::Log::Info("AssetBundle (" + definition->BundleID +
                              ") cached copy is damaged; downloading again");
        }
    }

    struct Pending {
        bool done = false;
        Engine::HttpResponse response;
    };
    // The reply callback holds its own share of this state. If the routine is stopped while the
    // request is under way, a late reply still writes to live memory.
    auto pending = std::make_shared<Pending>();
    if (_httpClient) {
        Engine::HttpRequest request;
        request.url = definition->AssetURL;
        _httpClient->Send(std::move(request), [pending](Engine::HttpResponse response) {
            pending->response = std::move(response);
            // Set after the response, because the waiting routine takes it as the sign that the
            // response is complete.
            pending->done = true;
        });
    } else {
        // A missing client is turned into a finished reply with an error, so nothing below waits
        // for an answer that cannot come.
        pending->response.error = "the bundle manager has no HTTP client";
        pending->done = true;
    }
    // Listeners are looked for once, before the wait: with at least one, the routine wakes every
    // frame to raise the event, otherwise it waits quietly. A listener added during the download
    // gets no progress for it.
    if (!OnDownloadAssetProgress.Empty()) {
        // The transport reports no partial progress: 0 until the reply is in.
        while (!pending->done) {
            OnDownloadAssetProgress.Raise(0.0f);
            co_await Engine::NextFrame{};
        }
    } else {
        // A named awaiter: g++ 12 mishandles non-trivial temporaries inside co_await.
        Engine::WaitUntil reply{[pending] { return pending->done; }};
        co_await reply;
    }
    // Ended here so that listeners hear false once the transfer is over, before the bundle is
    // opened and checked.
    notice.End();
    result = OpenDownloaded(definition, pending->response);
}

std::shared_ptr<Engine::AssetBundle>
AssetBundleManager::OpenDownloaded(const Definition& definition, const Engine::HttpResponse& response) {
    const long code = response.statusCode;
    // This only logs. A reply with another code but success set, such as 206, still goes on to be
    // opened.
    if (code != 0 && code != 200) {
        Engine::Log::Info("AssetBundle (" + definition->BundleID +
                          ") Response Code = " + std::to_string(code));
    }
    auto warnDownload = [&](std::string_view reason, std::string_view error) {
        Engine::Log::Warning("Unable to download Asset bundle from " + definition->AssetURL + ", because " +
                             std::string(reason) + ", StatusCode " + std::to_string(code) + ", Error " +
                             std::string(error));
    };
    // Code 0 means that no HTTP reply came, so it is reported as a network error before the
    // success flag is looked at.
    if (code == 0) {
        warnDownload("Network Error", response.error.empty() ? "no reply" : response.error);
        return nullptr;
    }
    if (!response.success) {
        warnDownload("Http Error", response.error.empty() ? "HTTP " + std::to_string(code) : response.error);
        return nullptr;
    }
    std::string error;
    auto bundle = Engine::AssetBundle::LoadFromMemory(response.body, definition->BundleCRC, &error);
    if (!bundle) {
        Engine::Log::Info("AssetBundle (" + definition->BundleID + ") could not be opened: " + error);
        return nullptr;
    }
    if (definition->BundleHash) {
        // A bundle that is not the one the manifest published counts as a failed download.
        if (bundle->GetHash() != *definition->BundleHash) {
            warnDownload("Hash Mismatch", "content hash " + bundle->GetHash().ToString() +
                                              " is not the manifest's " + definition->BundleHash->ToString());
            return nullptr;
        }
        // Stored only after the bytes have opened and matched the hash. The raw body is kept,
        // since DownloadBundle opens a cached copy from memory in the same way.
        Engine::BundleCaches::Store(definition->BundleID, *definition->BundleHash, response.body);
    }
    return bundle;
}

bool AssetBundleManager::IsBundleLoaded(std::string_view bundleId) const {
    return _loadedAssetBundles.find(Lower(bundleId)) != _loadedAssetBundles.end();
}

bool AssetBundleManager::IsBundleProcessing(std::string_view bundleId) const {
    return Contains(_processingBundles, Lower(bundleId));
}

// Looks among loaded bundles only: a bundle that is registered but not loaded gives null, just
// like an unknown id.
AssetBundleManager::Definition AssetBundleManager::GetAssetBundle(std::string_view bundleId) const {
    auto it = _loadedAssetBundles.find(Lower(bundleId));
    return it == _loadedAssetBundles.end() ? nullptr : it->second;
}

void AssetBundleManager::WarnNotLoaded(std::string_view assetName, std::string_view lowerId) const {
    Engine::Log::Warning("Attempt to access Asset \"" + std::string(assetName) + "\" from BundleID " +
                         std::string(lowerId) + ", but bundle wasn't loaded");
}

// ---- unloading ---------------------------------------------------------------------------------------

void AssetBundleManager::UnloadAfterUse(const Definition& definition) {
    if (!definition->AutoUnloadAfterUse) return;
    const std::string& id = definition->BundleID;
    auto pending = _pendingUses.find(id);
    // A bundle still in use is noted for later instead of unloaded. With two uses pending, the
    // first ReleaseUse brings the count to 1 and returns, and the second brings it to 0 and
    // unloads the bundle.
    if (pending == _pendingUses.end() || pending->second <= 0) {
        UnloadAssetBundle(id);
    } else if (!Contains(_unloadWhenIdle, id)) {
        _unloadWhenIdle.push_back(id);
    }
}

void AssetBundleManager::ReleaseUse(const std::string& lowerId) {
    auto pending = _pendingUses.find(lowerId);
    // Releasing an id that has no count is ignored, so the count never goes below zero.
    if (pending == _pendingUses.end()) return;
    if (--pending->second > 0) return;
    _pendingUses.erase(pending);
    if (Contains(_unloadWhenIdle, lowerId)) {
        // The note is removed with the unload, so that it does not act on a later load of the same
        // bundle.
        Erase(_unloadWhenIdle, lowerId);
        UnloadAssetBundle(lowerId);
    }
}

void AssetBundleManager::UnloadAssetBundle(std::string_view bundleId) {
    auto it = _loadedAssetBundles.find(Lower(bundleId));
    if (it == _loadedAssetBundles.end() || !it->second->Bundle) return;
    // Only the bundle is let go: the definition stays registered, so the bundle can be loaded
    // again.
    Definition definition = it->second;
    Engine::Log::Info("Unloading Bundle " + definition->BundleID + " from memory");
    // Unload is called explicitly because another holder of the shared pointer could keep the
    // object alive after the reset.
    definition->Bundle->Unload();
    definition->Bundle.reset();
    _loadedAssetBundles.erase(it);
}

void AssetBundleManager::UnloadAllAssetBundles() {
    for (auto& [id, definition] : _loadedAssetBundles) {
        if (definition->Bundle) {
            definition->Bundle->Unload();
            definition->Bundle.reset();
        }
    }
    _loadedAssetBundles.clear();
    // A note left here would unload a freshly loaded bundle when an older use ended. The counts in
    // _pendingUses stay, so uses still running can release them.
    _unloadWhenIdle.clear();
}

// ---- sprites out of atlases ------------------------------------------------------------------------

std::shared_ptr<const Engine::Sprite> AssetBundleManager::GetSpriteFromAtlas(std::string_view bundleId,
                                                                             std::string_view spriteAtlasName,
                                                                             std::string_view spriteName) {
    auto atlas = GetAssetFromBundle<Engine::SpriteAtlas>(Lower(bundleId), spriteAtlasName, false);
    if (!atlas) {
        Engine::Log::Warning("Unable to find SpriteAtlas " + std::string(spriteAtlasName) + " for Sprite (" +
                             std::string(spriteName) + ")");
        return nullptr;
    }
    auto sprite = atlas->GetSprite(spriteName);
    // A missing atlas and a missing sprite both give null; only the log text tells them apart.
    if (!sprite) {
        Engine::Log::Warning("Unable to find Sprite (" + std::string(spriteName) + ") in SpriteAtlas " +
                             std::string(spriteAtlasName));
    }
    return sprite;
}

void AssetBundleManager::GetSpriteFromAtlasAsync(std::string bundleId, std::string spriteAtlasName,
                                                 std::string spriteName, SpriteCallback onLoadAction) {
    // The strings are moved into the routine, which goes on after this call has returned. If a
    // scene change stops it, onLoadAction is not called.
    Start(GetSpriteFromAtlasRoutine(Lower(bundleId), std::move(spriteAtlasName), std::move(spriteName),
                                    std::move(onLoadAction)));
}

Engine::Routine AssetBundleManager::GetSpriteFromAtlasRoutine(std::string bundleId,
                                                              std::string spriteAtlasName,
                                                              std::string spriteName,
                                                              SpriteCallback onLoadAction) {
    std::shared_ptr<const Engine::SpriteAtlas> atlas;
    // The lambda writes into this routine's own `atlas`, which stays alive because the routine
    // waits for the lookup to end.
    co_await GetAssetFromBundleRoutine<Engine::SpriteAtlas>(
        bundleId, spriteAtlasName,
        [&atlas](std::shared_ptr<const Engine::SpriteAtlas> found) { atlas = std::move(found); });
    std::shared_ptr<const Engine::Sprite> sprite;
    if (!atlas) {
        Engine::Log::Warning("Unable to find SpriteAtlas " + spriteAtlasName + " for Sprite (" + spriteName +
                             ")");
    } else if (!(sprite = atlas->GetSprite(spriteName))) {
        Engine::Log::Warning("Unable to find Sprite (" + spriteName + ") in SpriteAtlas " + spriteAtlasName);
    }
    // Called after a failure too, with a null sprite, so the caller learns that the request is
    // over.
    if (onLoadAction) onLoadAction(sprite);
}

void AssetBundleManager::GetSpriteFromAtlasIntoImage(std::string bundleId, std::string spriteAtlasName,
                                                     std::string spriteName, Engine::Image& targetImage) {
    // The image may be destroyed before the sprite arrives, so the callback holds a handle instead
    // of the reference.
    Engine::Handle<Engine::Image> image(&targetImage);
    GetSpriteFromAtlasAsync(std::move(bundleId), std::move(spriteAtlasName), std::move(spriteName),
                            [image](std::shared_ptr<const Engine::Sprite> sprite) {
                                // When the image is gone the sprite is dropped. A null sprite from
                                // a failed lookup is passed on to SetSprite like any other.
                                if (image) image->SetSprite(std::move(sprite));
                            });
}

} // namespace Tarnwick::Extensions::Managers
