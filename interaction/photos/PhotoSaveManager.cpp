/*
 * Keeps three things per photo in step under one full ID: a record in the local save, a JPEG file
 * and a sprite in memory. SaveNewPhoto adds the record and queues the file; OnWriteFinished then
 * announces it or drops the photo again. DoPrioritizedStart rebuilds the sprites from the files
 * and removes records it cannot load. Writes and deletes go through the same worker, so a delete
 * follows a write queued before it. Initialise must run first.
 */
#include "interaction/photos/PhotoSaveManager.h"

#include <algorithm>

#include "core/services/PrioritizedStartManager.h"
#include "core/startup/LocalSaveManager.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/MainThreadQueue.h"
#include "platform/DateTimeManager.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

namespace {

// The next code point of UTF-8 text from `i` (advancing it); a malformed byte stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The top bits of the first byte give the length: 0xE3 shifted by 4 is 0xE, so three bytes. A
    // continuation byte in first place matches no pattern and counts as one.
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 1;
    // A sequence cut off by the end of the text is also taken as a single byte, which keeps reads
    // in bounds and still advances i, so callers' loops end.
    if (length == 1 || i + length > text.size()) {
        ++i;
        return lead;
    }
    // The mask strips the length bits. For E3 80 80 it is 0x0F, leaving 3; two shifts by 6 then
    // give 0x3000, the ideographic space.
    char32_t point = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
        point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    return point;
}

bool IsUnicodeWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Brackets are allowed because full IDs contain them. Both slashes are left out, so a name built
// from these characters stays a single path element.
bool IsFileNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '[' || c == ']' || c == '.';
}

std::filesystem::path DataFolder() {
    return Engine::AppFolders::PersistentDataPath();
}

} // namespace

// The write callback changes _pendingWrites and the records without a lock, so it relies on
// running on the main thread, whose queue the worker gets here.
PhotoSaveManager::PhotoSaveManager() : _worker(Engine::MainThreadQueue::Main()) {}

PhotoSaveManager::~PhotoSaveManager() = default;

void PhotoSaveManager::Initialise(WorldManager& worldManager, LocalSaveManager& localSaveManager,
                                  PrioritizedStartManager& prioritizedStartManager) {
    _worldManager = &worldManager;
    _localSaveManager = &localSaveManager;
    // The records must be loaded before the prioritised start walks through them.
    _localSaveManager->LoadState();
    prioritizedStartManager.RegisterForInitWithPriority(*this, StartOrder::Normal);
}

SavedPhotoInstanceProvider& PhotoSaveManager::Provider() {
    // The save instance may still be empty, so it is initialised on demand and the provider is
    // fetched anew on every call.
    if (!_localSaveManager->LocalSaveInstance) _localSaveManager->InitialiseState();
    return _localSaveManager->LocalSaveInstance->SavedPhotoInstanceProvider;
}

std::vector<PhotoSaveManager::Photo>& PhotoSaveManager::GetSavedPhotos() {
    return Provider().GetAllItems();
}

// Nothing is awaited here, so every photo has been handled when the call returns.
Engine::Routine PhotoSaveManager::DoPrioritizedStart() {
    // Records to remove are collected first, since removing one inside the loop would change the
    // list being walked. The two lists differ in their end: a missing photo also has its file
    // deleted, an untrusted one loses only its record and its path is never used.
    std::vector<Photo> missing;
    std::vector<Photo> untrusted;
    for (const Photo& photo : GetSavedPhotos()) {
        const auto file = PhotoFileOf(photo->FileLocation);
        if (!file) {
            untrusted.push_back(photo);
            continue;
        }
        const auto bytes = Engine::Files::Exists(*file) ? Engine::Files::ReadText(*file) : std::nullopt;
        // The picture's own size counts, not the stored one: the record is outside input.
        auto texture = std::make_shared<Engine::Texture>();
        // An absent file, an unreadable one and one that does not decode as an image are all
        // treated as missing.
        if (!bytes ||
            !texture->LoadImage({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()})) {
            Engine::Log::Info("Saved photo instance exists but the corresponding photo at: " +
                              photo->FileLocation + " does not.");
            missing.push_back(photo);
            continue;
        }
        CreatePhotoSprite(std::move(texture), photo->FullID);
    }
    for (const Photo& photo : untrusted) {
        Engine::Log::Warning("Dropped the saved photo " + photo->FullID +
                             ": its file is not a photo of this game's folder");
        DropRecord(photo);
    }
    // DropRecord leaves saving to its caller, so one save covers the whole group.
    if (!untrusted.empty()) _localSaveManager->SaveState();
    for (const Photo& photo : missing)
        RemoveSavedPhotoInstance(photo);
    return {};
}

