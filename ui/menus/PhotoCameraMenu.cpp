/*
 * Runs photo mode from opening to the finished shot. FindParts looks up the interface pieces once
 * into _parts, and every later step works on those pointers, which may be null. While the mode is
 * open, OnFixedStep names the bird in view; a shutter press goes through DebugTakePhoto and
 * TakePhoto, which captures, stores and then shows the photo with its menu. The photo on display
 * is known only by its sprite's name, which sharing, deleting and the info card use to find the
 * stored record. Initialise has to come before any opening, because OpenCamera and CloseMenu use
 * the managers without checking them.
 */
#include "ui/menus/PhotoCameraMenu.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/ports/IARController.h"
#include "core/services/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/base/Quaternion.h"
#include "engine/device/IShareSheet.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/BackButtonManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "ui/screens/VIPInfoPanel.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/PhotoCameraBehaviour.h"

namespace Quillmere {

namespace {

constexpr const char* CloseCameraTag = "CloseCamera";

// Returns the named child itself or the component T on it. A null parent gives null without a log
// entry, so when a container is missing only that one lookup is reported, not each piece inside
// it.
template <class T> T* Part(Engine::SceneObject* parent, const char* name) {
    if (!parent) return nullptr;
    Engine::Transform* found =
        Tarnwick::Extensions::SceneObjectExtension::SearchForNamedChild(parent->GetTransform(), name, false);
    if (!found) {
        Engine::Log::Error(parent->GetName() + " has no part \"" + name + "\"");
        return nullptr;
    }
    // The scene object is not one of its own components, so this case is split off at compile time
    // and GetComponent is never instantiated for it.
    if constexpr (std::is_same_v<T, Engine::SceneObject>) {
        return &found->GetSceneObject();
    } else {
        T* part = found->GetSceneObject().GetComponent<T>();
        if (!part) Engine::Log::Error(parent->GetName() + "/" + name + " lacks its component");
        return part;
    }
}

void SetActive(Engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the whole object that carries the component, so two components on one object, such as
// the image and the group of "DisplayPhoto", go on and off together.
template <class C> void SetActive(C* component, bool active) {
    if (component) component->GetSceneObject().SetActive(active);
}

} // namespace

void PhotoCameraMenu::Initialise(AudioManager& audioManager, UIManager& uiManager,
                                 BlockerManager& blockerManager, PhotoSaveManager& photoSaveManager,
                                 LocalisationManager& localisationManager, AssetManager& assetManager,
                                 DataManager& dataManager, RadialMenuManager& radialMenuManager,
                                 EffectsManager& effectsManager, IARController& arController,
                                 SettingsManager& settingsManager, BackButtonManager& backButtonManager,
                                 MainMenu& mainMenu, VIPInfoPanel& vipInfoPanel,
                                 Engine::IShareSheet& shareSheet) {
    _audioManager = &audioManager;
    _uiManager = &uiManager;
    _blockerManager = &blockerManager;
    _photoSaveManager = &photoSaveManager;
    _localisationManager = &localisationManager;
    _assetManager = &assetManager;
    _dataManager = &dataManager;
    _radialMenuManager = &radialMenuManager;
    _effectsManager = &effectsManager;
    _arController = &arController;
    _settingsManager = &settingsManager;
    _backButtonManager = &backButtonManager;
    _mainMenu = &mainMenu;
    _vipInfoPanel = &vipInfoPanel;
    _shareSheet = &shareSheet;
    usesBlocker = false;

    // erase returns 1 only for an id that SharePhoto left waiting. Files written without a request
    // are therefore ignored, and a waiting request is used up by the first report, whether written
    // or failed.
    _fileWritten = photoSaveManager.OnPhotoFileWritten.SubscribeScoped([this](const std::string& fullID) {
        if (_sharesWaiting.erase(fullID)) ShareWrittenPhoto(fullID);
    });
    _fileFailed = photoSaveManager.OnPhotoFileFailed.SubscribeScoped([this](const std::string& fullID) {
        if (_sharesWaiting.erase(fullID))
            Engine::Log::Warning("The photo " + fullID + " could not be written: nothing was shared");
    });

    FindParts();
    // Drops the earlier subscriptions first, so that a second Initialise does not make one press
    // act twice.
    _controls.clear();
    const auto bind = [this](Engine::Button* button, void (PhotoCameraMenu::*action)()) {
        if (button)
            _controls.push_back(button->OnClick.SubscribeScoped([this, action] { (this->*action)(); }));
    };
    bind(_parts.shutterButton, &PhotoCameraMenu::DebugTakePhoto);
    bind(_parts.closeButton, &PhotoCameraMenu::CloseMenuFromHud);
    bind(_parts.shareButton, &PhotoCameraMenu::SharePhoto);
    bind(_parts.infoButton, &PhotoCameraMenu::DisplayInfo);
    // Leaving the shot unlocks the shutter.
    if (_parts.saveButton)
        _controls.push_back(_parts.saveButton->OnClick.SubscribeScoped([this] {
            SavePhoto();
            ResetPhotoValues();
        }));
    if (_parts.deleteButton)
        _controls.push_back(_parts.deleteButton->OnClick.SubscribeScoped([this] {
            DeletePhoto();
            ResetPhotoValues();
        }));
    if (_parts.cameraZoom)
        _controls.push_back(
            _parts.cameraZoom->OnValueChanged.SubscribeScoped([this](float v) { ZoomCamera(v); }));
}

// Lifecycle.

void PhotoCameraMenu::Awake() {
    // May run before Initialise: DisplayPhotoCameraUI finds the parts itself and allows for a null
    // settings manager.
    DisplayPhotoCameraUI(false);
}

void PhotoCameraMenu::Start() {
    StartRoutine(BuildViewfinder());
}

void PhotoCameraMenu::OnEnable() {
    if (_parts.gallery) _galleryTap = _parts.gallery->OnClick.SubscribeScoped([this] { OpenGallery(); });
}

void PhotoCameraMenu::OnDisable() {
    _galleryTap = {};
    // Only OpenFullTreeCamera adds this action, but removing it here covers every way the object
    // can be disabled. The manager is still null if that happens before Initialise.
    if (_backButtonManager) _backButtonManager->RemoveBackButtonAction(CloseCameraTag);
}

void PhotoCameraMenu::FindParts() {
    // The elements object doubles as the mark that the search is done. If it was not found, the
    // next call searches again; a missing piece below it stays null for good.
    if (_parts.elements) return;
    Parts parts;
    parts.elements = Part<Engine::SceneObject>(&GetSceneObject(), ElementsPath);
    Engine::SceneObject* elements = parts.elements;
    parts.backer = Part<Engine::SceneObject>(elements, "Backer");
    parts.viewfinder = Part<Engine::SceneObject>(elements, "Viewfinder");
    parts.displayPhoto = Part<Engine::Image>(elements, "DisplayPhoto");
    parts.displayPhotoGroup = Part<Engine::CanvasGroup>(elements, "DisplayPhoto");
    parts.displayPhotoBacking = Part<Engine::CanvasGroup>(elements, "DisplayPhotoBacking");
    parts.shutterButton = Part<Engine::Button>(elements, "ShutterButton");
    parts.subjectText = Part<Engine::Text>(elements, "SubjectText");
    parts.gallery = Part<Engine::Button>(elements, "Gallery");
    parts.cameraZoom = Part<Engine::Slider>(elements, "CameraZoom");
    parts.photoTakenMenu = Part<Engine::SceneObject>(elements, "PhotoTakenMenu");
    parts.closeButton = Part<Engine::Button>(elements, "CloseButton");
    Engine::SceneObject* buttons = Part<Engine::SceneObject>(parts.photoTakenMenu, ButtonsPath);
    parts.shareButton = Part<Engine::Button>(buttons, "ShareButton");
    parts.saveButton = Part<Engine::Button>(buttons, "SaveButton");
    parts.deleteButton = Part<Engine::Button>(buttons, "DeleteButton");
    parts.infoButton = Part<Engine::Button>(buttons, "InfoButton");
    _parts = parts;
}

// Measures the frame after three frames and puts a corner image near each of its corners. They are
// placed once from that size, so a later change of the frame does not move them.
Engine::Routine PhotoCameraMenu::BuildViewfinder() {
    for (int frame = 0; frame < 3; ++frame)
        co_await Engine::NextFrame{};
    DynamicallyScaleCameraUI();
    if (!_parts.displayPhoto || !_parts.viewfinder) co_return;
    const Engine::Vec2 size = _parts.displayPhoto->GetRectTransform().GetRect().Size();
    struct Corner {
        float x, y, degrees;
    };
    // The factors are shares of the photo's size, measured from the anchor. A 500 by 400 frame
    // puts the first corner at (-200, -160) and the third at (200, 160). One sprite serves all
    // four, turned by the given degrees.
    for (const Corner corner : {Corner{-0.4f, -0.4f, 0.0f}, Corner{-0.4f, 0.4f, -90.0f},
                                Corner{0.4f, 0.4f, 180.0f}, Corner{0.4f, -0.4f, 90.0f}}) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Corner");
        auto& rect = Engine::RectTransform::Ensure(*object);
        rect.SetParent(_parts.viewfinder, false);
        rect.SetSizeDelta({96.0f, 96.0f});
        rect.SetAnchoredPosition({corner.x * size.x, corner.y * size.y});
        rect.SetLocalZRotation(corner.degrees);
        auto* image = object->AddComponent<Engine::Image>();
        image->SetRaycastTarget(false);
        // The sprite arrives later, when the corner may already be destroyed. The callback holds a
        // handle rather than the raw pointer so that it can notice this and do nothing.
        if (_assetManager)
            _assetManager->GetSpriteByIDAsync(CornerSpriteID,
                                              [image = Engine::Handle<Engine::Image>(image)](auto sprite) {
                                                  if (image && sprite) image->SetSprite(std::move(sprite));
                                              });
    }
}

void PhotoCameraMenu::DynamicallyScaleCameraUI() {
    if (!_parts.displayPhoto) return;
    Engine::RectTransform& rect = _parts.displayPhoto->GetRectTransform();
    // Only the width and height of this result are kept; the position is replaced just below.
    _photoRect = RectTransformToScreenSpace(rect);
    // The capture reads the rectangle where it stands: from the frame's lower left corner on the screen.
    const Engine::Vec3 lowerLeft = rect.GetWorldCorners()[0];
    _photoRect.x = lowerLeft.x;
    _photoRect.y = lowerLeft.y;
    // Screen units per photo pixel across the width: a frame 1024 wide against a _photoSize of 512
    // gives 2, one 768 wide gives 1.5.
    _photoResolutionDivisor = _photoRect.width / static_cast<float>(_photoSize);
}

// With position (300, 500), anchored position (10, -20), size 400 by 300 and scale 2, the result
// is x 310, y 480, width 800, height 600.
Engine::Rect PhotoCameraMenu::RectTransformToScreenSpace(const Engine::RectTransform& transform) {
    const Engine::Vec2 size = transform.GetRect().Size();
    const Engine::Vec3 scale = transform.GetLossyScale();
    const Engine::Vec3 position = transform.GetPosition();
    const Engine::Vec2 anchored = transform.GetAnchoredPosition();
    return {position.x + anchored.x, position.y + anchored.y, size.x * scale.x, size.y * scale.y};
}

// Opening and closing.

void PhotoCameraMenu::OpenMenu() {
    OpenCamera(true);
}

void PhotoCameraMenu::OpenFullTreeCamera() {
    OpenCamera(false);
    // The action stays registered until OnDisable removes it under the same tag.
    _backButtonManager->AddBackButtonAction(
        CloseCameraTag, [this] { return CloseCamera(); }, 1);
}

// Shared by both ways in, which differ in whether birds are named and stored with the photo. The
// flag is kept in _identifyBirds, where OnFixedStep and TakePhoto read it until the next open.
void PhotoCameraMenu::OpenCamera(bool identifyBirds) {
    // Whichever close left the object inactive, an open shows the mode.
    GetSceneObject().SetActive(true);
    DisplayPhotoCameraUI(true);
    _uiManager->SetInputBlockers(SetBlockerFlag::False, SetBlockerFlag::False, SetBlockerFlag::True,
                                 SetBlockerFlag::False);
    _radialMenuManager->HideMenus();
    _effectsManager->RemoveEffects();
    _identifyBirds = identifyBirds;
    if (PhotoCameraBehaviour* camera = PhotoCamera()) camera->SetEnabled(true);
}

// Also used while a shot is on display: hiding the interface raises the menu-closed event, and
// ResetPhotoValues releases the shutter, which would otherwise still be locked at the next open.
void PhotoCameraMenu::CloseMenu() {
    MenuBase::CloseMenu();
    DisplayPhotoCameraUI(false);
    ResetPhotoValues();
    // Differs from the call in OpenCamera only in the last flag, which goes back to True.
    _uiManager->SetInputBlockers(SetBlockerFlag::False, SetBlockerFlag::False, SetBlockerFlag::True,
                                 SetBlockerFlag::True);
    _radialMenuManager->ShowMenus();
    if (PhotoCameraBehaviour* camera = PhotoCamera()) {
        camera->SetEnabled(false);
        camera->SetFoV(CLOSED_FOV);
    }
    // The slider must agree with the field of view just set: zoom 0.5 means 110 + (30 - 110) * 0.5
    // = 70 degrees, which is CLOSED_FOV. Changing either constant alone would make the view jump
    // at the first touch of the slider.
    if (_parts.cameraZoom) _parts.cameraZoom->SetValueWithoutNotify(CLOSED_ZOOM);
}

// Reads the parts' own flags and not that of the menu's object, so it is
// DisplayPhotoCameraUI(false) that makes the mode count as closed.
bool PhotoCameraMenu::IsOpen() const {
    return (_parts.viewfinder && _parts.viewfinder->IsActiveSelf()) ||
           (_parts.displayPhoto && _parts.displayPhoto->GetSceneObject().IsActiveSelf());
}

// The object is switched on after the menu change, so it ends up active whatever the change did to
// it. In the other order the change could switch it off again.
void PhotoCameraMenu::CloseMenuFromHud() {
    _mainMenu->ChangeActiveMenu(Menu::None);
    GetSceneObject().SetActive(true);
}

bool PhotoCameraMenu::CloseCamera() {
    if (GetSceneObject().IsActiveSelf()) CloseMenu();
    return true;
}

// The viewfinder.

PhotoCameraBehaviour* PhotoCameraMenu::PhotoCamera() const {
    // Asked for afresh at each use and not stored. Callers must expect null, both before
    // Initialise and whenever the controller has no camera.
    return _arController ? _arController->PhotoCamera() : nullptr;
}

const std::string& PhotoCameraMenu::SubjectText() const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return _parts.subjectText ? _parts.subjectText->GetText() : none;
}

