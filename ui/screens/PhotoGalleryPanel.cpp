/*
 * Fills a scroll list with a tile for each stored photo whose BirdIDs contain the chosen subject.
 * DisplayPhotosOfSubject sets _subject, empties the list, fills it and shows the panel; a delete
 * reported by the photo view runs the same clear and fill for the subject still held in _subject.
 */
#include "ui/screens/PhotoGalleryPanel.h"

#include <algorithm>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "ui/framework/PanelPart.h"
#include "ui/screens/PhotoInspection.h"

namespace Quillmere {

void PhotoGalleryPanel::Initialise(PhotoSaveManager& photoSaveManager,
                                   BorderedPhoto::Factory& borderedPhotoFactory,
                                   PhotoInspection& photoInspection) {
    _photoSaveManager = &photoSaveManager;
    _borderedPhotoFactory = &borderedPhotoFactory;
    _photoInspection = &photoInspection;
    // Held in a member because the handler captures this: the subscription must not outlive the
    // panel.
    _photoDeleted = photoInspection.OnPhotoDeleted().SubscribeScoped(
        [this](const std::shared_ptr<SavedPhotoInstance>& photo) { HandleOnPhotoDeleted(photo); });
}

void PhotoGalleryPanel::OnCreated() {
    PositionTransitionPanel::OnCreated();
    _mainContentParent = PanelObject(GetSceneObject(), ContentPath);
}

void PhotoGalleryPanel::DisplayPhotosOfSubject(const std::string& subject) {
    _subject = subject;
    // Goes before ShowPhotos not only to remove the old tiles: it also looks up _mainContentParent
    // if that is still null, while ShowPhotos does no lookup and adds no tiles without it.
    ClearPhotos();
    ShowPhotos();
    PositionTransitionPanel::Show(true);
}

void PhotoGalleryPanel::ClearPhotos() {
    EnsureCreated();
    if (!_mainContentParent) _mainContentParent = PanelObject(GetSceneObject(), ContentPath);
    if (!_mainContentParent) return;
    for (std::size_t i = 0; i < _mainContentParent->GetChildCount(); ++i)
        Engine::SceneObject::Destroy(_mainContentParent->GetChild(i));
}

void PhotoGalleryPanel::ShowPhotos() {
    if (!_mainContentParent) return;
    for (const PhotoSaveManager::Photo& photo : _photoSaveManager->GetSavedPhotos()) {
        // Whole ids: a species' gallery does not list its VIP guests' photos.
        if (std::find(photo->BirdIDs.begin(), photo->BirdIDs.end(), _subject) == photo->BirdIDs.end())
            continue;
        BorderedPhoto* tile = _borderedPhotoFactory->Create(photo);
        tile->SetImage(_photoSaveManager->GetSpriteByID(photo->FullID), "");
        tile->GetSceneObject().SetParent(_mainContentParent, false);
    }
}

void PhotoGalleryPanel::HandleOnPhotoDeleted(const std::shared_ptr<SavedPhotoInstance>&) {
    ClearPhotos();
    ShowPhotos();
}

void PhotoGalleryPanel::ConfigurePopUpData() {
    _popUpData->id = "PhotoGallery";
    _popUpData->Priority = 1;
    _popUpData->SetPopUp(*this, this);
    _popUpData->ShowAction = [this](PopUpPriorityData::Continuation next) { ShowGallery(std::move(next)); };
}

// Shows the list as it stands, without refilling it. The action is kept in _onCloseAction,
// replacing the one held before.
void PhotoGalleryPanel::ShowGallery(std::function<void()> actionOnComplete) {
    _onCloseAction = std::move(actionOnComplete);
    Show(true);
}

} // namespace Quillmere