PhotoSaveManager::Photo PhotoSaveManager::SaveNewPhoto(std::string newPhotoID, const Engine::Texture& texData,
                                                       const std::vector<const BirdEntity*>& subjectBirdIDs) {
    // An empty ID marks a general photo, for which OnBirdPhotoTaken is not raised.
    if (newPhotoID.empty())
        newPhotoID = GENERAL_PHOTO_ID;
    else
        OnBirdPhotoTaken.Raise(newPhotoID);

    // The GUID keeps two photos with the same ID in the same second apart.
    const std::string fullID = "SavedPhoto[" + newPhotoID + "][" +
                               std::to_string(Tarnwick::DateTimeManager::GetUnixTimeStampNow()) + "][" +
                               Engine::Guid::NewGuidText() + "]";
    auto bytes = texData.EncodeToJPG(JPEG_QUALITY);
    // On failure the caller gets null, and neither the photo counter nor the records have changed.
    if (!bytes) {
        Engine::Log::Error("Could not encode the photo " + fullID + ": nothing was saved");
        return nullptr;
    }
    ++_worldManager->GetPlayerInstance().PhotosTaken;

    auto photo = std::make_shared<SavedPhotoInstance>();
    photo->FullID = fullID;
    photo->PhotoID = newPhotoID;
    // The stored location is relative to the data folder and joined with it at each use, so
    // records stay valid if that folder moves.
    photo->FileLocation = GetScreenShotDataPath(fullID);
    photo->Width = texData.GetWidth();
    photo->Height = texData.GetHeight();
    // Birds that are null or have no instance are left out, so BirdIDs can be shorter than the
    // list passed in.
    for (const BirdEntity* bird : subjectBirdIDs)
        if (bird && bird->Instance) photo->BirdIDs.push_back(bird->Instance->GetVIPOrDataID());

    const std::filesystem::path path = DataFolder() / photo->FileLocation;
    Engine::Log::Info("photo save path full: " + path.string());
    // The write is queued before the record is added. OnWriteFinished looks that record up, so its
    // callback must not run until this method has returned.
    SavePhoto({path, std::move(*bytes)}, fullID);

    Provider().AddInstance(photo);
    _localSaveManager->SaveState();
    return photo;
}

void PhotoSaveManager::SavePhoto(SaveTexData work, std::string fullID) {
    // Marked before the worker gets the job, so that the callback always finds the entry to erase.
    // The set keeps its own copy, as fullID is moved into the callback below.
    _pendingWrites.insert(fullID);
    _worker.Write(std::move(work.FileLocation), std::string(work.ByteData.begin(), work.ByteData.end()),
                  [this, fullID = std::move(fullID)](bool succeeded) { OnWriteFinished(fullID, succeeded); });
}

void PhotoSaveManager::OnWriteFinished(const std::string& fullID, bool succeeded) {
    _pendingWrites.erase(fullID);
    const Photo photo = GetSavedPhotoByID(fullID);
    if (!photo) return; // deleted while queued: its delete runs behind the write
    if (succeeded) {
        OnPhotoFileWritten.Raise(fullID);
        return;
    }
    Engine::Log::Error("Could not write the photo " + photo->FileLocation + ": it is dropped");
    // Record and sprite are gone and the save is stored before the failure is raised, so listeners
    // no longer find the photo.
    DropRecord(photo);
    RemovePhotoSprite(fullID);
    _localSaveManager->SaveState();
    OnPhotoFileFailed.Raise(fullID);
}

bool PhotoSaveManager::IsPhotoFileWritten(std::string_view fullID) {
    // Both tests are needed: a queued photo has a record but no file yet, and a deleted one may
    // have no pending write but has no record. Photos from earlier sessions pass, since the
    // pending set starts empty.
    return _pendingWrites.find(fullID) == _pendingWrites.end() && GetSavedPhotoByID(fullID) != nullptr;
}

PhotoSaveManager::PhotoSprite
PhotoSaveManager::CreatePhotoSprite(std::shared_ptr<const Engine::Texture> textureData,
                                    const std::string& fullID) {
    // One sprite per full ID: a repeated call returns the first and ignores the new texture.
    if (PhotoSprite existing = GetSpriteByID(fullID)) {
        Engine::Log::Info("Photo with full ID - " + fullID + " - already exists");
        return existing;
    }
    Engine::Sprite::Settings settings;
    settings.name = fullID;
    // The size is read here because the texture is moved away when the sprite is created.
    settings.rect = Engine::Rect(0.0f, 0.0f, static_cast<float>(textureData->GetWidth()),
                                 static_cast<float>(textureData->GetHeight()));
    PhotoSprite sprite = Engine::Sprite::Create(std::move(textureData), std::move(settings));
    _photoSprites.push_back(sprite);
    return sprite;
}