// A VIP is looked up by its VIP id, any other bird by its data id. A bird without an instance or a
// record gives an empty string. TakePhoto also uses the result as the id under which a photo is
// stored.
std::string PhotoCameraMenu::NameKeyOf(const BirdEntity& bird) const {
    if (!bird.Instance) return {};
    if (bird.Instance->IsVIP()) {
        const VIPData* vip = _dataManager->GetVIPItemDataByID(bird.Instance->VIPID);
        return vip ? vip->name : std::string();
    }
    const BirdData* data = _dataManager->GetBirdDataByID(bird.Instance->DataID);
    return data ? data->name : std::string();
}

// Names a bird only after it has stayed first in view for longer than SUBJECT_CAPTURE_DELAY. With
// fixed steps of 0.02 seconds, the step that first sees it sets the timer to 0, and the fourteenth
// reads 0.26 and writes the name. When another bird takes over, the old name stays on the text
// until the new one is due.
void PhotoCameraMenu::OnFixedStep() {
    if (!_parts.subjectText) return;
    PhotoCameraBehaviour* camera = PhotoCamera();
    // The subject's id and timer are kept here, so if the same bird is first in view when naming
    // resumes, its wait goes on from where it stopped.
    if (!camera || !camera->IsEnabled() || !_identifyBirds) {
        _parts.subjectText->SetText("");
        _subjectNamed = false;
        return;
    }
    if (BirdEntity* bird = camera->GetFirstBirdInCamerFrustum()) {
        // Subjects are compared by instance id, so no pointer to a bird is held from one step to
        // the next.
        const std::uint64_t id = bird->GetSceneObject().GetInstanceId();
        if (id != _cameraSubjectID) {
            _timeSinceSubject = 0.0f;
            _cameraSubjectID = id;
            _subjectNamed = false;
        } else if (!_subjectNamed && _timeSinceSubject > SUBJECT_CAPTURE_DELAY) {
            // Once per subject: the name does not change while it stays the nearest.
            _parts.subjectText->SetText(_localisationManager->GetStringByID(NameKeyOf(*bird)));
            _subjectNamed = true;
        }
    } else {
        // An empty view forgets the subject, so a bird that leaves and comes back has to wait out
        // the full delay again.
        _parts.subjectText->SetText("");
        _cameraSubjectID = 0;
        _timeSinceSubject = 0.0f;
        _subjectNamed = false;
    }
    _timeSinceSubject += Engine::Time::fixedDeltaTime();
}

