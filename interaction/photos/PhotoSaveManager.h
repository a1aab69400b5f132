#pragma once
// The player's photos on this device: each is a JPEG file under "Photos/" in the persistent data
// folder, written by one background writer, and a record in the local save ("LocalSave.json"); the
// pictures are kept as sprites for the gallery and the guestbook. Every main-scene start loads the
// recorded photos back and drops the records whose file is gone, unreadable or stored outside
// "Photos/". Photos never go to the server.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/LocalSaveInstance.h"
#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "engine/io/FileWriter.h"

namespace Engine {
class Sprite;
class Texture;
} // namespace Engine

namespace Quillmere {

class BirdEntity;
class LocalSaveManager;
class PrioritizedStartManager;
class WorldManager;

// The writer's work item: the absolute path and the encoded JPEG.
struct SaveTexData {
    std::filesystem::path FileLocation;
    std::vector<std::uint8_t> ByteData;
};

class PhotoSaveManager : public IStartable {
public:
    using Photo = std::shared_ptr<SavedPhotoInstance>;
    using PhotoSprite = std::shared_ptr<const Engine::Sprite>;

    static constexpr int JPEG_QUALITY = 100;
    static constexpr const char* GENERAL_PHOTO_ID = "GeneralPhoto";
    static constexpr const char* PHOTO_FOLDER = "Photos";

    PhotoSaveManager();
    ~PhotoSaveManager() override; // lets queued files land first

    // Injected: loads "LocalSave.json" at once and registers for the ordered start (normal priority).
    void Initialise(WorldManager& worldManager, LocalSaveManager& localSaveManager,
                    PrioritizedStartManager& prioritizedStartManager);
    // Reloads every recorded photo, synchronously.
    Engine::Routine DoPrioritizedStart() override;

    // Saving. Names the photo ("GeneralPhoto" for an empty id), counts it for the player, records it,
    // saves the local save and queues its file; answers the record (nothing for a picture that cannot
    // be encoded, which stores nothing). Photo mode then makes its sprite with CreatePhotoSprite.
    Photo SaveNewPhoto(std::string newPhotoID, const Engine::Texture& texData,
                       const std::vector<const BirdEntity*>& subjectBirdIDs);
    // True once the record's file is on the disk (false while queued, and for an unknown id).
    bool IsPhotoFileWritten(std::string_view fullID);
    Engine::Event<const std::string&> OnPhotoFileWritten; // the FullID, when its file has landed
    Engine::Event<const std::string&>
        OnPhotoFileFailed; // the FullID, when its write failed and it was dropped

    // Sprites, one per FullID.
    PhotoSprite CreatePhotoSprite(std::shared_ptr<const Engine::Texture> textureData,
                                  const std::string& fullID);
    bool SpriteExists(std::string_view fullID) const;
    PhotoSprite GetSpriteByID(std::string_view fullID) const;
    void RemovePhotoSprite(std::string_view fullID);
    const std::vector<PhotoSprite>& GetAllPhotoSprites() const { return _photoSprites; }

    // Records.
    Photo GetSavedPhotoByID(std::string_view fullID);
    std::vector<Photo>& GetSavedPhotos(); // the live list, in the order taken
    // Record, file and sprite; an unknown id removes only a sprite of that id, an empty one nothing.
    void DeleteSavedImage(std::string_view fullID);
    // Queues the file's delete behind any write of it, removes the record and saves the local save.
    void RemoveSavedPhotoInstance(const Photo& photo);
    void WipePhotoData();

    // Paths. "Photos/" + the id reduced to a file name + ".jpg"; creates the folder when missing.
    std::string GetScreenShotDataPath(std::string_view ID);
    static std::string RemoveSpaces(std::string_view text); // every Unicode white-space character
    // The id with only ASCII letters, digits and "_-[]." kept (white space goes too).
    static std::string FileNameFromID(std::string_view ID);
    // The absolute file of a stored location: only "Photos/<name>.jpg" with a plain name is accepted.
    static std::optional<std::filesystem::path> PhotoFileOf(std::string_view fileLocation);

    // Hands one file to the writer, behind everything queued before it.
    void SavePhoto(SaveTexData work, std::string fullID);

    Engine::Event<const std::string&> OnBirdPhotoTaken; // the photo id

    // Blocks until every queued write and delete has run; their results then wait on the main queue.
    void WaitForWriterForTesting() { _worker.WaitIdle(); }

private:
    SavedPhotoInstanceProvider& Provider();
    void OnWriteFinished(const std::string& fullID, bool succeeded);
    void DropRecord(const Photo& photo); // record only, no file touched

    Engine::FileWriter _worker;
    std::vector<PhotoSprite> _photoSprites;
    std::set<std::string, std::less<>> _pendingWrites; // FullIDs whose file is queued
    WorldManager* _worldManager = nullptr;
    LocalSaveManager* _localSaveManager = nullptr;
};

} // namespace Quillmere
