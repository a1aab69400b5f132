// Photo mode over the game's template: naming the guest in view, the guarded shot and what it stores,
// the zoom, the photo-taken menu's four buttons, and the share that waits for the photo's file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PhotoFixture.h"
#include "engine/io/Files.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace {

using namespace PhotoTests;
using Engine::LogLevel;
namespace fs = std::filesystem;

class PhotoCameraMenuTest : public PhotoFixture {
protected:
    void SetUp() override {
        PhotoFixture::SetUp();
        // The scoped subscriptions are declared after the list and the counter they write to, so
        // they end first.
        taken = menu->OnPhotoTaken().SubscribeScoped(
            [this](const std::vector<Quillmere::BirdEntity*>& birds) { shots.push_back(birds); });
        closedMenus = menu->OnPhotoTakenMenuClosed().SubscribeScoped([this] { ++closed; });
    }
    float FieldOfView() const { return photoCamera.camera->GetCamera()->GetFieldOfView(); }
    // Needs the whole parent chain active, and answers false for an unknown path as well as for a
    // hidden object.
    bool Shows(const char* path) const {
        Engine::SceneObject* found = menu->GetSceneObject().FindChild(path);
        return found && found->IsActiveInHierarchy();
    }
    // The photo on display, looked up anew on each call. It is a handle to the stored record, so a
    // test can change the record through it.
    Quillmere::PhotoSaveManager::Photo Shown() { return photos.GetSavedPhotoByID(menu->DisplayedPhotoID()); }

    std::vector<std::vector<Quillmere::BirdEntity*>> shots;
    int closed = 0;
    Engine::Subscription taken, closedMenus;
};

TEST_F(PhotoCameraMenuTest, TheNearestGuestIsNamedOnceItStaysNearestForAQuarterSecond) {
    Quillmere::BirdEntity* robin = AddGuestAt({0, 0, 5});
    menu->OpenMenu();
    RunFrames(2); // 0.2 s of fixed steps
    EXPECT_EQ(menu->SubjectText(), "") << "not yet a quarter second";
    // Now 0.3 s in view, past the 0.25 s wait.
    RunFrames(1);
    EXPECT_EQ(menu->SubjectText(), Name("ROBIN_NAME"));

    AddGuestAt({0, 0, 3}, "_B001", "_V002"); // nearer: the wait starts again
    RunFrames(2);
    EXPECT_EQ(menu->SubjectText(), Name("ROBIN_NAME")) << "the old name stays until the new one is due";
    RunFrames(1);
    EXPECT_EQ(menu->SubjectText(), Name("VIP2_NAME")) << "a VIP guest by its own name";

    robin->GetTransform().SetPosition({0, 0, -5});
    birds.GetBirds().back()->GetTransform().SetPosition({0, 0, -5});
    // A single step of 0.02 s is far below the naming wait, so only gaining a name is delayed, not
    // losing it.
    RunFrames(1, 0.02f);
    EXPECT_EQ(menu->SubjectText(), "") << "nobody in view empties the name at once";
}

TEST_F(PhotoCameraMenuTest, TheGuardedShotStoresThePhotoWithItsGuestsAndShowsItFadingIn) {
    // Added farthest first, so the stored order below has to come from the distance and not from
    // the order of arrival.
    AddGuestAt({0.5f, 0, 6}, "_B002");
    AddGuestAt({0, 0, 4}, "_B001", "_V001");
    AddGuestAt({0, 0, -4}, "_B003"); // behind the camera
    int opened = 0;
    auto openedMenus = menu->OnPhotoTakenMenuOpened().SubscribeScoped([&opened] { ++opened; });
    menu->OpenMenu();
    // Dividing the photo area's width by this value gives 512, the width checked on the stored
    // photo, whatever the screen size.
    EXPECT_EQ(menu->PhotoResolutionDivisor(), menu->PhotoRect().width / 512.0f);
    Tap("Elements/ShutterButton");
    Tap("Elements/ShutterButton"); // locked until the shot is left

    ASSERT_EQ(photos.GetSavedPhotos().size(), 1u);
    const auto photo = photos.GetSavedPhotos().front();
    EXPECT_EQ(photo->PhotoID, "VIP1_NAME") << "the nearest guest's name key";
    // Nearest first, a VIP by its own id and a plain guest by its species.
    EXPECT_EQ(photo->BirdIDs, (std::vector<std::string>{"_V001", "_B002"}));
    EXPECT_EQ(photo->Width, 512);
    EXPECT_EQ(menu->DisplayedPhotoID(), photo->FullID);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].size(), 2u);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(menu->IsPhotoTakenMenuOpen());
    for (const char* hidden : {"Elements/ShutterButton", "Elements/CameraZoom", "Elements/CloseButton"})
        EXPECT_FALSE(Shows(hidden)) << hidden;
    EXPECT_TRUE(Shows("Elements/Viewfinder")) << "the viewfinder stays beneath the shot";
    EXPECT_EQ(menu->GetShutterButton()->GetName(), "ShutterButton");
    EXPECT_EQ(menu->SaveButtonTransform()->GetSceneObject().GetName(), "SaveButton");

    auto* fade =
        menu->GetSceneObject().FindChild("Elements/DisplayPhoto")->GetComponent<Engine::CanvasGroup>();
    // 0.7 of 1.5 s is about 0.47 of the way; the nine frames run afterwards bring the total to 1.6
    // s, past the end.
    RunFrames(7); // 0.7 s of the 1.5 s fade
    EXPECT_GT(fade->GetAlpha(), 0.3f);
    EXPECT_LT(fade->GetAlpha(), 0.7f);
    RunFrames(9);
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 1.0f);

    Tap("Elements/PhotoTakenMenu/Buttons/SaveButton");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(menu->IsPhotoTakenMenuOpen());
    EXPECT_TRUE(Shows("Elements/ShutterButton"));
    EXPECT_EQ(photos.GetSavedPhotos().size(), 1u) << "the photo was stored when taken";
    Tap("Elements/ShutterButton");
    EXPECT_EQ(photos.GetSavedPhotos().size(), 2u) << "saving unlocks the shutter";
}