// Linear between the two limits: 0.25 gives 110 - 80 * 0.25 = 90 degrees. Values outside 0 to 1
// are clamped first.
void PhotoCameraMenu::ZoomCamera(float zoomValue) {
    const float v = std::clamp(zoomValue, 0.0f, 1.0f);
    if (PhotoCameraBehaviour* camera = PhotoCamera()) camera->SetFoV(WIDE_FOV + (NARROW_FOV - WIDE_FOV) * v);
}

// The shot.

void PhotoCameraMenu::TakePhoto() {
    // Each early return below releases _cameraLocked, since no shot is shown whose buttons could
    // do so. After a success the lock stays until ResetPhotoValues.
    _audioManager->PlayAudioClipOneShot("SFX/Take_Photo", AudioGlobalClipTypes::SFX);
    PhotoCameraBehaviour* camera = PhotoCamera();
    if (!camera) {
        Engine::Log::Warning("Photo mode has no photo camera: no photo was taken");
        _cameraLocked = false;
        return;
    }
    std::vector<BirdEntity*> subjects;
    for (BirdEntity* bird : camera->GetBirdsInCameraFrustum())
        subjects.push_back(bird);
    std::shared_ptr<Engine::Texture> texture = camera->CapturePhoto(_photoRect, _photoResolutionDivisor);
    if (!texture) {
        _cameraLocked = false;
        return;
    }
    // A photo is opaque, as its JPEG file keeps it: the render leaves the sky's alpha at 0.
    std::vector<std::uint8_t>& pixels = texture->GetImage().pixels;
    // Four bytes a pixel with alpha last: in an image of two pixels this sets bytes 3 and 7.
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4)
        pixels[alpha] = 255;
    // Has to follow the loop, so that the changed pixels are the ones applied.
    texture->Apply();
    // Taken before the list may be cleared on the next line: a photo made without identifying
    // birds still gets its first bird's name as id, yet stores and reports no birds. With no bird
    // in view the id is empty.
    const std::string photoID = subjects.empty() ? std::string() : NameKeyOf(*subjects.front());
    if (!_identifyBirds) subjects.clear();
    const std::vector<const BirdEntity*> stored(subjects.begin(), subjects.end());
    // The texture is lent here and given away to the sprite below, so storing must come first.
    PhotoSaveManager::Photo record = _photoSaveManager->SaveNewPhoto(photoID, *texture, stored);
    if (!record) {
        _cameraLocked = false;
        return;
    }
    // FullID goes into the sprite so that DisplayedPhotoID can read it back as the sprite's name.
    auto sprite = _photoSaveManager->CreatePhotoSprite(std::move(texture), record->FullID);
    _onPhotoTaken.Raise(subjects);
    DisplayPhoto(std::move(sprite));
}

