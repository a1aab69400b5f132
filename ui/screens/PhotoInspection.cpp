/*
 * Shows one photo and deletes it after a yes or no question. Show takes the record and its sprite;
 * the delete button gives way to the confirmation panel, and yes runs DeletePhoto, which has the
 * store delete the photo, raises OnPhotoDeleted and hides the view. _photoInstance is the record a
 * delete acts on, and Hide drops it.
 */
#include "ui/screens/PhotoInspection.h"

#include <stdexcept>
#include <utility>

#include "core/services/AudioManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

void PhotoInspection::Initialise(PhotoSaveManager& photoSaveManager, AudioManager& audioManager) {
    _photoSaveManager = &photoSaveManager;
    _audio = &audioManager;
}

void PhotoInspection::OnCreated() {
    PositionTransitionPanel::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _photo = PanelPart<Engine::Image>(self, PhotoPath);
    _deleteButton = PanelObject(self, DeleteButtonPath);
    _confirmationPanel = PanelObject(self, ConfirmationPanelPath);
    if (auto* button = PanelPart<Engine::Button>(self, DeleteButtonPath))
        _deleteTap = button->OnClick.SubscribeScoped([this] { ShowConfirmationDialog(); });
    if (auto* button = PanelPart<Engine::Button>(self, YesButtonPath))
        _yesTap = button->OnClick.SubscribeScoped([this] { DeletePhoto(); });
    if (auto* button = PanelPart<Engine::Button>(self, NoButtonPath))
        _noTap = button->OnClick.SubscribeScoped([this] { HideConfirmationDialog(); });
}

void PhotoInspection::Show(std::shared_ptr<SavedPhotoInstance> photoInstance,
                           std::shared_ptr<const Engine::Sprite> photo) {
    EnsureCreated();
    // A question left open when the view last closed is not asked of the next photo.
    HideConfirmationDialog();
    // The qualified call bypasses this class's own Show(bool), which would only activate the
    // object.
    PositionTransitionPanel::Show(true);
    _photoInstance = std::move(photoInstance);
    if (!photo && _photoInstance) photo = _photoSaveManager->GetSpriteByID(_photoInstance->FullID);
    if (_photo) _photo->SetSprite(std::move(photo));
}

void PhotoInspection::Show(bool) {
    if (!Showing()) GetSceneObject().SetActive(true);
}

void PhotoInspection::Hide() {
    PositionTransitionPanel::Hide();
    if (_photo) _photo->SetSprite(nullptr);
    _photoInstance.reset();
}

void PhotoInspection::ShowConfirmationDialog() {
    if (_confirmationPanel) _confirmationPanel->SetActive(true);
    if (_deleteButton) _deleteButton->SetActive(false);
}

void PhotoInspection::HideConfirmationDialog() {
    if (_confirmationPanel) _confirmationPanel->SetActive(false);
    if (_deleteButton) _deleteButton->SetActive(true);
}

void PhotoInspection::DeletePhoto() {
    // The exchange empties _photoInstance first, so a second call made while the event is raised
    // finds no record, and the local pointer keeps the record alive for the listeners. With no
    // record the delete and the event are skipped, but the view still closes and the sound still
    // plays.
    if (std::shared_ptr<SavedPhotoInstance> photo = std::exchange(_photoInstance, nullptr)) {
        _photoSaveManager->DeleteSavedImage(photo->FullID);
        // Raised after the store's delete, because the gallery answers by reading the saved photos
        // again.
        _onPhotoDeleted.Raise(photo);
    }
    HideConfirmationDialog();
    Hide();
    _audio->PlayAudioClipOneShot("SFX/Delete_Photo", AudioGlobalClipTypes::SFX);
}

void PhotoInspection::ConfigurePopUpData() {
    throw std::logic_error("PhotoInspection has no popup data: it is shown directly");
}

} // namespace Quillmere
