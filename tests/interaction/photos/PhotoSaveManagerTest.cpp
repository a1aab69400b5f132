// The photo store over a real local save in a temporary folder: saving, the reload at the next start,
// failed and tampered files, and a delete queued behind its own write.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/services/PrioritizedStartManager.h"
#include "core/startup/LocalSaveManager.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/SceneObject.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "platform/DateTimeManager.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/WorldManager.h"

namespace {

using namespace Quillmere;
namespace fs = std::filesystem;

// One manager over the folder, as one main-scene start makes it.
struct Session {
    // These three are declared before photos because members are destroyed in reverse order, so
    // photos goes first while the managers handed to its Initialise still exist.
    WorldManager world;
    LocalSaveManager local;
    PrioritizedStartManager start;
    PhotoSaveManager photos;

    // Only connects the managers. A test that wants the stored photos back calls
    // DoPrioritizedStart itself afterwards.
    Session() { photos.Initialise(world, local, start); }
    // Lets every queued file job land and runs its completion, as the next frames would.
    void Settle() {
        // The wait comes first, so that each finished job has posted its completion before the
        // queue is drained. Draining first could miss the completion of a job still running.
        photos.WaitForWriterForTesting();
        Engine::MainThreadQueue::Main().Drain();
    }
};

class PhotoSaveManagerTest : public TestSupport::FrameFixture {
protected:
    // The base fixture is set up first. The data path and the clock must be in place before a test
    // makes a Session and saves a photo.
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::AppFolders::SetPersistentDataPath(folder.Path());
        // A clock fixed at 1800000000 seconds lets the tests expect that exact stamp inside ids
        // and file names.
        Tarnwick::DateTimeManager::SetUtcClock(
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)); });
    }
    // Completions still queued are discarded here, since they could otherwise run in a later test,
    // after the Session they belong to is gone. The clock is process-wide too, so it is reset for
    // the same reason.
    void TearDown() override {
        Tarnwick::DateTimeManager::SetUtcClock({});
        Engine::MainThreadQueue::Main().Discard();
        FrameFixture::TearDown();
    }

    // One opaque colour is enough, because the tests compare only the size of a picture and never
    // its pixels.
    static Engine::Texture Picture(int width, int height) {
        Engine::Texture texture(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture.SetPixel(x, y, Engine::Colour(0.8f, 0.3f, 0.1f, 1.0f));
        return texture;
    }
    // An empty vip makes an ordinary bird. With a vip, the photo records that id in place of the
    // species.
    static const BirdEntity* Guest(const std::string& species, const std::string& vip = "") {
        auto* bird = Engine::SceneObject::Create("Guest")->AddComponent<BirdEntity>();
        bird->Instance = std::make_shared<BirdInstance>();
        bird->Instance->DataID = species;
        bird->Instance->VIPID = vip;
        return bird;
    }
    // FileLocation is relative to the persistent data path and already contains the Photos folder.
    fs::path File(const PhotoSaveManager::Photo& photo) const { return folder.Path() / photo->FileLocation; }
    // A missing save file reads as empty text, in which no id is found.
    std::string LocalSaveText() const {
        return Engine::Files::ReadText(folder.Path() / "LocalSave.json").value_or("");
    }

    TestSupport::TempDir folder;
    TestSupport::LogCapture log;
};

