#pragma once
// The gallery: the stored photos that have one species ("_B…") or one VIP guest ("_V…") among their
// subjects, oldest first, as photo tiles that open the photo view. A delete in the view refills it.

#include <functional>
#include <memory>
#include <string>

#include "core/data/LocalSaveInstance.h"
#include "engine/base/Event.h"
#include "ui/framework/PositionTransitionPanel.h"
#include "ui/menus/BorderedPhoto.h"

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Quillmere {

class PhotoInspection;
class PhotoSaveManager;

class PhotoGalleryPanel : public PositionTransitionPanel {
public:
    static constexpr const char* ContentPath = "Panel/BackingMask/ScrollView/Viewport/Content";

    // Injected: refills after each delete in the view, for the life of the panel.
    void Initialise(PhotoSaveManager& photoSaveManager, BorderedPhoto::Factory& borderedPhotoFactory,
                    PhotoInspection& photoInspection);

    // Fills the list with the subject's photos and shows it at once, behind a blocker that closes it.
    void DisplayPhotosOfSubject(const std::string& subject);
    void ClearPhotos();
    void ShowPhotos();
    void HandleOnPhotoDeleted(const std::shared_ptr<SavedPhotoInstance>& photo);

    // Queued as "PhotoGallery", priority 1; nothing queues it.
    void ConfigurePopUpData() override;
    void ShowGallery(std::function<void()> actionOnComplete);

    const std::string& Subject() const { return _subject; }
    Engine::SceneObject* MainContentParent() const { return _mainContentParent; }

protected:
    void OnCreated() override;

private:
    PhotoSaveManager* _photoSaveManager = nullptr;
    BorderedPhoto::Factory* _borderedPhotoFactory = nullptr;
    PhotoInspection* _photoInspection = nullptr;
    Engine::SceneObject* _mainContentParent = nullptr;
    std::string _subject;
    Engine::Subscription _photoDeleted;
};

} // namespace Quillmere
