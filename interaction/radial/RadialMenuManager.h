#pragma once
// The stack of radial menus around tapped world objects: opens a menu on top of the others (lower ones
// shrink towards the centre), refuses one already open for the same object, closes them one at a time
// or all at once, keeps the camera on the object of the top menu and raises the four events the HUD
// and the tutorial follow. The gates let the forced guidance hide buttons and menus.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/QuantityTuple.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "interaction/panels/CustomisationPanel.h"
#include "interaction/radial/RadialMenuButtonData.h"

namespace Engine {
class SceneObject;
}

namespace Quillmere {

class AssetManager;
class AudioManager;
class BirdEntity;
class BirdEntityManager;
struct BirdInstance;
class BirdPlacementPanel;
class CleaningConfirmationPanel;
class CraftingMenuRefactor;
class VIPInfoPanel;
class DataManager;
class FAQBookPanel;
class FurnitureEntity;
class FurnitureEntityManager;
class Guestbook;
class IHurryable;
class LocalisationManager;
class MainMenu;
class MinigameManager;
class NonARCameraManager;
class ObjectCreationManager;
class PlantEntity;
class PlantEntityManager;
class PlayerManager;
class PopUpManager;
class RadialMenu;
struct ReservationInstance;
class ReservationManager;
class ReservationMenuRefactor;
class ReviewBookPanel;
class SkipPanel;
class TreeSlotEntity;
class TreeSlotManager;
class VideoAdManager;
class WorldManager;

class RadialMenuManager {
public:
    // Icons drawn in the radial icon colour; item icons never are.
    static inline const std::vector<std::string> TINT_ICONS{
        "_I_attention_sleep", "_I_attention_wake",      "_I_attention_checkin", "_I_attention_checkout",
        "_I_radial_hurry",    "_I_radial_lock",         "_I_radial_removenest", "_I_radial_removebath",
        "_I_radial_camera",   "_I_radial_zoomin",       "_I_radial_zoomout",    "_I_radial_info",
        "_I_radial_birds",    "_I_attention_nest",      "_I_radial_close",      "_I_radial_info",
        "_I_radial_album",    "_I_radial_questionmark", "_I_radial_reviews",    "_I_attention_bath",
        "_I_cleaning",        "_I_PepperIcon",          "_I_MangoIcon"};

    // Menu ids.
    static constexpr const char* SLEEP_MENU_NAME = "Sleep";
    static constexpr const char* HAPPINESS_MENU_NAME = "Happiness";
    static constexpr const char* BIRD_HURRY_MENU_NAME = "BirdHurry";
    static constexpr const char* PLANT_HURRY_MENU_NAME = "PlantHurry";
    static constexpr const char* PLANT_MENU_NAME = "Plant";
    static constexpr const char* NEST_MENU_NAME = "Nest";
    static constexpr const char* AMENITY_MENU_NAME = "Amenity";
    static constexpr const char* UNLOCK_MENU_NAME = "Unlock";
    static constexpr const char* BIRD_AND_FURNITURE_MENU_NAME = "BirdAndFurniture";
    static constexpr const char* RECEPTION_MENU_NAME = "RECEPTION";
    static constexpr const char* BIRD_MENU_NAME = "Bird";                    // no menu uses it
    static constexpr const char* BIRD_SELECTION_MENU_NAME = "BirdSelection"; // no menu uses it
    static constexpr const char* RESERVATION_MENU_NAME = "RES";              // no menu uses it