bool PhotoSaveManager::SpriteExists(std::string_view fullID) const {
    return GetSpriteByID(fullID) != nullptr;
}

PhotoSaveManager::PhotoSprite PhotoSaveManager::GetSpriteByID(std::string_view fullID) const {
    // A sprite's name is the full ID given to it in CreatePhotoSprite, which makes it the search
    // key.
    const auto found = std::find_if(_photoSprites.begin(), _photoSprites.end(),
                                    [&](const PhotoSprite& sprite) { return sprite->GetName() == fullID; });
    return found == _photoSprites.end() ? nullptr : *found;
}

void PhotoSaveManager::RemovePhotoSprite(std::string_view fullID) {
    const auto found = std::find_if(_photoSprites.begin(), _photoSprites.end(),
                                    [&](const PhotoSprite& sprite) { return sprite->GetName() == fullID; });
    if (found != _photoSprites.end()) _photoSprites.erase(found);
}

PhotoSaveManager::Photo PhotoSaveManager::GetSavedPhotoByID(std::string_view fullID) {
    return Provider().GetInstanceByFullID(fullID);
}

// The ID is used again after the record has been dropped, so it must not point into that record's
// own string unless the caller keeps the record alive. The sprite is removed even when no record
// is found.
void PhotoSaveManager::DeleteSavedImage(std::string_view fullID) {
    if (fullID.empty()) return;
    if (const Photo photo = GetSavedPhotoByID(fullID)) RemoveSavedPhotoInstance(photo);
    RemovePhotoSprite(fullID);
}

void PhotoSaveManager::RemoveSavedPhotoInstance(const Photo& photo) {
    if (!photo) return;
    // Only a location that PhotoFileOf accepts is deleted; otherwise the record goes and the disk
    // is left alone.
    if (const auto file = PhotoFileOf(photo->FileLocation)) _worker.Delete(*file);
    DropRecord(photo);
    _localSaveManager->SaveState();
    Engine::Log::Info("Removing saved photo instance: " + photo->FileLocation);
}

void PhotoSaveManager::DropRecord(const Photo& photo) {
    Provider().RemoveInstance(photo);
}

void PhotoSaveManager::WipePhotoData() {
    auto& photos = GetSavedPhotos();
    // Walks from the back because every deletion shortens the list: three photos go as 2, 1, 0.
    // The inner test covers a list that shrank by more than one.
    for (std::size_t i = photos.size(); i-- > 0;) {
        // The ID is copied because the record that owns the string is released during the
        // deletion.
        if (i < photos.size()) DeleteSavedImage(std::string(photos[i]->FullID));
    }
}

// Creates the photo folder as a side effect, so the write that follows has a place to go. An ID of
// "a b[1]" ends in "/ab[1].jpg".
std::string PhotoSaveManager::GetScreenShotDataPath(std::string_view ID) {
    Engine::Files::CreateFolder(DataFolder() / PHOTO_FOLDER);
    return std::string(PHOTO_FOLDER) + "/" + FileNameFromID(ID) + ".jpg";
}

std::string PhotoSaveManager::RemoveSpaces(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        // Whole characters are tested but their original bytes are copied, so non-ASCII letters
        // survive here, unlike in FileNameFromID.
        if (!IsUnicodeWhiteSpace(NextCodePoint(text, i))) kept.append(text.substr(start, i - start));
    }
    return kept;
}

// Different IDs can give the same name: "a b" and "ab" both become "ab". Full IDs stay distinct
// through their GUID.
std::string PhotoSaveManager::FileNameFromID(std::string_view ID) {
    std::string name;
    for (const char c : ID) // white space and every byte of a non-ASCII character go
        if (IsFileNameCharacter(c)) name.push_back(c);
    return name;
}

// Accepts only locations of the shape GetScreenShotDataPath produces, directly inside the photo
// folder, and gives nothing for others. Both loading and deleting depend on this test.
std::optional<std::filesystem::path> PhotoSaveManager::PhotoFileOf(std::string_view fileLocation) {
    const std::string prefix = std::string(PHOTO_FOLDER) + "/";
    constexpr std::string_view suffix = ".jpg";
    if (!fileLocation.starts_with(prefix) || !fileLocation.ends_with(suffix)) return std::nullopt;
    const std::string_view name = fileLocation.substr(prefix.size());
    // A bare ".jpg" is too short. Filtering must leave the name unchanged, so "x/a.jpg" fails: the
    // slash would be dropped, giving "xa.jpg".
    if (name.size() <= suffix.size() || FileNameFromID(name) != name) return std::nullopt;
    if (name.starts_with('.')) return std::nullopt; // no "..", no hidden files
    return Engine::Files::SafeJoin(DataFolder(), fileLocation);
}

} // namespace Quillmere