// The lock makes further presses do nothing while a shot is being taken or shown. The frame is
// measured again for each shot, so the capture matches its present place and size.
void PhotoCameraMenu::DebugTakePhoto() {
    if (_cameraLocked) return;
    _cameraLocked = true;
    DynamicallyScaleCameraUI();
    TakePhoto();
}

void PhotoCameraMenu::ResetPhotoValues() {
    SetActive(_parts.displayPhoto, false);
    SetActive(_parts.displayPhotoBacking, false);
    if (_parts.subjectText) _parts.subjectText->SetText("");
    // Cleared together with the text so that OnFixedStep writes the name again. If it stayed true,
    // the text would remain empty for as long as the same bird is in view.
    _subjectNamed = false;
    _cameraLocked = false;
}

// Showing.

void PhotoCameraMenu::DisplayPhotoCameraUI(bool active) {
    // Read before the parts change, since the photo-taken menu is hidden below. The event is
    // raised last, so its listeners find the interface in its final state.
    const bool photoTakenMenuWasUp = IsPhotoTakenMenuOpen();
    FindParts();
    SetActive(_parts.elements, active);
    SetActive(_parts.backer, active);
    SetActive(_parts.viewfinder, active);
    if (_parts.displayPhotoGroup) _parts.displayPhotoGroup->SetAlpha(0.0f);
    SetActive(_parts.displayPhoto, false);
    SetActive(_parts.displayPhotoBacking, false);
    SetActive(_parts.photoTakenMenu, false);
    SetActive(_parts.shutterButton, active);
    SetActive(_parts.subjectText, active);
    SetActive(_parts.closeButton, active);
    // Does not depend on active: the slider lies under the elements object and disappears with it.
    // This also brings it back after DisplayPhoto has hidden it.
    SetActive(_parts.cameraZoom, !(_settingsManager && _settingsManager->EnableARMode()));
    if (photoTakenMenuWasUp) _onPhotoTakenMenuClosed.Raise();
}

