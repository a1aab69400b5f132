#pragma once
// Brings the downloadable data files up to date before login: downloads the content manifest from the
// content end point, stores it, and then downloads one file at a time every entry whose stored copy is
// missing or differs from the manifest's MD5, checking each after storing. Failures are reported by
// event and never retried here; the remote-error policy decides. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/UDataManager.h"
#include "core/data/AuxiliaryData.h"
#include "engine/base/Event.h"
#include "engine/io/IHttpClient.h"
#include "platform/DLCRetrievalErrorEventArgs.h"
#include "platform/PlatformSettingsManager.h"

namespace Quillmere {

class DLCManager {
public:
    using ErrorEventArgs = Tarnwick::DLCRetrievalErrorEventArgs<ManifestItemData>;
    using Action = std::function<void()>;
    static constexpr const char* MANIFEST_ASSET_NAME = "_manifest.json";

    DLCManager() = default;
    ~DLCManager();
    DLCManager(const DLCManager&) = delete;
    DLCManager& operator=(const DLCManager&) = delete;

    // Set-up (injected).
    void Initialize(UDataManager* dataManager,
                    const Tarnwick::PlatformSettingsManager* platformSettingsManager,
                    Engine::IHttpClient* httpClient);

    // Passes. A whole pass downloads the manifest first; `forceAll` downloads every entry regardless of
    // the stored copies. `onDLCAllDownloaded` runs once the pass completes.
    void RetrieveManifestAndRequiredDLC(bool forceAll, Action onDLCAllDownloaded);
    void RetrieveRequiredDLC(bool forceAll, Action onDLCAllDownloaded);
    void HandleManifestDownloaded(bool forceAll, Action action) {
        RetrieveRequiredDLC(forceAll, std::move(action));
    }
    // Puts an entry back so that it is the next one downloaded.
    void AddFileToRetrievalStack(const ManifestItemData& item);
    // Stops waiting for the request in flight (it is not cancelled; its answer is ignored).
    void StopDLCDownload();

    // The content server address for this build; nothing when it is missing, or not https and not the
    // local platform service on loopback.
    std::optional<std::string> DLCEndPoint() const;

    // Checks.
    bool RequiresDownload(std::string_view file, std::string_view manifestMD5);
    static std::string CalculateMD5(std::string_view text);
    std::string CalculateLocalFileMD5(std::string_view file);
    // Compares digests without regard to case.
    bool DoesFileMD5Match(std::string_view file, std::string_view md5);
    std::vector<ManifestItemData> GetTotalAssetListFromManifest() const;
    std::vector<ManifestItemData> GetRequiredAssetListFromManifest();

    // Progress read-outs.
    int TotalFilesToDownload() const { return _totalFilesToDownload; }
    int Remaining() const { return _requiredDLC ? static_cast<int>(_requiredDLC->size()) : 0; }
    int CurrentDLCIndex() const { return _totalFilesToDownload - Remaining(); }
    bool IsDownloadingRequiredDLC() const { return _requestInFlight; }

    // Events.
    Engine::Event<DLCManager&, const ErrorEventArgs&> OnRetrieveManifestError;
    Engine::Event<DLCManager&, const ErrorEventArgs&> OnRetrieveFileError;

private:
    // Downloads `name` to the stored file of that name; exactly one of the actions runs, unless the
    // download is stopped first.
    void DoRetrieveFileSSL(const std::string& name, Action onSuccess, Action onError);
    void RetrieveFile(const ManifestItemData& item, bool forceAll, Action onDone);
    void RaiseManifestError(Action onDone);

    Engine::IHttpClient* _httpClient = nullptr;
    UDataManager* _dataManager = nullptr;
    const Tarnwick::PlatformSettingsManager* _platformSettingsManager = nullptr;
    std::optional<std::vector<ManifestItemData>> _requiredDLC; // a stack: the back is downloaded next
    int _totalFilesToDownload = 0;
    bool _requestInFlight = false;
    // Bumped by every stop, so that a late answer of a stopped download is dropped; shared with the
    // answers so that they can tell after this manager is gone.
    std::shared_ptr<std::uint64_t> _generation = std::make_shared<std::uint64_t>(0);
};

} // namespace Quillmere
