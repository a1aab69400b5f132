// The photo album in the whole game, headless, driven by input scripts as a player would: the camera
// button opens photo mode, the shutter stores a JPEG under "Photos/" with its record in the local save;
// the bird card's banner opens the gallery of its subject and the guestbook's photo tab lists every photo
// with its date; their tiles open the photo view, whose delete takes the file and the record away and
// refills the list it came from.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "ui/menus/BorderedPhoto.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/screens/PhotoGalleryPanel.h"
#include "ui/screens/PhotoInspection.h"
#include "ui/screens/VIPInfoPanel.h"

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
    // Opens the photo view by tapping its tile, deletes the photo there and confirms: the view closes,
    // and the file and its record are gone.
    void DeleteThroughTheView(const std::string& tile, const PhotoSaveManager::Photo& photo) {
        const fs::path file = DataFolder() / photo->FileLocation;
        Play("tap " + tile +
             "\n"
             "wait 1.5\n");
        PhotoInspection& view = Main<PhotoInspection>();
        ASSERT_TRUE(view.Showing());
        EXPECT_EQ(view.PhotoInstance(), photo);
        Play("tap Panel/DeleteButton\n"
             "tap YesButton\n"
             "wait 1.5\n");
        SettlePhotos();
        EXPECT_FALSE(view.Showing());
        EXPECT_TRUE(Main<PhotoSaveManager>().GetSavedPhotos().empty());
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(LocalSave().find(photo->FullID), std::string::npos);
    }
    fs::path DataFolder() const { return folder.Path() / "data"; }
    std::string LocalSave() const { return ReadFile(DataFolder() / "LocalSave.json"); }

    // The live photo tiles of a list, in order.
    static std::vector<BorderedPhoto*> Tiles(Engine::SceneObject& content) {
        std::vector<BorderedPhoto*> tiles;
        for (std::size_t i = 0; i < content.GetChildCount(); ++i) {
            Engine::SceneObject& child = *content.GetChild(i);
            if (auto* tile = child.GetComponent<BorderedPhoto>(); tile && !child.IsDestroyed())
                tiles.push_back(tile);
        }
        return tiles;
    }
    static std::string UtcDateNow() {
        const std::chrono::year_month_day date{
            std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
        char text[16];
        std::snprintf(text, sizeof text, "%d/%02u/%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        return text;
    }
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

    // The gallery of the photo's first guest, from the banner of its card.
    VIPInfoPanel& card = Main<VIPInfoPanel>();
    ASSERT_TRUE(card.ShowSubject(photo->BirdIDs.front()));
    Play("wait 1.5\n"
         "tap VIPInfo/Panel/" +
         std::string(card.VIPData() ? "VIPPanel" : "BasicPanel") +
         "/BackingMask/Backing/BottomBanner\n"
         "wait 1\n");
    PhotoGalleryPanel& gallery = Main<PhotoGalleryPanel>();
    ASSERT_TRUE(gallery.Showing());
    EXPECT_EQ(gallery.Subject(), photo->BirdIDs.front());
    const std::vector<BorderedPhoto*> listed = Tiles(*gallery.MainContentParent());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front()->Title()->GetText(), BorderedPhoto::UnknownDate) << "the template's caption";
    DeleteThroughTheView("PhotoAlbum/Panel/BackingMask/ScrollView/Viewport/Content/BorderedPhoto", photo);
    EXPECT_EQ(Main<PhotoGalleryPanel>().MainContentParent()->GetChildCount(), 0u) << "the gallery refilled";
}

TEST_F(AlbumInTheGameTest, TheGuestbooksPhotoTabListsThePhotoWithItsDateAndIsRebuiltWhenItIsDeleted) {
    ASSERT_TRUE(StartLoadedFrom("AlbumWorld"));
    const std::string dayBefore = UtcDateNow();
    Play("wait 2\n"
         "tap CameraButton\n"
         "wait 1\n"
         "tap ShutterButton\n"
         "wait 3\n"
         "tap SaveButton\n"
         "tap Elements/CloseButton\n"
         "wait 1\n");
    SettlePhotos();
    PhotoSaveManager& photos = Main<PhotoSaveManager>();
    ASSERT_EQ(photos.GetSavedPhotos().size(), 1u);
    const PhotoSaveManager::Photo photo = photos.GetSavedPhotos().front();
    const fs::path file = DataFolder() / photo->FileLocation;
    ASSERT_TRUE(fs::is_regular_file(file));

    Play("tap NewSpeciesButton\n"
         "wait 1\n"
         "tap PhotosTab\n"
         "wait 1\n");
    Guestbook& book = Main<Guestbook>();
    ASSERT_TRUE(book.IsOpen());
    EXPECT_EQ(book.CurrentTab(), Guestbook::TREE_INFO);
    Engine::SceneObject& grid =
        *book.GetSceneObject().FindChild(Guestbook::ScrollViewPath)->FindChild(Guestbook::TreePhotoGridPath);
    const std::vector<BorderedPhoto*> tiles = Tiles(grid);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles.front()->SavedPhoto(), photo);
    EXPECT_EQ(tiles.front()->MainImage()->GetSprite(), photos.GetSpriteByID(photo->FullID));
    const std::string caption = tiles.front()->Title()->GetText();
    EXPECT_TRUE(caption == dayBefore || caption == UtcDateNow()) << caption << ": the day it was taken";

    DeleteThroughTheView("PhotoGrid/BorderedPhoto", photo);
    EXPECT_TRUE(book.IsOpen()) << "the guestbook stays open under the view";
    EXPECT_TRUE(Tiles(grid).empty()) << "the tab rebuilt without the photo";
    EXPECT_EQ(grid.GetChildCount(), 1u) << "the rebuilt banner alone";
}

} // namespace
