// Least form: of the menu builders only the reception's opens a menu; the others log their name and
// their target's object, and the removal actions act. The remaining builders come later, completing it
// in place.
#pragma once
// The stack of radial menus around tapped world objects: opens a menu on top of the others (lower ones
// shrink towards the centre), refuses one already open for the same object, closes them one at a time
// or all at once, keeps the camera on the object of the top menu and raises the four events the HUD
// and the tutorial follow. The gates let the forced guidance hide buttons and menus.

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

class AudioManager;
class BirdEntity;
class DataManager;
class FAQBookPanel;
class FurnitureEntity;
class FurnitureEntityManager;
class Guestbook;
class MainMenu;
class NonARCameraManager;
class ObjectCreationManager;
class PlantEntity;
class PlayerManager;
class RadialMenu;
struct ReservationInstance;
class ReservationManager;
class ReviewBookPanel;
class TreeSlotEntity;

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

    // Injected: follows expiring reservations and the camera's zoom; the menus show from now on.
    void Initialise(ObjectCreationManager& objectCreationManager, PlayerManager& playerManager,
                    DataManager& dataManager, NonARCameraManager& nonARCameraManager,
                    FurnitureEntityManager& furnitureEntityManager, MainMenu& mainMenu,
                    ReservationManager& reservationManager, ReviewBookPanel& reviewBookPanel,
                    FAQBookPanel& faqBookPanel, Guestbook& guestbook, AudioManager& audioManager,
                    CustomisationPanel& customisationPanel);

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

    // Builders.
    void CreateReceptionMenu(TreeSlotEntity& slot);
    void CreateOrSkipBirdAndFurnitureSelectionMenu(FurnitureEntity& furniture);
    void CreateOrSkipBirdSelectionMenu(FurnitureEntity& furniture);
    void CreateAmenityRadialMenu(TreeSlotEntity& slot);
    void CreateNestRadialMenu(TreeSlotEntity& slot, bool showInstantly);
    void CreatePlantRadialMenu(TreeSlotEntity& slot);
    void CreateUnlockRadialMenu(TreeSlotEntity& slot);
    // A guest's menus: the one serving its wanted item, the step button (sleep, wake or check-out), the
    // hurry menu of a busy guest or a growing plant, and the empty menu on a flying guest. The item is
    // logged after the guest.
    void CreateBirdHappinessMenu(BirdEntity& bird, const QuantityTuple& happinessItem);
    void CreateBirdSleepMenu(BirdEntity& bird, TreeSlotEntity* slot);
    void CreateHurryRadialMenu(BirdEntity& bird);
    void CreateHurryRadialMenu(PlantEntity& plant);
    void CreateCloseMenu(BirdEntity& bird);

    // The reception's actions.
    void OpenPhotoGallery();
    void OpenHelpPanel();
    void OpenReviewBook();

    // Removal from the world; an amenity goes back to the inventory first.
    void HandleOnRemoveNest(FurnitureEntity& nest);
    void HandleOnRemoveAmenity(FurnitureEntity& amenity);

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
    // "CreatePlantRadialMenu PlantSlot1"
    static void LogBuilder(const std::string& builder, const std::string& target);

    std::vector<Engine::Handle<RadialMenu>> _radialMenus; // bottom first, top last
    Engine::Handle<TreeSlotEntity> _currentSlot;
    Engine::Handle<BirdEntity> _birdEntity;
    std::vector<Engine::Subscription> _birdSubscriptions;
    std::vector<Engine::Subscription> _subscriptions;
    CustomisationPanel* _customisationPanel = nullptr;
    bool _menusShowing = false;
    bool _activePlantMenu = false;

    ObjectCreationManager* _objectCreationManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    DataManager* _dataManager = nullptr;
    NonARCameraManager* _nonARCameraManager = nullptr;
    FurnitureEntityManager* _furnitureEntityManager = nullptr;
    MainMenu* _mainMenu = nullptr;
    ReviewBookPanel* _reviewBookPanel = nullptr;
    FAQBookPanel* _faqBookPanel = nullptr;
    Guestbook* _guestbook = nullptr;
    AudioManager* _audioManager = nullptr;
};

} // namespace Quillmere
