// The gallery, the photo view and the photo tiles over the game's templates and a real photo store:
// which photos a subject lists, the view's delete with its question, and the tiles' date captions.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PhotoFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace PhotoTests;
using Quillmere::BorderedPhoto;

// Stores photos through the fixture, opens the gallery for a subject and reads the outcome back
// from the scene, the photo store, the disk and the started sounds. Tiles() gathers the live tiles
// afresh at each call and ListedIDs() turns them into record IDs, so both follow a refill. A tap
// is raised on a tile's own button and leads into the inspection view, whose panels Shows() probes
// by path. The caption test needs no scene and calls the date function directly.
class PhotoGalleryTest : public PhotoFixture {
protected:
    // The tiles listed now, each with its record.
    std::vector<BorderedPhoto*> Tiles() {
        // A destroyed child can still sit in the list, so it is skipped. Each live child must
        // carry a BorderedPhoto, because callers dereference the pointer unchecked.
        std::vector<BorderedPhoto*> tiles;
        Engine::SceneObject* list = gallery->MainContentParent();
        for (std::size_t i = 0; list && i < list->GetChildCount(); ++i) {
            Engine::SceneObject* child = list->GetChild(i);
            if (!child->IsDestroyed()) tiles.push_back(child->GetComponent<BorderedPhoto>());
        }
        return tiles;
    }
    std::vector<std::string> ListedIDs() {
        std::vector<std::string> ids;
        for (BorderedPhoto* tile : Tiles())
            ids.push_back(tile->SavedPhoto()->FullID);
        return ids;
    }
    // A path that finds nothing reads as hidden, and so does an active object under an inactive
    // parent.
    bool Shows(const char* path) const {
        Engine::SceneObject* found = inspection->GetSceneObject().FindChild(path);
        return found && found->IsActiveInHierarchy();
    }
};

TEST_F(PhotoGalleryTest, ASubjectListsThePhotosThatHaveItAmongTheirSubjectsComparedWhole) {
    const auto robin = StorePhoto({"_B001"});
    const auto vip = StorePhoto({"_V001"});
    const auto both = StorePhoto({"_B002", "_B001"});
    // Has no subject, so no case below may list it.
    StorePhoto({});
    struct Case {
        const char* subject;
        std::vector<std::string> listed;
    };
    // _B00 is the start of _B001 and _B002 yet lists nothing, which rules out prefix matching. The
    // photo with two subjects turns up under both, after the robin photo stored before it.
    const Case cases[] = {
        {"_B001", {robin->FullID, both->FullID}},
        {"_V001", {vip->FullID}},
        {"_B002", {both->FullID}},
        {"_B00", {}},
    };
    for (const Case& c : cases) {
        gallery->DisplayPhotosOfSubject(c.subject);
        RunFrames(1);
        EXPECT_EQ(ListedIDs(), c.listed) << c.subject;
        EXPECT_TRUE(gallery->Showing());
        // Closing between cases makes the Showing() check above prove that this case's call opened
        // the gallery.
        gallery->Hide();
        RunFrames(1);
    }
    gallery->DisplayPhotosOfSubject("_B001");
    RunFrames(1);
    for (BorderedPhoto* tile : Tiles()) {
        EXPECT_EQ(tile->Title()->GetText(), BorderedPhoto::UnknownDate)
            << "gallery tiles keep the template's text";
        // Compares sprite identity: the tile shows the very sprite the store hands out for that
        // ID.
        EXPECT_EQ(tile->MainImage()->GetSprite(), photos.GetSpriteByID(tile->SavedPhoto()->FullID));
    }
}