void PhotoCameraMenu::DisplayPhoto(std::shared_ptr<const Engine::Sprite> photoSprite) {
    if (_parts.displayPhotoBacking) _parts.displayPhotoBacking->SetAlpha(1.0f);
    // Set to transparent before the object is switched on, so the photo starts unseen and the fade
    // brings it in over a backing that is already opaque.
    if (_parts.displayPhotoGroup) _parts.displayPhotoGroup->SetAlpha(0.0f);
    SetActive(_parts.displayPhoto, true);
    SetActive(_parts.photoTakenMenu, true);
    SetActive(_parts.displayPhotoBacking, true);
    if (_parts.displayPhoto) _parts.displayPhoto->SetSprite(std::move(photoSprite));
    SetActive(_parts.shutterButton, false);
    SetActive(_parts.cameraZoom, false);
    SetActive(_parts.closeButton, false);
    _uiManager->SetInputBlockers(SetBlockerFlag::Undefined, SetBlockerFlag::Undefined,
                                 SetBlockerFlag::Undefined, SetBlockerFlag::False);
    StartRoutine(DisplayPhotoAction());
    _onPhotoTakenMenuOpened.Raise();
}

Engine::Routine PhotoCameraMenu::DisplayPhotoAction() {
    StartRoutine(FadeElement(_parts.displayPhotoGroup, 0.0f, 1.0f, PHOTO_FADE_IN_DURATION));
    co_await Engine::WaitForSeconds{1.5f};
    co_await Engine::WaitForSeconds{PHOTO_HANG_DURATION_BASIC};
}