// The photo is stored and reported all the same, with a fixed id in place of a guest's name key
// and an empty guest list.
TEST_F(PhotoCameraMenuTest, AShotWithNobodyInViewIsAGeneralPhoto) {
    menu->OpenMenu();
    Tap("Elements/ShutterButton");
    ASSERT_EQ(photos.GetSavedPhotos().size(), 1u);
    EXPECT_EQ(photos.GetSavedPhotos()[0]->PhotoID, "GeneralPhoto");
    EXPECT_TRUE(photos.GetSavedPhotos()[0]->BirdIDs.empty());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0].empty());
}

TEST_F(PhotoCameraMenuTest, TheFullTreeCameraNamesNobodyAndItsBackKeyClosesIt) {
    AddGuestAt({0, 0, 5});
    menu->OpenFullTreeCamera();
    // 0.5 s is twice the naming wait, so the empty name is not just a name still due.
    RunFrames(5);
    EXPECT_EQ(menu->SubjectText(), "");
    Tap("Elements/ShutterButton");
    ASSERT_EQ(photos.GetSavedPhotos().size(), 1u);
    EXPECT_EQ(photos.GetSavedPhotos()[0]->PhotoID, "ROBIN_NAME") << "the id names the guest all the same";
    EXPECT_TRUE(photos.GetSavedPhotos()[0]->BirdIDs.empty());
    EXPECT_TRUE(shots.at(0).empty());
    log.Clear();
    Tap("Elements/PhotoTakenMenu/Buttons/InfoButton");
    EXPECT_EQ(card->BirdData(), nullptr) << "no guest to show";

    // One back key leaves both the shot and photo mode, and the closed event is raised once for
    // it.
    backButtons.TriggerBackButton();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(closed, 1) << "closed with the shot up";
}