TEST_F(PhotoGalleryTest, ATileOpensTheViewAndADeleteThereAsksFirstAndRefillsTheGallery) {
    const auto first = StorePhoto({"_B001"});
    const auto second = StorePhoto({"_B001"});
    Settle();
    gallery->DisplayPhotosOfSubject("_B001");
    RunFrames(1);
    // Stops here on a wrong count, because the next line indexes the tiles.
    ASSERT_EQ(Tiles().size(), 2u);
    Tiles()[0]->GetSceneObject().GetComponent<Engine::Button>()->OnClick.Raise();
    EXPECT_TRUE(inspection->Showing());
    EXPECT_EQ(inspection->PhotoInstance(), first);
    EXPECT_EQ(inspection->Photo()->GetSprite(), photos.GetSpriteByID(first->FullID));
    EXPECT_FALSE(Shows("ConfirmationPanel")) << "the view opens without its question";

    Tap("Panel/DeleteButton");
    EXPECT_TRUE(Shows("ConfirmationPanel"));
    EXPECT_FALSE(Shows("Panel/DeleteButton"));
    Tap("ConfirmationPanel/NoButton");
    EXPECT_FALSE(Shows("ConfirmationPanel"));
    // Still both photos: neither the delete button nor a refusal removes anything.
    EXPECT_EQ(photos.GetSavedPhotos().size(), 2u);

    Tap("Panel/DeleteButton");
    Tap("ConfirmationPanel/YesButton");
    Settle();
    EXPECT_FALSE(inspection->Showing());
    // The view lets go of both the record and the sprite, so nothing of the deleted photo stays on
    // it.
    EXPECT_EQ(inspection->PhotoInstance(), nullptr);
    EXPECT_EQ(inspection->Photo()->GetSprite(), nullptr);
    // The test's own handle keeps the record readable after the store has dropped it.
    EXPECT_EQ(photos.GetSavedPhotoByID(first->FullID), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / first->FileLocation));
    EXPECT_EQ(ListedIDs(), std::vector<std::string>{second->FullID}) << "refilled at once";
    EXPECT_TRUE(audioEngine.StartedPaths().back().ends_with("Delete_Photo"));

    // A question left open when the view closes is not asked of the next photo.
    Tiles()[0]->GetSceneObject().GetComponent<Engine::Button>()->OnClick.Raise();
    Tap("Panel/DeleteButton");
    inspection->Hide();
    RunFrames(12);
    // Tile 0 is now the second photo, the one left after the delete.
    Tiles()[0]->GetSceneObject().GetComponent<Engine::Button>()->OnClick.Raise();
    EXPECT_FALSE(Shows("ConfirmationPanel"));
    EXPECT_TRUE(Shows("Panel/DeleteButton"));
}

TEST_F(PhotoGalleryTest, ADeleteWithNoPhotoShownStillClosesTheView) {
    inspection->Show(nullptr, nullptr);
    inspection->DeletePhoto();
    EXPECT_FALSE(inspection->Showing());
    EXPECT_TRUE(audioEngine.StartedPaths().back().ends_with("Delete_Photo"));
    // Without a photo there is nothing to build the pop-up from, and the call reports that as a
    // logic_error instead of returning quietly.
    EXPECT_THROW(inspection->ConfigurePopUpData(), std::logic_error);
}

TEST_F(PhotoGalleryTest, AGalleryButtonShowsAPhotoOrASilhouetteMarkedUntilTheSpeciesIsDiscovered) {
    auto& factory = container.Resolve<Quillmere::GalleryButton::Factory>();
    Engine::SceneObject* list = gallery->MainContentParent();
    int taps = 0;
    const auto photo = StorePhoto({"_B001"});
    Quillmere::GalleryButton* tile =
        factory.Create(list->GetTransform(), photos.GetSpriteByID(photo->FullID), [&taps] { ++taps; });
    EXPECT_EQ(tile->GetSceneObject().GetParent(), list);
    EXPECT_EQ(tile->Photo()->GetSprite(), photos.GetSpriteByID(photo->FullID));
    EXPECT_FALSE(tile->GetSceneObject().FindChild("Silhouette")->IsActiveSelf());
    tile->GetSceneObject().GetComponent<Engine::Button>()->OnClick.Raise();
    EXPECT_EQ(taps, 1);

    Quillmere::GalleryButton* bird = factory.Create(list->GetTransform(), "_B002", false, {});
    // Reads each object's own flag, since the gallery is not opened in this test and the state of
    // the parents should not matter.
    const auto shows = [bird](const char* path) {
        return bird->GetSceneObject().FindChild(path)->IsActiveSelf();
    };
    EXPECT_TRUE(shows("Silhouette"));
    EXPECT_TRUE(shows("Silhouette/QuestionMark"));
    EXPECT_TRUE(shows("Silhouette/MaskImage/ColourImage"));
    bird->SetDiscovered(true);
    EXPECT_FALSE(shows("Silhouette/QuestionMark"));
    EXPECT_FALSE(shows("Silhouette/MaskImage/ColourImage"));
    EXPECT_TRUE(shows("Silhouette")) << "the picture itself stays";
}

TEST(BorderedPhotoCaption, TheSecondBracketedFieldIsTheDateInUtc) {
    struct Case {
        const char* fileID;
        const char* caption;
    };
    // 1551916800 is midnight UTC at the start of 7 March 2019, so one second less falls on 6
    // March; a local time zone would shift one of the two. Zero, letters, trailing letters, a
    // missing field and 4294967296, one more than 32 unsigned bits hold, all give the unknown
    // caption.
    const Case cases[] = {
        {"SavedPhoto[x][1551916800][g]", "2019/03/07"},
        {"SavedPhoto[GeneralPhoto][1551916799][0d1c]", "2019/03/06"},
        {"SavedPhoto[x][0][g]", "--/--/--"},
        {"SavedPhoto[x][abc][g]", "--/--/--"},
        {"SavedPhoto[x][12x][g]", "--/--/--"},
        {"SavedPhoto[x][4294967296][g]", "--/--/--"},
        {"SavedPhoto[x]", "--/--/--"},
        {"SavedPhoto", "--/--/--"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BorderedPhoto::CaptionOf(c.fileID), c.caption) << c.fileID;
}

} // namespace
