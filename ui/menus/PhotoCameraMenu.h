#pragma once
// Photo mode: a viewfinder over the live tree that names the guest in view, takes a photo 512 pixels wide
// of the framed area, stores it with the guests in it, and shows it with a small menu to share, keep or
// delete it or open its first guest's card. It opens with no blocker and no opening events; its close
// button goes through the switcher, the only one that clears the camera menu.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Rect.h"
#include "engine/runtime/Routine.h"
#include "ui/framework/MenuBase.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class IShareSheet;
class RectTransform;
class SceneObject;
class Slider;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class BackButtonManager;
class BirdEntity;
class DataManager;
class EffectsManager;
class IARController;
class LocalisationManager;
class MainMenu;
class VIPInfoPanel;
class PhotoCameraBehaviour;
class PhotoSaveManager;
class RadialMenuManager;
class SettingsManager;
struct BirdData;
struct VIPData;

class PhotoCameraMenu : public MenuBase {
public:
    static constexpr float PHOTO_FADE_IN_DURATION = 1.5f;
    static constexpr float PHOTO_HANG_DURATION_BASIC = 1.0f;
    static constexpr float SUBJECT_CAPTURE_DELAY = 0.25f; // seconds a guest stays nearest before it is named
    static constexpr float WIDE_FOV = 110.0f;             // degrees at zoom 0
    static constexpr float NARROW_FOV = 30.0f;            // degrees at zoom 1
    static constexpr float CLOSED_FOV = 70.0f;
    static constexpr float CLOSED_ZOOM = 0.5f;

    static constexpr const char* ElementsPath = "Elements";
    static constexpr const char* ButtonsPath = "Buttons"; // the photo-taken menu's row of buttons
    static constexpr const char* CornerSpriteID = "_I_photo_corner";

    // Injected; turns the blocker off and binds the controls.
    void Initialise(AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager,
                    PhotoSaveManager& photoSaveManager, LocalisationManager& localisationManager,
                    AssetManager& assetManager, DataManager& dataManager,
                    RadialMenuManager& radialMenuManager, EffectsManager& effectsManager,
                    IARController& arController, SettingsManager& settingsManager,
                    BackButtonManager& backButtonManager, MainMenu& mainMenu, VIPInfoPanel& vipInfoPanel,
                    Engine::IShareSheet& shareSheet);

    // Opening and closing. Open shows the viewfinder with world taps off and the radial menus hidden;
    // close is the base close, then everything back as before the open, the zoom reset.
    void OpenMenu() override;
    void CloseMenu() override;
    bool IsOpen() const override; // the viewfinder or the shot shows
    // Without naming guests, the back key closing it.
    void OpenFullTreeCamera();
    void CloseMenuFromHud();
    bool CloseCamera(); // the back key's action: always handled

    // The shot. DebugTakePhoto is the shutter's: ignored until ResetPhotoValues after a shot.
    void TakePhoto();
    void DebugTakePhoto();
    void ResetPhotoValues();
    void ZoomCamera(float zoomValue); // 0..1, wide to narrow

    // Showing.
    void DisplayPhotoCameraUI(bool active);
    void DisplayPhoto(std::shared_ptr<const Engine::Sprite> photoSprite);
    Engine::Routine DisplayPhotoAction();
    Engine::Routine FadeElement(Engine::CanvasGroup* element, float startAlpha, float endAlpha,
                                float lerpTime);
    // The element's size at its overall scale, placed at its world position plus its anchored position.
    static Engine::Rect RectTransformToScreenSpace(const Engine::RectTransform& transform);

    // The photo-taken menu, acting on the photo shown. A share waits for the photo's file to be written.
    void SharePhoto();
    void SavePhoto();
    void DeletePhoto();
    void DisplayInfo();

    void OpenGallery() {} // the "Gallery" button's only listener

    // For the tutorial's guidance.
    Engine::Transform* SaveButtonTransform() const;
    bool IsPhotoTakenMenuOpen() const;
    Engine::Transform* ShutterButton() const;
    Engine::SceneObject* GetShutterButton() const;

    // What the viewfinder shows and measures.
    const std::string& SubjectText() const;
    Engine::Rect PhotoRect() const { return _photoRect; }
    float PhotoResolutionDivisor() const { return _photoResolutionDivisor; }
    bool IdentifiesBirds() const { return _identifyBirds; }
    // The full id of the photo shown: its sprite's name; empty while none is shown.
    std::string DisplayedPhotoID() const;

    // Raised with the guests in a photo just stored, none when guests are not identified.
    Engine::Event<const std::vector<BirdEntity*>&>& OnPhotoTaken() { return _onPhotoTaken; }
    Engine::Event<>& OnPhotoTakenMenuOpened() { return _onPhotoTakenMenuOpened; }
    Engine::Event<>& OnPhotoTakenMenuClosed() { return _onPhotoTakenMenuClosed; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedStep() override;
    void OnCloseButton() override { CloseMenuFromHud(); }

private:
    struct Parts {
        Engine::SceneObject* elements = nullptr;
        Engine::SceneObject* backer = nullptr;
        Engine::SceneObject* viewfinder = nullptr;
        Engine::Image* displayPhoto = nullptr;
        Engine::CanvasGroup* displayPhotoGroup = nullptr;
        Engine::CanvasGroup* displayPhotoBacking = nullptr;
        Engine::Button* shutterButton = nullptr;
        Engine::Text* subjectText = nullptr;
        Engine::Button* gallery = nullptr;
        Engine::Slider* cameraZoom = nullptr;
        Engine::SceneObject* photoTakenMenu = nullptr;
        Engine::Button* shareButton = nullptr;
        Engine::Button* saveButton = nullptr;
        Engine::Button* deleteButton = nullptr;
        Engine::Button* infoButton = nullptr;
        Engine::Button* closeButton = nullptr;
    };

    void FindParts();
    void OpenCamera(bool identifyBirds);
    Engine::Routine BuildViewfinder();
    void DynamicallyScaleCameraUI();
    PhotoCameraBehaviour* PhotoCamera() const;
    std::string NameKeyOf(const BirdEntity& bird) const; // the name of its VIP or species record
    void ShareWrittenPhoto(const std::string& fullID);

    Parts _parts;
    bool _identifyBirds = true;
    int _photoSize = 512; // photo width in pixels
    Engine::Rect _photoRect;
    float _photoResolutionDivisor = 1.0f;
    std::uint64_t _cameraSubjectID = 0; // instance id of the nearest guest's object, 0 for none
    float _timeSinceSubject = 0.0f;
    bool _subjectNamed = false; // its name is on the text
    bool _cameraLocked = false;
    std::set<std::string> _sharesWaiting; // full ids of photos to share once written

    PhotoSaveManager* _photoSaveManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    AssetManager* _assetManager = nullptr;
    DataManager* _dataManager = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
    EffectsManager* _effectsManager = nullptr;
    IARController* _arController = nullptr;
    SettingsManager* _settingsManager = nullptr;
    BackButtonManager* _backButtonManager = nullptr;
    MainMenu* _mainMenu = nullptr;
    VIPInfoPanel* _vipInfoPanel = nullptr;
    Engine::IShareSheet* _shareSheet = nullptr;

    Engine::Event<const std::vector<BirdEntity*>&> _onPhotoTaken;
    Engine::Event<> _onPhotoTakenMenuOpened;
    Engine::Event<> _onPhotoTakenMenuClosed;
    std::vector<Engine::Subscription> _controls;
    Engine::Subscription _galleryTap;
    Engine::Subscription _fileWritten, _fileFailed;
};

} // namespace Quillmere