    // Button names (also their labels' localisation keys) and icons.
    static constexpr const char* SLEEP_BUTTON_NAME = "SLEEP";
    static constexpr const char* WAKE_BUTTON_NAME = "WAKE";
    static constexpr const char* CHECK_OUT_BUTTON_NAME = "CHECKOUT";
    static constexpr const char* HURRY_BUTTON_NAME = "HURRY";
    static constexpr const char* BIRD_INFO_BUTTON_NAME = "BIRDINFO";
    static constexpr const char* CAMERA_BUTTON_NAME = "CAMERA";
    static constexpr const char* UNLOCK_BUTTON_NAME = "UNLOCKBUT";
    static constexpr const char* REMOVE_NEST_BUTTON_NAME = "REMOVENEST";
    static constexpr const char* REMOVE_AMENITY_BUTTON_NAME = "REMOVEAMENITY";
    static constexpr const char* BIRDS_BUTTON_NAME = "BIRDS";
    static constexpr const char* NESTS_BUTTON_NAME = "NESTS";
    static constexpr const char* CLEAN_NEST_NAME = "CLEANNEST";
    static constexpr const char* GALLERY_NAME = "GALLERYNAME";
    static constexpr const char* HELP_NAME = "HELPNAME";
    static constexpr const char* REVIEWS_NAME = "REVIEWSNAME";
    static constexpr const char* ZOOM_IN_OUT_BUTTON_NAME = "ZOOMINOUT";
    static constexpr const char* WATCH_VIDEO_NAME = "WATCHVIDEO";
    static constexpr const char* SKIP_BUTTON_NAME = "SKIP";
    static constexpr const char* CANCEL_BUTTON_NAME = "CANCEL";
    static constexpr const char* NEST_INFORMATION_BUTTON_NAME = "NESTQUALITY";
    static constexpr const char* CUSTOMPEPPER_NAME = "CUSTOMPEPPERNAME";
    static constexpr const char* CUSTOMMANGO_NAME = "CUSTOMMANGONAME";
    static constexpr const char* SLEEP_ICON = "_I_attention_sleep";
    static constexpr const char* WAKE_ICON = "_I_attention_wake";
    static constexpr const char* CHECKOUT_ICON = "_I_attention_checkout";
    static constexpr const char* CHECKIN_ICON = "_I_attention_checkin";
    static constexpr const char* HURRY_ICON = "_I_radial_hurry";
    static constexpr const char* BIRD_INFO_ICON = "_I_radial_info";
    static constexpr const char* CAMERA_ICON = "_I_radial_camera";
    static constexpr const char* UNLOCK_ICON = "_I_radial_lock";
    static constexpr const char* REMOVE_NEST_ICON = "_I_radial_removenest";
    static constexpr const char* REMOVE_AMENITY_ICON = "_I_radial_removebath";
    static constexpr const char* BIRDS_ICON = "_I_radial_birds";
    static constexpr const char* NESTS_ICON = "_I_attention_nest";
    static constexpr const char* CLEAN_ICON = "_I_cleaning";
    static constexpr const char* ALBUM_ICON = "_I_radial_album";
    static constexpr const char* HELP_ICON = "_I_radial_questionmark";
    static constexpr const char* REVIEWS_ICON = "_I_radial_reviews";
    static constexpr const char* ZOOM_IN_ICON = "_I_radial_zoomin";
    static constexpr const char* ZOOM_OUT_ICON = "_I_radial_zoomout";
    static constexpr const char* WATCH_VIDEO_ICON = "_I_PlayVideo";
    static constexpr const char* CANCEL_ICON = "_I_radial_close";
    static constexpr const char* NEST_INFO_ICON = "_I_radial_info";
    static constexpr const char* PEPPER_ICON = "_I_PepperIcon";
    static constexpr const char* MANGO_ICON = "_I_MangoIcon";
    static constexpr const char* AMENITY_ICON = "_I_attention_bath";

    // Events, each with the menu concerned: the first menu opened, one opened over others, one closed
    // with others left, the last one closed.
    Engine::Event<RadialMenu&> OnOpened;
    Engine::Event<RadialMenu&> OnSubMenuOpened;
    Engine::Event<RadialMenu&> OnSubMenuClosed;
    Engine::Event<RadialMenu&> OnClosed;

    // Gates, written only by the forced guidance; false until set.
    bool EntitiesHurryable = false;
    bool AmenitiesAvailable = false;
    bool VideoWatchingAvailable = false; // nothing reads it
    bool RemoveNestAvailable = false;

    // Injected: follows expiring reservations, the camera's zoom and the reservation list's closing; the
    // menus show from now on.
    void Initialise(ObjectCreationManager& objectCreationManager, PlayerManager& playerManager,
                    DataManager& dataManager, TreeSlotManager& treeSlotManager,
                    NonARCameraManager& nonARCameraManager, WorldManager& worldManager,
                    AssetManager& assetManager, BirdEntityManager& birdEntityManager,
                    PlantEntityManager& plantEntityManager, FurnitureEntityManager& furnitureEntityManager,
                    MainMenu& mainMenu, BirdPlacementPanel& birdPlacementPanel,
                    ReservationManager& reservationManager, ReviewBookPanel& reviewBookPanel,
                    FAQBookPanel& faqBookPanel, Guestbook& guestbook,
                    ReservationMenuRefactor& reservationMenuRefactor, MinigameManager& minigameManager,
                    SkipPanel& skipPanel, CraftingMenuRefactor& craftingMenuRefactor,
                    VIPInfoPanel& vipInfoPanel, CleaningConfirmationPanel& cleaningConfirmationPanel,
                    AudioManager& audioManager, PopUpManager& popUpManager, VideoAdManager& videoAdManager,
                    CustomisationPanel& customisationPanel, LocalisationManager& localisationManager);

