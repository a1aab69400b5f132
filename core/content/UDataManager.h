#pragma once
// The one reader of the game's data blobs (JSON texts addressed by a name such as "MasterData") and the
// one writer of downloaded content files. A blob comes from a downloaded content file in the persistent
// data folder, stored encrypted and decrypted at every read, when content download is on and the content
// manifest lists it; otherwise from the built-in resource "Data/<name>". Also holds the manifest's
// entries. Nothing here throws: failures are logged and answered with nothing (or false).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/IContentDownloadSetting.h"
#include "core/data/AuxiliaryData.h"
#include "core/data/BaseDataItemProvider.h"
#include "core/data/BuiltInDataSource.h"
#include "core/data/IDataBlobSource.h"
#include "engine/base/Log.h"
#include "engine/io/JsonRecord.h"
#include "platform/EncryptionManager.h"
#include "shared/extensions/JsonHelper.h"

namespace Quillmere {

class UDataManager : public IDataBlobSource {
public:
    static constexpr const char* MANIFEST_NAME = "_manifest";

    // Set-up (injected).
    void Initialise(const Tarnwick::EncryptionManager* encryptionManager,
                    const IContentDownloadSetting* globalSettings);

    // Blobs as records. LoadDataBlob picks the source; a listed file that cannot be read gives nothing,
    // with no second try from the resources.
    template <class T> std::optional<T> LoadDataBlob(std::string_view name);
    template <class T> std::optional<T> LoadDataBlobFromFile(std::string_view name);
    template <class T> std::optional<std::vector<T>> LoadDataBlobFromFileAsList(std::string_view name);
    template <class T> std::optional<T> LoadDataBlobFromResources(std::string_view name);
    // Reads over a fresh T, so members missing from the text keep their defaults.
    template <class T> std::optional<T> LoadDataBlobFromResourcesAsList(std::string_view name);

    // The same choices as text, for the data manager.
    std::optional<std::string> LoadDataBlobText(std::string_view name) override;
    std::optional<std::string> LoadResourceText(std::string_view name) override;

    // Content manifest. Entries whose file name or type could not safely name a stored file are
    // dropped with a warning. A failed load leaves no manifest: nothing is listed then.
    bool LoadDLCManifest();
    bool HasManifest() const { return _hasManifest; }
    // Exact, case-sensitive comparison with the entries' `file`.
    bool ManifestContains(std::string_view name) const;
    void LoadDLCStringsIfExistsInManifest() {} // the texts come from the bundles

    // Stored content files. Reading a name opens "<persistent>/<name>.json"; writing one writes
    // "<persistent>/<name>" exactly. Names with a path separator are refused.
    std::optional<std::string> LoadAndDecryptRawFromFile(std::string_view name);
    std::optional<std::string> LoadRawFromFile(std::string_view name);
    bool SaveDLCToFile(std::string_view name, std::string_view contents);

    BaseDataItemProvider<ManifestItemData> DLCManifestItems;

private:
    bool UsesDownloadedFile(std::string_view name) const;
    static void LogBlobError(std::string_view name, const std::string& error);

    const Tarnwick::EncryptionManager* _encryptionManager = nullptr;
    const IContentDownloadSetting* _globalSettings = nullptr;
    BuiltInDataSource _resources;
    bool _hasManifest = true; // the fresh manager has an empty list
};

// ---- templates -----------------------------------------------------------------------------------

template <class T> std::optional<T> UDataManager::LoadDataBlob(std::string_view name) {
    if (UsesDownloadedFile(name)) return LoadDataBlobFromFile<T>(name);
    return LoadDataBlobFromResources<T>(name);
}

template <class T> std::optional<T> UDataManager::LoadDataBlobFromFile(std::string_view name) {
    auto text = LoadAndDecryptRawFromFile(name);
    if (!text) return std::nullopt;
    std::string error;
    auto record = Engine::Json::FromJson<T>(*text, &error);
    if (!record) {
        LogBlobError(name, error);
        return std::nullopt;
    }
    Engine::Log::Info(std::string(name) + " loaded from persistent data path.");
    return record;
}

template <class T>
std::optional<std::vector<T>> UDataManager::LoadDataBlobFromFileAsList(std::string_view name) {
    auto text = LoadAndDecryptRawFromFile(name);
    if (!text) return std::nullopt;
    try {
        auto items = Tarnwick::Extensions::JsonHelper::FromJson<T>(*text);
        Engine::Log::Info(std::string(name) + " loaded from persistent data path.");
        return items;
    } catch (const std::exception& e) {
        LogBlobError(name, e.what());
        return std::nullopt;
    }
}

template <class T> std::optional<T> UDataManager::LoadDataBlobFromResources(std::string_view name) {
    auto text = _resources.LoadResourceText(name);
    if (!text) return std::nullopt;
    std::string error;
    auto record = Engine::Json::FromJson<T>(*text, &error);
    if (!record) LogBlobError(name, error);
    return record;
}

template <class T> std::optional<T> UDataManager::LoadDataBlobFromResourcesAsList(std::string_view name) {
    auto text = _resources.LoadResourceText(name);
    if (!text) return std::nullopt;
    T record{};
    std::string error;
    if (!Engine::Json::FromJsonOverwrite(*text, record, &error)) {
        LogBlobError(name, error);
        return std::nullopt;
    }
    return record;
}

} // namespace Quillmere