TEST_F(PhotoCameraMenuTest, TheZoomSpansWideToNarrowAndEveryCloseResetsIt) {
    menu->OpenMenu();
    auto* slider = menu->GetSceneObject().FindChild("Elements/CameraZoom")->GetComponent<Engine::Slider>();
    struct Case {
        float value, degrees;
    };
    // The angle is 110 - 80 * value: 0.25 gives 90, and 0.75, set on the slider below, gives 50. A
    // value below 0 is held at the wide end.
    for (const Case c : {Case{0.0f, 110.0f}, Case{1.0f, 30.0f}, Case{0.25f, 90.0f}, Case{-1.0f, 110.0f}}) {
        menu->ZoomCamera(c.value);
        EXPECT_FLOAT_EQ(FieldOfView(), c.degrees) << c.value;
    }
    slider->SetValue(0.75f);
    EXPECT_FLOAT_EQ(FieldOfView(), 50.0f) << "the slider zooms";
    // The close puts the slider back to its middle, and 110 - 80 * 0.5 is the 70 degrees expected
    // here.
    menu->CloseMenu();
    EXPECT_FLOAT_EQ(FieldOfView(), 70.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    EXPECT_FALSE(photoCamera.camera->IsEnabled());
    EXPECT_FALSE(menu->IsOpen());

    settings.SetEnableARMode(true);
    menu->OpenMenu();
    EXPECT_FALSE(Shows("Elements/CameraZoom")) << "no zoom in AR";
    settings.SetEnableARMode(false);
}

TEST_F(PhotoCameraMenuTest, DeleteAndCloseLeaveTheShotOnceAndUnlockTheShutter) {
    menu->OpenMenu();
    Tap("Elements/ShutterButton");
    // Kept from before the deletion, because the id and the file's location are needed for the
    // checks after the record is gone.
    const auto photo = Shown();
    ASSERT_NE(photo, nullptr);
    // The file is written apart from the frames, so its presence can be relied on only after
    // settling.
    Settle();
    const fs::path file = folder.Path() / photo->FileLocation;
    ASSERT_TRUE(fs::exists(file));
    Tap("Elements/PhotoTakenMenu/Buttons/DeleteButton");
    // Waits in the same way for the deletion to reach the disk.
    Settle();
    EXPECT_TRUE(photos.GetSavedPhotos().empty());
    EXPECT_FALSE(photos.SpriteExists(photo->FullID));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(audioEngine.StartedPaths().back().ends_with("Delete_Photo"));

    Tap("Elements/ShutterButton");
    EXPECT_EQ(photos.GetSavedPhotos().size(), 1u) << "deleting unlocks the shutter";
    // Leaving the shot and closing the menu could each raise the event; together they add one,
    // from 1 to 2.
    menu->CloseMenu();
    EXPECT_EQ(closed, 2) << "a close with the shot up leaves it once";
    menu->OpenMenu();
    Tap("Elements/ShutterButton");
    EXPECT_EQ(photos.GetSavedPhotos().size(), 2u) << "closing unlocks the shutter";
}

TEST_F(PhotoCameraMenuTest, TheShareWaitsForThePhotosFileAndSharesOnlyAStoredPhotoFile) {
    menu->OpenMenu();
    Tap("Elements/ShutterButton");
    Tap("Elements/PhotoTakenMenu/Buttons/ShareButton");
    EXPECT_TRUE(shareSheet.shared.empty()) << "the file may not be written yet";
    Settle();
    ASSERT_EQ(shareSheet.shared.size(), 1u);
    EXPECT_EQ(shareSheet.shared[0], folder.Path() / Shown()->FileLocation);
    Tap("Elements/PhotoTakenMenu/Buttons/ShareButton");
    EXPECT_EQ(shareSheet.shared.size(), 2u) << "a written photo goes at once";

    // A location that leaves the photo folder, edited into the record.
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(folder.Path() / "x", "not a photo"));
    // Both "Photos/../x" and "x" lead to the text file just written, so the file's existence is
    // not enough: the location itself has to be refused, with a warning and no further share.
    for (const char* location : {"../x", "Photos/../x", "x"}) {
        Shown()->FileLocation = location;
        // Cleared each time, so that the warning found belongs to this location.
        log.Clear();
        Tap("Elements/PhotoTakenMenu/Buttons/ShareButton");
        EXPECT_EQ(shareSheet.shared.size(), 2u) << location;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing was shared")) << location;
    }
}

TEST_F(PhotoCameraMenuTest, APhotoWhoseFileCannotBeWrittenIsNotShared) {
    // A file where the photo folder belongs makes the write fail.
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(folder.Path() / "Photos", "in the way"));
    menu->OpenMenu();
    Tap("Elements/ShutterButton");
    Tap("Elements/PhotoTakenMenu/Buttons/ShareButton");
    // The shot itself still goes through. The failed write is known only when its completion runs,
    // and the share waiting for it then ends with a warning.
    Settle();
    EXPECT_TRUE(shareSheet.shared.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not be written: nothing was shared"));
}

TEST_F(PhotoCameraMenuTest, InfoOpensTheCardOfTheFirstGuestWithItsSpecies) {
    menu->OpenMenu();
    for (const std::string vip : {"_V003", ""}) {
        SCOPED_TRACE(vip);
        Quillmere::BirdEntity* guest = AddGuestAt({0, 0, 5}, "_B001", vip);
        Tap("Elements/ShutterButton");
        Tap("Elements/PhotoTakenMenu/Buttons/InfoButton");
        ASSERT_NE(card->BirdData(), nullptr);
        EXPECT_EQ(card->BirdData()->id, "_B001");
        EXPECT_EQ(card->VIPData() ? card->VIPData()->id : "", vip);
        // Saving unlocks the shutter for the next shot, and removing the guest keeps it out of the
        // next round's photo.
        Tap("Elements/PhotoTakenMenu/Buttons/SaveButton");
        birds.RemoveBird(*guest);
    }
    // Remembered to show that a guest of unknown species leaves the card as it was.
    const Quillmere::BirdData* shown = card->BirdData();
    // A guest the master data no longer has.
    AddGuestAt({0, 0, 5}, "_B404");
    Tap("Elements/ShutterButton");
    // Cleared after the shot, so the one warning counted comes from the Info button.
    log.Clear();
    Tap("Elements/PhotoTakenMenu/Buttons/InfoButton");
    EXPECT_EQ(card->BirdData(), shown) << "the card still holds the last guest";
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "_B404 names no bird"));
}

TEST_F(PhotoCameraMenuTest, TheCloseButtonGoesThroughTheSwitcher) {
    std::vector<Quillmere::Menu> changes;
    auto changed = mainMenu.OnMenuChanged().SubscribeScoped(
        [&changes](Quillmere::Menu menu) { changes.push_back(menu); });
    // OpenMenu is called on the menu itself and reports nothing to the switcher, so the one change
    // recorded comes from the close button, which asks for no menu.
    menu->OpenMenu();
    EXPECT_TRUE(menu->IsOpen());
    Tap("Elements/CloseButton");
    EXPECT_EQ(changes, std::vector<Quillmere::Menu>{Quillmere::Menu::None});
}

} // namespace