    // Queries; each answers false while no menu is open.
    RadialMenu* CurrentMenu() const;
    bool ActiveMenu() const { return !_radialMenus.empty(); } // nothing calls it
    BirdEntity* TargetBird() const { return _birdEntity.Get(); }
    TreeSlotEntity* CurrentSlot() const { return _currentSlot.Get(); }
    std::size_t MenuCount() const { return _radialMenus.size(); }
    bool MenusShowing() const { return _menusShowing; }
    bool IsTargetingBird(const std::string& id) const;
    bool IsMenuWithButtonOpen(const std::string& buttonName) const;
    bool IsMenuForItemOpen(const std::string& itemID) const;
    bool IsBirdHappinessMenuOpen(const std::string& birdID) const; // nothing calls it

    // Closing: the top menu; all of them from the top without re-laying the rest; the back key's
    // action (always handled).
    void CloseMenu(bool animate);
    void CloseAllMenus();
    void BackButtonPressed();
    void CancelMenuButtonAction() { CloseMenu(true); } // nothing calls it
    // Photo mode and the host customisation hide the open menus; new ones open hidden meanwhile.
    void HideMenus();
    void ShowMenus();
    // The host customisation, one action per host bird of the reception slot: the customisation panel
    // dresses the host found among the slot's children, on its first tab, with the menus hidden until
    // it has hidden. No button offers them yet.
    void HandleOnCustomisePepper(TreeSlotEntity& slot);
    void HandleOnCustomiseMango(TreeSlotEntity& slot);

    // The reception: guestbook, help and reviews.
    void CreateReceptionMenu(TreeSlotEntity& slot);
    void OpenPhotoGallery();
    void OpenHelpPanel();
    void OpenReviewBook();

    // A guest's menus: the hurry menu during a cooldown (it turns into the next step's menu when the
    // cooldown ends), the one serving its wanted item, the step button (sleep, wake or check-out) and
    // the empty menu on a flying guest; and a growing plant's hurry menu.
    void CreateHurryRadialMenu(BirdEntity& bird);
    void CreateBirdHappinessMenu(BirdEntity& bird, const QuantityTuple& happinessItem);
    void CreateBirdSleepMenu(BirdEntity& bird, TreeSlotEntity* treeSlot);
    void CreateHurryRadialMenu(PlantEntity& plant);
    void CreateCloseMenu(BirdEntity& bird);
    RadialMenuButtonData GenerateBirdInfoButton(const BirdInstance& birdInstance);
    RadialMenuButtonData GenerateCameraButton(Engine::SceneObject& target);
    RadialMenuButtonData GenerateBirdSleepButton(BirdEntity& bird);
    // Short of the cost: a popup offering the cash shop.
    void HandleOnHurried(IHurryable& hurryable, bool closeMenus);
    void HurryEntity(IHurryable& hurryable, bool closeMenus);
    void HandleBirdHappinessItemClick(BirdEntity& bird, const QuantityTuple& item);
    void HandleSkipHappinessStep();
    void OpenBirdInfoPanel(const BirdInstance& birdInstance);
    void HandleCameraButton(Engine::SceneObject& target);
    void HandleOnBirdHurryMenuUpdate(BirdEntity& bird, RadialMenu& menu);
    void HandleOnPlantHurryMenuUpdate(PlantEntity& plant, RadialMenu& menu);

    // A tree slot's menus; with nothing to put in the slot the shop or crafting screen opens instead.
    void CreatePlantRadialMenu(TreeSlotEntity& slot);
    void CreateNestRadialMenu(TreeSlotEntity& slot, bool showInstantly); // showInstantly is not read
    void CreateAmenityRadialMenu(TreeSlotEntity& slot);
    void CreateUnlockRadialMenu(TreeSlotEntity& slot);
    // Each acts on the slot of the menu it was offered in. Planting and placing take the item first;
    // a piece with a guest in it or visiting it is neither removed nor replaced.
    void HandleOnPlantItemClicked(TreeSlotEntity& slot, const std::string& seedID);
    void HandleOnFurnitureItemClicked(TreeSlotEntity& slot, const std::string& itemID);
    void HandleOnRemoveNest(TreeSlotEntity& slot);
    void HandleOnRemoveAmenity(TreeSlotEntity& slot);
    void HandleOnSlotUnlocked(TreeSlotEntity& slot);