TEST_F(PhotoSaveManagerTest, PhotosAreNamedRecordedWrittenAndCounted) {
    Session session;
    std::vector<std::string> taken;
    session.photos.OnBirdPhotoTaken.Subscribe([&](const std::string& id) { taken.push_back(id); });

    // The space and the tab in the photo id are deliberate: they show where white space survives
    // and where it is dropped.
    const auto first = session.photos.SaveNewPhoto("BIRD_NAME B001\t", Picture(8, 4),
                                                   {Guest("_B001"), Guest("_B004", "_V002")});
    const auto general = session.photos.SaveNewPhoto("", Picture(8, 4), {});
    ASSERT_TRUE(first && general);

    // Two photos in one second still differ; the file name drops white space, the id keeps it.
    EXPECT_NE(first->FullID, general->FullID);
    // The id is built from the photo id, the second of the clock and a further bracketed part, so
    // equal photo ids and seconds need not clash.
    EXPECT_TRUE(first->FullID.starts_with("SavedPhoto[BIRD_NAME B001\t][1800000000]["));
    EXPECT_EQ(first->FileLocation.find_first_of(" \t"), std::string::npos);
    EXPECT_TRUE(first->FileLocation.starts_with("Photos/SavedPhoto[BIRD_NAMEB001][1800000000]["));
    // The second guest is species _B004 with VIP _V002, and only _V002 is recorded.
    EXPECT_EQ(first->BirdIDs, (std::vector<std::string>{"_B001", "_V002"}));
    // An empty photo id becomes GeneralPhoto. Such a photo raises no OnBirdPhotoTaken, so taken
    // holds one entry, yet it still counts towards PhotosTaken.
    EXPECT_EQ(general->PhotoID, "GeneralPhoto");
    EXPECT_EQ(taken, std::vector<std::string>{"BIRD_NAME B001\t"});
    EXPECT_EQ(session.world.GetPlayerInstance().PhotosTaken, 2);
    EXPECT_EQ(first->Width, 8);
    EXPECT_EQ(first->Height, 4);

    // The records are saved at once, before the files land.
    EXPECT_NE(LocalSaveText().find(general->FullID), std::string::npos);
    // This stays false until the completion has run on the main thread, which only Settle brings
    // about here.
    EXPECT_FALSE(session.photos.IsPhotoFileWritten(first->FullID));
    std::vector<std::string> written;
    session.photos.OnPhotoFileWritten.Subscribe([&](const std::string& id) { written.push_back(id); });
    session.Settle();
    // The completions arrive in the order in which the photos were saved.
    EXPECT_EQ(written, (std::vector<std::string>{first->FullID, general->FullID}));
    EXPECT_TRUE(session.photos.IsPhotoFileWritten(first->FullID));
    EXPECT_TRUE(Engine::Files::Exists(File(first)));
    EXPECT_TRUE(Engine::Files::Exists(File(general)));
}

TEST_F(PhotoSaveManagerTest, TheNextStartRemakesTheSpritesAndDropsPhotosWithoutAReadableFile) {
    // The ids are copied out as strings because the first session, with its photo records, ends at
    // the close of the block.
    std::string kept, gone, garbled;
    {
        Session session;
        kept = session.photos.SaveNewPhoto("A", Picture(6, 3), {})->FullID;
        gone = session.photos.SaveNewPhoto("B", Picture(6, 3), {})->FullID;
        garbled = session.photos.SaveNewPhoto("C", Picture(6, 3), {})->FullID;
        // The files must have landed before one is deleted and one overwritten, or a write still
        // queued could put the good picture back.
        session.Settle();
        // A tampered size must not matter: the picture's own size does.
        session.photos.GetSavedPhotoByID(kept)->Width = 1'000'000;
        // Saves again so that the altered width reaches the disk and the next session really reads
        // it.
        session.local.SaveState();
        Engine::Files::Delete(File(session.photos.GetSavedPhotoByID(gone)));
        // This file exists but cannot be decoded, unlike the deleted one. Both kinds must lose
        // their record.
        Engine::Files::WriteTextAtomic(File(session.photos.GetSavedPhotoByID(garbled)), "not a picture");
    }

    Session next;
    (void)next.photos.DoPrioritizedStart();
    next.Settle();
    ASSERT_EQ(next.photos.GetSavedPhotos().size(), 1u);
    const auto sprite = next.photos.GetSpriteByID(kept);
    ASSERT_TRUE(sprite);
    // The 6 comes from the decoded picture, not from the 1000000 stored in the record.
    EXPECT_EQ(sprite->GetTexture()->GetWidth(), 6);
    EXPECT_EQ(sprite->GetTexture()->GetHeight(), 3);
    EXPECT_FALSE(next.photos.SpriteExists(gone));
    EXPECT_TRUE(
        log.AnyContains("Saved photo instance exists but the corresponding photo at: Photos/SavedPhoto[B]"));
    // Dropped records leave the save file as well as memory, so they do not come back at the
    // following start.
    EXPECT_EQ(LocalSaveText().find(gone), std::string::npos);
    EXPECT_EQ(LocalSaveText().find(garbled), std::string::npos);

    // One sprite per photo: a second one answers the first.
    EXPECT_EQ(next.photos.CreatePhotoSprite(std::make_shared<Engine::Texture>(2, 2), kept), sprite);
    EXPECT_TRUE(log.AnyContains("Photo with full ID - " + kept + " - already exists"));
}

