#pragma once
// The photo view: one stored photo at full size with a delete button that asks first. The photo tiles of
// the gallery and of the guestbook open it; it is shown directly, never queued.

#include <memory>

#include "core/data/LocalSaveInstance.h"
#include "engine/base/Event.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Image;
class SceneObject;
class Sprite;
} // namespace Engine

namespace Quillmere {

class AudioManager;
class PhotoSaveManager;

class PhotoInspection : public PositionTransitionPanel {
public:
    static constexpr const char* PhotoPath = "Panel/Mask/Photo";
    static constexpr const char* DeleteButtonPath = "Panel/DeleteButton";
    static constexpr const char* ConfirmationPanelPath = "ConfirmationPanel";
    static constexpr const char* YesButtonPath = "ConfirmationPanel/YesButton";
    static constexpr const char* NoButtonPath = "ConfirmationPanel/NoButton";

    void Initialise(PhotoSaveManager& photoSaveManager, AudioManager& audioManager);

    // Opens on a record behind a blocker that closes it, with the question hidden; without a sprite the
    // store's sprite of the record shows.
    void Show(std::shared_ptr<SavedPhotoInstance> photoInstance, std::shared_ptr<const Engine::Sprite> photo);
    // While the view is not showing, only activates its object.
    void Show(bool blockerCanClose) override;
    // The base hide, then the photo and the record are let go.
    void Hide() override;

    // The delete button asks; yes deletes, no asks no more.
    void ShowConfirmationDialog();
    void HideConfirmationDialog();
    // Deletes the photo shown (file, record and sprite), then closes in every case.
    void DeletePhoto();

    // Never queued: std::logic_error.
    void ConfigurePopUpData() override;

    const std::shared_ptr<SavedPhotoInstance>& PhotoInstance() const { return _photoInstance; }
    Engine::Image* Photo() const { return _photo; }

    Engine::Event<const std::shared_ptr<SavedPhotoInstance>&>& OnPhotoDeleted() { return _onPhotoDeleted; }

protected:
    void OnCreated() override;

private:
    Engine::Event<const std::shared_ptr<SavedPhotoInstance>&> _onPhotoDeleted;
    Engine::Image* _photo = nullptr;
    std::shared_ptr<SavedPhotoInstance> _photoInstance;
    PhotoSaveManager* _photoSaveManager = nullptr;
    AudioManager* _audio = nullptr; // the delete's sound
    Engine::SceneObject* _deleteButton = nullptr;
    Engine::SceneObject* _confirmationPanel = nullptr;
    Engine::Subscription _deleteTap, _yesTap, _noTap;
};

} // namespace Quillmere