// Works from elapsed time, not from a frame count: a fade from 0 to 1 over 1.5 seconds stands at
// 0.5 after 0.75 seconds. The clamp makes the last step land exactly on endAlpha. lerpTime must be
// above zero because it divides.
Engine::Routine PhotoCameraMenu::FadeElement(Engine::CanvasGroup* element, float startAlpha, float endAlpha,
                                             float lerpTime) {
    // The element can be destroyed between frames, so the handle is tested after each wait. A null
    // element ends the routine at the first test.
    Engine::Handle<Engine::CanvasGroup> target(element);
    const float start = Engine::Time::time();
    float fraction = 0.0f;
    while (fraction < 1.0f) {
        co_await Engine::WaitForEndOfFrame{};
        if (!target) co_return;
        fraction = std::clamp((Engine::Time::time() - start) / lerpTime, 0.0f, 1.0f);
        target->SetAlpha(startAlpha + (endAlpha - startAlpha) * fraction);
    }
}

// The photo-taken menu.

std::string PhotoCameraMenu::DisplayedPhotoID() const {
    if (!_parts.displayPhoto || !_parts.displayPhoto->GetSprite()) return {};
    return _parts.displayPhoto->GetSprite()->GetName();
}

// Waiting ids form a set, so several presses before the file is complete lead to a single share.
void PhotoCameraMenu::SharePhoto() {
    const std::string fullID = DisplayedPhotoID();
    if (!_photoSaveManager->GetSavedPhotoByID(fullID)) {
        Engine::Log::Warning("No stored photo " + fullID + " to share");
        return;
    }
    // The writer may still be on the file: the sheet gets it once it is complete.
    if (_photoSaveManager->IsPhotoFileWritten(fullID))
        ShareWrittenPhoto(fullID);
    else
        _sharesWaiting.insert(fullID);
}

