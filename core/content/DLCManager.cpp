/*
 * Downloads the content manifest and then the files it lists, one at a time, and checks each
 * against its MD5. RetrieveManifestAndRequiredDLC starts the chain; RetrieveRequiredDLC takes one
 * entry off the _requiredDLC list and RetrieveFile fetches it, then calls back into
 * RetrieveRequiredDLC until the list is empty. A failure breaks the chain and raises an error
 * event that carries the completion action. A generation counter, raised at each stop, makes
 * answers to older requests count for nothing.
 */
#include "core/content/DLCManager.h"

#include <algorithm>
#include <cctype>

#include "core/content/ContentFileNames.h"
#include "engine/base/Log.h"
#include "engine/io/Crypto.h"

namespace Quillmere {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

// Makes the answers still to come stale, so their callbacks return before they use this object.
DLCManager::~DLCManager() {
    ++*_generation;
}

void DLCManager::Initialize(UDataManager* dataManager,
                            const Tarnwick::PlatformSettingsManager* platformSettingsManager,
                            Engine::IHttpClient* httpClient) {
    _httpClient = httpClient;
    _dataManager = dataManager;
    _platformSettingsManager = platformSettingsManager;
}

// Read anew for each download. A missing or refused address gives nothing, which DoRetrieveFileSSL
// reports through onError.
std::optional<std::string> DLCManager::DLCEndPoint() const {
    if (!_platformSettingsManager || !_platformSettingsManager->Data) return std::nullopt;
    auto endPoint = _platformSettingsManager->GetDLCEndPoint();
    if (endPoint && !ContentFileNames::IsAllowedEndPoint(*endPoint)) {
        Engine::Log::Error(
            "The content end point must use https (plain http only to this machine); not downloading");
        return std::nullopt;
    }
    return endPoint;
}

// ---- Downloading ---------------------------------------------------------------------------------------

void DLCManager::DoRetrieveFileSSL(const std::string& name, Action onSuccess, Action onError) {
    auto endPoint = DLCEndPoint();
    if (!endPoint || !_httpClient || !_dataManager) {
        Engine::Log::Error("No content end point to download " + name + " from");
        onError();
        return;
    }
    Engine::HttpRequest request;
    // A slash inside the name would be encoded too, so the name stays a single part of the path.
    request.url = *endPoint + "/" + ContentFileNames::PercentEncode(name);
    Engine::Log::Info("Downloading " + name);
    _requestInFlight = true;
    // The lambda keeps its own hold on the counter and the value it had at sending, so the
    // comparison works even after the manager is destroyed. It must stay ahead of every use of a
    // member.
    _httpClient->Send(std::move(request), [this, name, generation = _generation, expected = *_generation,
                                           onSuccess = std::move(onSuccess),
                                           onError = std::move(onError)](Engine::HttpResponse response) {
        if (*generation != expected) return; // stopped, or the manager is gone
        // Cleared before onSuccess, which may start the next download and set the flag again.
        _requestInFlight = false;
        if (response.success && _dataManager->SaveDLCToFile(name, response.body)) {
            onSuccess();
        } else {
            if (!response.success) {
                Engine::Log::Warning(name + " download failed with status " +
                                     std::to_string(response.statusCode));
            }
            onError();
        }
    });
}

// Doesn't cancel the request at the HTTP client; its answer still arrives and is then ignored.
void DLCManager::StopDLCDownload() {
    ++*_generation;
    _requestInFlight = false;
}

// An empty item tells listeners that the manifest failed, not a single file. The completion action
// goes to them and isn't called here.
void DLCManager::RaiseManifestError(Action onDone) {
    OnRetrieveManifestError.Raise(*this, ErrorEventArgs(std::nullopt, std::move(onDone)));
}

void DLCManager::RetrieveManifestAndRequiredDLC(bool forceAll, Action onDLCAllDownloaded) {
    // Drops what is left of an earlier run, so that the list is built again from the new manifest.
    _requiredDLC.reset();
    StopDLCDownload();
    DoRetrieveFileSSL(
        MANIFEST_ASSET_NAME,
        [this, forceAll, onDLCAllDownloaded] {
            if (_dataManager->LoadDLCManifest()) {
                HandleManifestDownloaded(forceAll, onDLCAllDownloaded);
            } else {
                StopDLCDownload();
                RaiseManifestError(onDLCAllDownloaded);
            }
        },
        [this, onDLCAllDownloaded] { RaiseManifestError(onDLCAllDownloaded); });
}

void DLCManager::RetrieveRequiredDLC(bool forceAll, Action onDLCAllDownloaded) {
    // No list means none was built yet, while an empty one means the work is done. A list started
    // by AddFileToRetrievalStack is used as it stands, without reading the manifest. The entry is
    // taken off before its download, so after a failure the list holds only the others.
    if (!_requiredDLC) {
        std::vector<ManifestItemData> entries =
            forceAll ? GetTotalAssetListFromManifest() : GetRequiredAssetListFromManifest();
        // Pushed in manifest order: the last entry is downloaded first.
        _requiredDLC = std::move(entries);
        _totalFilesToDownload = static_cast<int>(_requiredDLC->size());
    }
    if (!_requiredDLC->empty()) {
        ManifestItemData next = std::move(_requiredDLC->back());
        _requiredDLC->pop_back();
        RetrieveFile(next, forceAll, std::move(onDLCAllDownloaded));
        return;
    }
    // Without this reset a later call would find the empty list and finish at once without
    // checking the manifest.
    _requiredDLC.reset();
    StopDLCDownload();
    if (onDLCAllDownloaded) onDLCAllDownloaded();
}

void DLCManager::RetrieveFile(const ManifestItemData& item, bool forceAll, Action onDone) {
    StopDLCDownload();
    auto onError = [this, item, onDone] { OnRetrieveFileError.Raise(*this, ErrorEventArgs(item, onDone)); };
    // The manifest reader drops entries that could not safely name a file; this guards the other callers.
    if (!ContentFileNames::IsPlainName(item.file) || !ContentFileNames::IsAcceptedType(item.type)) {
        Engine::Log::Error("Refusing content entry \"" + item.id + "\": not a plain json file name");
        onError();
        return;
    }
    DoRetrieveFileSSL(
        item.FullPath(),
        [this, item, forceAll, onDone, onError] {
            // The saved file is read back for the check, so a fault in storing it is caught as
            // well as one in the download.
            if (DoesFileMD5Match(item.file, item.md5)) {
                RetrieveRequiredDLC(forceAll, onDone);
            } else {
                Engine::Log::Warning(item.FullPath() + " does not match its manifest MD5 after download");
                onError();
            }
        },
        onError);
}

void DLCManager::AddFileToRetrievalStack(const ManifestItemData& item) {
    if (!_requiredDLC) _requiredDLC.emplace();
    _requiredDLC->push_back(item);
}

// ---- Checks --------------------------------------------------------------------------------------------

std::string DLCManager::CalculateMD5(std::string_view text) {
    if (text.empty()) return {};
    return Engine::Crypto::Md5Hex(text);
}

std::string DLCManager::CalculateLocalFileMD5(std::string_view file) {
    // An empty result stands for a file that couldn't be read as well as for one without text.
    if (!_dataManager) return {};
    auto text = _dataManager->LoadAndDecryptRawFromFile(file);
    return text ? CalculateMD5(*text) : std::string();
}

bool DLCManager::DoesFileMD5Match(std::string_view file, std::string_view md5) {
    // Only the manifest's value is lowered, so the match relies on Md5Hex giving lower-case
    // digits.
    return CalculateLocalFileMD5(file) == Lower(md5);
}

bool DLCManager::RequiresDownload(std::string_view file, std::string_view manifestMD5) {
    if (DoesFileMD5Match(file, manifestMD5)) return false;
    Engine::Log::Info(std::string(file) +
                      " asset missing locally OR MD5 differs from manifest MD5 - requires download");
    return true;
}

std::vector<ManifestItemData> DLCManager::GetTotalAssetListFromManifest() const {
    if (!_dataManager) return {};
    return _dataManager->DLCManifestItems.GetAllItems();
}

std::vector<ManifestItemData> DLCManager::GetRequiredAssetListFromManifest() {
    std::vector<ManifestItemData> required;
    for (const auto& item : GetTotalAssetListFromManifest()) {
        if (RequiresDownload(item.file, item.md5)) required.push_back(item);
    }
    return required;
}

} // namespace Quillmere