TEST_F(PhotoSaveManagerTest, StoredLocationsOutsideThePhotoFolderAreDroppedWithoutTouchingAnyFile) {
    const fs::path outside = folder.Path() / "x.jpg";
    const fs::path nested = folder.Path() / "Photos" / "a" / "b.jpg";
    const fs::path absolute = folder.Path() / "Photos" / "abs.jpg";
    // The files exist beforehand, so a record pointing at one cannot be dropped merely because its
    // file is missing.
    for (const fs::path& file : {outside, nested, absolute})
        ASSERT_TRUE(Engine::Files::WriteTextAtomic(file, "keep me"));
    {
        Session session;
        // Each location breaks the expected form in its own way: a step up at the start, a step up
        // after the right folder, a subfolder, an absolute path, a name with nothing before the
        // extension, and another extension.
        for (const std::string& location :
             std::vector<std::string>{"../x.jpg", "Photos/../x.jpg", "Photos/a/b.jpg", absolute.string(),
                                      "Photos/.jpg", "Photos/x.png"}) {
            auto record = std::make_shared<SavedPhotoInstance>();
            record->FullID = "tampered " + location;
            record->FileLocation = location;
            // Pushing into the list directly bypasses SaveNewPhoto, so no location is generated
            // and no picture is written.
            session.photos.GetSavedPhotos().push_back(record);
        }
        session.local.SaveState();
    }

    Session next;
    (void)next.photos.DoPrioritizedStart();
    next.Settle();
    EXPECT_TRUE(next.photos.GetSavedPhotos().empty());
    EXPECT_TRUE(next.photos.GetAllPhotoSprites().empty());
    for (const fs::path& file : {outside, nested, absolute})
        EXPECT_TRUE(Engine::Files::Exists(file)) << file;
    // The ids all begin with this word, so one search covers the six records.
    EXPECT_EQ(LocalSaveText().find("tampered"), std::string::npos);
}

TEST_F(PhotoSaveManagerTest, AFailedWriteDropsThePhotoAndADeleteWaitsForItsWrite) {
    Session session;
    // A file where the photo folder belongs makes every write fail.
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(folder.Path() / "Photos", "in the way"));
    // A photo is returned even though its write will fail, because the write is only queued. The
    // failure shows up in Settle.
    const auto failed = session.photos.SaveNewPhoto("A", Picture(4, 4), {});
    // The sprite is made before the failure is known, so dropping the photo has to remove the
    // sprite too.
    session.photos.CreatePhotoSprite(std::make_shared<Engine::Texture>(Picture(4, 4)), failed->FullID);
    session.Settle();
    EXPECT_TRUE(session.photos.GetSavedPhotos().empty());
    EXPECT_FALSE(session.photos.SpriteExists(failed->FullID));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Could not write the photo " + failed->FileLocation));
    EXPECT_EQ(LocalSaveText().find(failed->FullID), std::string::npos);

    // Removes the blocking file so that the folder can be created and the next write can succeed.
    ASSERT_TRUE(Engine::Files::Delete(folder.Path() / "Photos"));
    const auto deleted = session.photos.SaveNewPhoto("B", Picture(4, 4), {});
    session.photos.DeleteSavedImage(deleted->FullID); // its write is still queued
    session.Settle();
    // Were the delete to run ahead of the write, the write would then leave a file that no record
    // names.
    EXPECT_FALSE(Engine::Files::Exists(File(deleted)));
    EXPECT_TRUE(session.photos.GetSavedPhotos().empty());
    EXPECT_TRUE(log.AnyContains("Removing saved photo instance: " + deleted->FileLocation));
}

TEST(PhotoFileNames, KeepOnlyPlainCharactersAndUnicodeWhiteSpaceGoes) {
    // The no-break space and the ideographic space go as well as the ASCII ones.
    EXPECT_EQ(PhotoSaveManager::RemoveSpaces("a b\tc\u00a0d\u3000e\n"), "abcde");
    // Letters outside ASCII are not white space and stay.
    EXPECT_EQ(PhotoSaveManager::RemoveSpaces("Kak\u0101p\u014d"), "Kak\u0101p\u014d");
    // The slash is dropped along with the space, so the name cannot lead into another folder.
    // Dots, brackets and the hyphen stay.
    EXPECT_EQ(PhotoSaveManager::FileNameFromID("SavedPhoto[../a b][1][x-y]"), "SavedPhoto[..ab][1][x-y]");
}

} // namespace
