/*
 * Decides for each blob name whether its text comes from a stored download or the built-in
 * resources, and reads, decrypts and writes the stored files. The choice rests on the manifest
 * entries, so LoadDLCManifest must have succeeded before a download can be chosen. Stored reads go
 * from LoadAndDecryptRawFromFile through LoadRawFromFile to StoredPath, which SaveDLCToFile also
 * uses, so reads and writes share one name check.
 */
#include "core/content/UDataManager.h"

#include "core/content/ContentFileNames.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"

namespace Quillmere {

namespace {

// A stored content file's path, or nothing (logged) when the name could leave the folder.
std::optional<std::filesystem::path> StoredPath(std::string_view fileName) {
    // Separators are refused before joining, which keeps stored files directly in the folder and
    // rules out subfolders. A name that fails either test falls through to the error below.
    if (fileName.find_first_of("/\\") == std::string_view::npos) {
        if (auto path = Engine::Files::SafeJoin(Engine::AppFolders::PersistentDataPath(), fileName))
            return path;
    }
    Engine::Log::Error("Refusing content file name \"" + std::string(fileName) + "\": not a plain file name");
    return std::nullopt;
}

} // namespace

void UDataManager::Initialise(const Tarnwick::EncryptionManager* encryptionManager,
                              const IContentDownloadSetting* globalSettings) {
    _encryptionManager = encryptionManager;
    _globalSettings = globalSettings;
}

// ---- Blobs as text -------------------------------------------------------------------------------------

bool UDataManager::UsesDownloadedFile(std::string_view name) const {
    // The setting is tested first, so with downloads off the manifest entries have no effect. A
    // missing setting counts as off.
    return _globalSettings && _globalSettings->IsDLCDownloadOn() && ManifestContains(name);
}

std::optional<std::string> UDataManager::LoadDataBlobText(std::string_view name) {
    if (!UsesDownloadedFile(name)) return LoadResourceText(name);
    // Once the manifest lists the name, a missing or undecryptable file gives nothing; the
    // built-in copy is not used in its place.
    auto text = LoadAndDecryptRawFromFile(name);
    if (text) Engine::Log::Info(std::string(name) + " loaded from persistent data path.");
    return text;
}

std::optional<std::string> UDataManager::LoadResourceText(std::string_view name) {
    return _resources.LoadResourceText(name);
}

void UDataManager::LogBlobError(std::string_view name, const std::string& error) {
    Engine::Log::Error("Error loading " + std::string(name) + " data blob:");
    Engine::Log::Error(error);
}

// ---- Content manifest ----------------------------------------------------------------------------------

bool UDataManager::LoadDLCManifest() {
    // Reads the stored file directly rather than through LoadDataBlob, whose choice depends on the
    // entries being loaded here.
    auto items = LoadDataBlobFromFileAsList<ManifestItemData>(MANIFEST_NAME);
    _hasManifest = items.has_value();
    if (!items) {
        // Clears entries from an earlier load, so ManifestContains answers false and blobs come
        // from the resources again.
        DLCManifestItems.SetItems({});
        return false;
    }
    std::vector<ManifestItemData> accepted;
    for (auto& item : *items) {
        // Accepted names later become stored file names, so they are filtered before anything can
        // look them up. One bad entry does not reject the rest, and a manifest whose entries are
        // all dropped still counts as loaded.
        if (ContentFileNames::IsPlainName(item.file) && ContentFileNames::IsAcceptedType(item.type)) {
            accepted.push_back(std::move(item));
        } else {
            Engine::Log::Warning(
                "Content manifest entry \"" + item.id +
                "\" skipped: its file must be letters, digits, '_' or '-' and its type \"json\"");
        }
    }
    // Replaces the whole list in one step, after the filtering is finished.
    DLCManifestItems.SetItems(std::move(accepted));
    return true;
}

bool UDataManager::ManifestContains(std::string_view name) const {
    for (const auto& item : DLCManifestItems.GetAllItems()) {
        if (item.file == name) return true;
    }
    return false;
}

// ---- Stored content files ------------------------------------------------------------------------------

std::optional<std::string> UDataManager::LoadAndDecryptRawFromFile(std::string_view name) {
    auto raw = LoadRawFromFile(name);
    if (!raw) return std::nullopt;
    // Without a decryptor the raw text is withheld, so callers never receive encrypted content as
    // if it were JSON.
    if (!_encryptionManager) {
        Engine::Log::Error("Error decrypting file contents: " + std::string(name));
        Engine::Log::Error("no data-file decryption is set up");
        return std::nullopt;
    }
    // Decryption failures arrive as exceptions and end here, which keeps the promise that callers
    // see only an empty result.
    try {
        std::string text = _encryptionManager->Decrypt(*raw);
        // Only the name and size: the text itself could reach error reports through the log buffer.
        Engine::Log::Info(std::string(name) + ": " + std::to_string(text.size()) + " bytes decrypted");
        return text;
    } catch (const std::exception& e) {
        Engine::Log::Error("Error decrypting file contents: " + std::string(name));
        Engine::Log::Error(e.what());
        return std::nullopt;
    }
}

std::optional<std::string> UDataManager::LoadRawFromFile(std::string_view name) {
    // The extension is added here, so callers pass "_manifest" to read "_manifest.json".
    auto path = StoredPath(std::string(name) + ".json");
    if (!path) return std::nullopt;
    // An absent file is logged as information only, while one that exists but cannot be read is
    // logged as an error.
    if (!Engine::Files::Exists(*path)) {
        Engine::Log::Info("File does not exist at " + path->string());
        return std::nullopt;
    }
    auto text = Engine::Files::ReadText(*path);
    if (!text) Engine::Log::Error("Error loading " + path->string() + " from file:");
    return text;
}

// Takes the full file name, extension included, unlike the readers. The contents are written as
// given, so they must already be encrypted for LoadAndDecryptRawFromFile to read them back.
bool UDataManager::SaveDLCToFile(std::string_view name, std::string_view contents) {
    auto path = StoredPath(name);
    if (!path || !Engine::Files::WriteTextAtomic(*path, contents)) {
        Engine::Log::Error("Error writing to file: " + std::string(name));
        return false;
    }
    return true;
}

} // namespace Quillmere