void PhotoCameraMenu::ShareWrittenPhoto(const std::string& fullID) {
    // Looked up again because this can run long after the press, when the record may be gone.
    PhotoSaveManager::Photo record = _photoSaveManager->GetSavedPhotoByID(fullID);
    if (!record) return;
    // The location comes from the local save: only a plain file under "Photos/" goes out.
    const auto file = PhotoSaveManager::PhotoFileOf(record->FileLocation);
    std::error_code error;
    // symlink_status does not follow links, so a link is refused even if it points to a regular
    // file, and a missing file is refused too. The error argument keeps a failed query from
    // throwing.
    if (!file ||
        std::filesystem::symlink_status(*file, error).type() != std::filesystem::file_type::regular) {
        Engine::Log::Warning("The photo " + fullID + " is not a stored photo file (\"" +
                             record->FileLocation + "\"): nothing was shared");
        return;
    }
    _shareSheet->ShareFile(*file);
}

// Writes nothing: TakePhoto has already stored the photo, so keeping it only means going back to
// the viewfinder.
void PhotoCameraMenu::SavePhoto() {
    DisplayPhotoCameraUI(true);
}

void PhotoCameraMenu::DeletePhoto() {
    _audioManager->PlayAudioClipOneShot("SFX/Delete_Photo", AudioGlobalClipTypes::SFX);
    const std::string fullID = DisplayedPhotoID();
    // Withdraws a waiting share before the photo goes, so a write that finishes later does not
    // bring up the share sheet.
    _sharesWaiting.erase(fullID);
    _photoSaveManager->DeleteSavedImage(fullID);
    DisplayPhotoCameraUI(true);
}

void PhotoCameraMenu::DisplayInfo() {
    PhotoSaveManager::Photo record = _photoSaveManager->GetSavedPhotoByID(DisplayedPhotoID());
    // A photo has no bird ids if none was in view or if it was taken without identifying birds.
    if (!record || record->BirdIDs.empty()) return;
    const std::string& subject = record->BirdIDs.front();
    const VIPData* vip = nullptr;
    const BirdData* bird = nullptr;
    // An id containing "_V" is treated as a VIP's, and the species comes from that record's
    // birdID. Other ids name the species directly and leave vip null, which is what the panel then
    // receives.
    if (subject.find("_V") != std::string::npos) {
        vip = _dataManager->GetVIPItemDataByID(subject);
        bird = vip ? _dataManager->GetBirdDataByID(vip->birdID) : nullptr;
    } else {
        bird = _dataManager->GetBirdDataByID(subject);
    }
    if (!bird) {
        Engine::Log::Warning("The photo's guest " + subject + " names no bird: no card to show");
        return;
    }
    _vipInfoPanel->Show(*bird, vip);
}

// For the tutorial.

Engine::Transform* PhotoCameraMenu::SaveButtonTransform() const {
    // This and the accessors below return null when the button was not found, so callers have to
    // check.
    return _parts.saveButton ? &_parts.saveButton->GetTransform() : nullptr;
}

bool PhotoCameraMenu::IsPhotoTakenMenuOpen() const {
    return _parts.photoTakenMenu && _parts.photoTakenMenu->IsActiveSelf();
}

Engine::Transform* PhotoCameraMenu::ShutterButton() const {
    return _parts.shutterButton ? &_parts.shutterButton->GetTransform() : nullptr;
}

Engine::SceneObject* PhotoCameraMenu::GetShutterButton() const {
    return _parts.shutterButton ? &_parts.shutterButton->GetSceneObject() : nullptr;
}

} // namespace Quillmere
