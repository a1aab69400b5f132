// The photo album in the whole game, headless, driven by input scripts as a player would: the camera
// button opens photo mode, the shutter stores a JPEG under "Photos/" with its record in the local save,
// and the gallery's tile opens the photo view, whose delete takes the file and the record away.

#include <filesystem>
#include <string>

#include "GameFixture.h"
#include "engine/render/Sprite.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/screens/PhotoGalleryPanel.h"
#include "ui/screens/PhotoInspection.h"

namespace {

using namespace Quillmere;
namespace fs = std::filesystem;

class AlbumInTheGameTest : public AppTests::GameFixture {
protected:
    void Play(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        ASSERT_TRUE(script) << error;
        InputScriptRunner runner(*script, nullptr);
        RunScript(runner);
        ASSERT_EQ(runner.GetState(), InputScriptRunner::State::Finished) << runner.GetFailure();
    }
    // Lets the store's writer finish and its completions run, as the next frames would.
    void SettlePhotos() {
        Main<PhotoSaveManager>().WaitForWriterForTesting();
        Engine::MainThreadQueue::Main().Drain();
    }
    fs::path DataFolder() const { return folder.Path() / "data"; }
    std::string LocalSave() const { return ReadFile(DataFolder() / "LocalSave.json"); }
};

TEST_F(AlbumInTheGameTest, APhotoTakenInPhotoModeIsStoredAndTheGalleryViewDeletesIt) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    Play("wait 2\n"
         "tap CameraButton\n"
         "wait 1\n"
         "tap ShutterButton\n"
         "wait 3\n");
    PhotoCameraMenu& camera = Main<PhotoCameraMenu>();
    PhotoSaveManager& photos = Main<PhotoSaveManager>();
    ASSERT_TRUE(camera.IsPhotoTakenMenuOpen());
    SettlePhotos();
    ASSERT_EQ(photos.GetSavedPhotos().size(), 1u);
    const PhotoSaveManager::Photo photo = photos.GetSavedPhotos().front();
    EXPECT_EQ(camera.DisplayedPhotoID(), photo->FullID);
    const fs::path file = DataFolder() / photo->FileLocation;
    EXPECT_EQ(file.parent_path(), DataFolder() / "Photos");
    EXPECT_EQ(file.extension(), ".jpg");
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(ReadFile(file).substr(0, 2), "\xFF\xD8") << "a JPEG";
    EXPECT_NE(LocalSave().find(photo->FullID), std::string::npos);
    ASSERT_FALSE(photo->BirdIDs.empty()) << "guests of the demo tree in view";

    Play("tap SaveButton\n"
         "tap Elements/CloseButton\n"
         "wait 1\n");
    EXPECT_FALSE(camera.IsOpen());
    EXPECT_TRUE(fs::is_regular_file(file)) << "kept";

    // The gallery of the photo's first guest, as its card opens it.
    Main<PhotoGalleryPanel>().DisplayPhotosOfSubject(photo->BirdIDs.front());
    Play("wait 1\n"
         "tap PhotoAlbum/Panel/BackingMask/ScrollView/Viewport/Content/BorderedPhoto\n"
         "wait 1.5\n");
    PhotoInspection& view = Main<PhotoInspection>();
    ASSERT_TRUE(view.Showing());
    EXPECT_EQ(view.PhotoInstance(), photo);
    Play("tap Panel/DeleteButton\n"
         "tap YesButton\n"
         "wait 1.5\n");
    SettlePhotos();
    EXPECT_FALSE(view.Showing());
    EXPECT_TRUE(photos.GetSavedPhotos().empty());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(LocalSave().find(photo->FullID), std::string::npos);
    EXPECT_EQ(Main<PhotoGalleryPanel>().MainContentParent()->GetChildCount(), 0u) << "the gallery refilled";
}

} // namespace