    // A placed nest or amenity: check a guest in, change the nest, clean it.
    void CreateOrSkipBirdAndFurnitureSelectionMenu(FurnitureEntity& furniture);
    void CreateBirdAndFurnitureSelectionMenu(FurnitureEntity& furniture);
    // The reservation list for the furniture's slot; the radial menus stay.
    void CreateOrSkipBirdSelectionMenu(FurnitureEntity& furniture);
    RadialMenuButtonData GenerateBirdButton(FurnitureEntity& furniture);
    RadialMenuButtonData GenerateFurnitureButton(FurnitureEntity& furniture);
    RadialMenuButtonData GenerateCleanNestButton(FurnitureEntity& furniture);
    void HandleOnFurnitureButtonPressed(FurnitureEntity& furniture);
    void HandleOnCleaningConfirmationClosed(FurnitureEntity& furniture);
    // Offered by no menu.
    RadialMenuButtonData GenerateWatchVideoButton(FurnitureEntity& furniture);
    RadialMenuButtonData GenerateZoomButton(Engine::SceneObject& target);
    void HandleZoomClick(Engine::SceneObject& target, bool zoomOnly);
    void HandleOnBirdItemClicked(std::shared_ptr<ReservationInstance> reservation);
    void HandleOnBirdButtonPressed(FurnitureEntity& furniture);
    void HandleOnNestInfoClicked(FurnitureEntity& furniture);

    // Shared by the builders.
    bool CanCreateMenu(const std::string& id, const Engine::SceneObject& target) const;
    RadialMenu* GetNewInfiniteRadialMenu(const std::string& id, std::vector<RadialMenuButtonData> buttons,
                                         Engine::SceneObject& target);
    // The bird watched so that its menu follows its flights; null stops watching.
    void SetTargetBird(BirdEntity* bird);
    void AnimateMenus();
    void DisablePreviousMaskButton();

private:
    void OpenCustomisationPanel(const TreeSlotEntity& slot, Accessorisor* wearer, const char* hostName);
    void HandleOnMenuClosed(RadialMenu& menu);
    void HandleOnBirdArrived(BirdEntity& bird);
    void HandleOnBirdFlight(BirdEntity& bird);
    void HandleOnReservationExpired(ReservationInstance& reservation);
    void HandleOnObjectZoomed(bool zoomedIn);
    void HandleOnReservationMenuClosed();
    // A button record: the item buttons carry no text but their own.
    static RadialMenuButtonData Record(std::string icon, std::string name, std::function<void()> action,
                                       std::optional<std::string> quantity = std::nullopt,
                                       std::optional<QuantityTuple> tuple = std::nullopt,
                                       bool isUpdatableQuantity = false);
    TreeSlotEntity* SlotOf(const BirdEntity& bird) const;
    // A guest stays in the piece or is visiting it.
    bool IsInUse(const FurnitureEntity& furniture) const;
    bool RefuseInUse(const FurnitureEntity& furniture) const;
    // Nothing when another slot is current.
    bool IsOtherSlotCurrent(const TreeSlotEntity* slot) const;
    void OpenNextStepMenu(BirdEntity& bird);

    std::vector<Engine::Handle<RadialMenu>> _radialMenus; // bottom first, top last
    Engine::Handle<TreeSlotEntity> _currentSlot;
    Engine::Handle<BirdEntity> _birdEntity;
    std::vector<Engine::Subscription> _birdSubscriptions;
    std::vector<Engine::Subscription> _subscriptions;
    CustomisationPanel* _customisationPanel = nullptr;
    bool _menusShowing = false;
    bool _activePlantMenu = false;
    std::function<void()> _doHandleOnCleaningConfirmationClosed;
    Engine::Subscription _cleaningConfirmationHiding;

    ObjectCreationManager* _objectCreationManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    DataManager* _dataManager = nullptr;
    TreeSlotManager* _treeSlotManager = nullptr;
    NonARCameraManager* _nonARCameraManager = nullptr;
    WorldManager* _worldManager = nullptr;
    AssetManager* _assetManager = nullptr;
    BirdEntityManager* _birdEntityManager = nullptr;
    PlantEntityManager* _plantEntityManager = nullptr;
    FurnitureEntityManager* _furnitureEntityManager = nullptr;
    MainMenu* _mainMenu = nullptr;
    BirdPlacementPanel* _birdPlacementPanel = nullptr;
    ReservationManager* _reservationManager = nullptr;
    ReviewBookPanel* _reviewBookPanel = nullptr;
    FAQBookPanel* _faqBookPanel = nullptr;
    Guestbook* _guestbook = nullptr;
    ReservationMenuRefactor* _reservationMenuRefactor = nullptr;
    MinigameManager* _minigameManager = nullptr;
    SkipPanel* _skipPanel = nullptr;
    CraftingMenuRefactor* _craftingMenuRefactor = nullptr;
    VIPInfoPanel* _vipInfoPanel = nullptr;
    CleaningConfirmationPanel* _cleaningConfirmationPanel = nullptr;
    AudioManager* _audioManager = nullptr;
    PopUpManager* _popUpManager = nullptr;
    VideoAdManager* _videoAdManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
};

} // namespace Quillmere
