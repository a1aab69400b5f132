#pragma once
// Points an arrow at the next thing to tap while a tutorial step is active. The master data gives each
// step records of candidate targets in order; the records of the active steps wait in a queue, only the
// head has an arrow, and it points at the first candidate found in the scene at that moment. The arrow
// is re-aimed at each of a fixed list of interface and world events, and moves on to the next record
// when the head's step completes. The finders, one per GuidanceTargetType, are in
// TutorialSoftGuidanceFinders.cpp.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/data/DataEnums.h"
#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "tutorial/SoftGuidanceArrow.h"

namespace Engine {
class Transform;
} // namespace Engine

namespace Quillmere {

class AdvertisingMenuRefactor;
class AttentionMarkerManager;
class BirdEntity;
class BirdEntityManager;
class BirdPlacementPanel;
class CleaningConfirmationPanel;
class CraftingInformationPanel;
class CraftingMenuRefactor;
class DataManager;
class DeliveryInformationPanel;
class DeliveryMenuRefactor;
class FAQExpandedPanel;
class FurnitureEntityManager;
class GameTreeManager;
class Guestbook;
class MainMenu;
class MainMenuButtonsHUD;
class MarketingInformationPanel;
class NewSpeciesButton;
class PhotoCameraMenu;
class PlantEntityManager;
class PrioritizedStartManager;
class RadialMenu;
class RadialMenuManager;
class ReservationMenuRefactor;
class SettingsMenu;
class TreeSlotManager;
class TutorialManager;
class VIPInfoPanel;
class WorldManager;
struct TutorialData;
struct TutorialSoftGuidanceTargetData;

class TutorialSoftGuidanceManager : public Engine::Component, public IStartable {
public:
    static constexpr int StartPriority = 10000; // after the tutorial has restored its active steps
    static constexpr const char* NotImplementedMessage =
        "SoftGuidance for the given target type has not been implemented.";
    // The buttons a guest's harvest may sit behind when its step wants no item, in order of preference.
    static inline const std::vector<std::string> RADIAL_MENU_BIRD_HARVEST_BUTTON_NAMES{"SLEEP", "WAKE",
                                                                                       "CHECKOUT"};

    // A finder: the candidate's TargetID to the transform to point at, or null.
    using TargetFunc = std::function<Engine::Transform*(const std::string& targetID)>;

    // Injected; registers for the ordered start.
    void Initialize(TutorialManager& tutorialManager, BirdEntityManager& birdEntityManager,
                    PlantEntityManager& plantEntityManager, TreeSlotManager& treeSlotManager,
                    FurnitureEntityManager& furnitureEntityManager, DataManager& dataManager,
                    SoftGuidanceArrow::Factory& arrowFactory, RadialMenuManager& radialMenuManager,
                    MainMenuButtonsHUD& mainMenuButtonsHUD, MainMenu& mainMenu,
                    DeliveryMenuRefactor& deliveryMenu, CraftingMenuRefactor& craftingMenu,
                    PhotoCameraMenu& photoCameraMenu, BirdPlacementPanel& birdPlacementPanel,
                    ReservationMenuRefactor& reservationMenu,
                    DeliveryInformationPanel& deliveryInformationPanel,
                    CraftingInformationPanel& craftingInformationPanel,
                    AdvertisingMenuRefactor& advertisingMenu,
                    MarketingInformationPanel& marketingInformationPanel,
                    AttentionMarkerManager& attentionMarkerManager, Guestbook& guestbook,
                    CleaningConfirmationPanel& cleaningConfirmationPanel, NewSpeciesButton& newSpeciesButton,
                    SettingsMenu& settingsMenu, VIPInfoPanel& vipInfoPanel, WorldManager& worldManager,
                    GameTreeManager& gameTreeManager, FAQExpandedPanel& faqExpandedPanel,
                    PrioritizedStartManager& startManager);

    // Switches the guidance on, unless the player skips every step. Ends at once.
    Engine::Routine DoPrioritizedStart() override;

    // On: queues the active steps' records and subscribes the re-aim triggers. Off: removes the head's
    // arrow and every subscription. Nothing when already so.
    void EnableSoftGuidance(bool enabled);

    // The queue.
    void AddGuidanceToQueue();
    void AddGuidanceToQueue(const TutorialSoftGuidanceTargetData& record);
    std::vector<const TutorialSoftGuidanceTargetData*> GetGuidanceDataForActiveTutorials() const;
    const std::vector<const TutorialSoftGuidanceTargetData*>& Queue() const { return _queue; }
    // The head's arrow; null when the queue is empty.
    SoftGuidanceArrow* HeadArrow() const;

    // The head's arrow.
    void CreateGuidance(const TutorialSoftGuidanceTargetData& record);
    void UpdateGuidance();
    void UpdateGuidance(const TutorialSoftGuidanceTargetData& record);
    void RemoveGuidance(const TutorialSoftGuidanceTargetData& record);
    void RemoveGuidance();

    // Resolving a record: the first candidate found, in list order.
    Engine::Transform* GetTutorialTargetByOrder(const TutorialSoftGuidanceTargetData& record);
    int GetTutorialTargetIndex(const TutorialSoftGuidanceTargetData& record);
    // The finder of a kind; a kind outside the table has none.
    TargetFunc GetTargetFunc(GuidanceTargetType type);
    // Tests: resolves that kind with `finder` instead of its own finder.
    void OverrideTargetFunc(GuidanceTargetType type, TargetFunc finder);

    // Events.
    void HandleOnTutorialActivated(const TutorialData& step);
    void HandleOnTutorialComplete(const TutorialData& step);
    // Re-aims for a changed selection in the delivery, crafting and reservation menus; nothing
    // subscribes them.
    void HandleOnDeliverySelectionChanged() { UpdateGuidance(); }
    void HandleOnCraftingSelectionChanged() { UpdateGuidance(); }
    void HandleOnReservationSelectionChanged() { UpdateGuidance(); }

    // The finders (TutorialSoftGuidanceFinders.cpp), by kind.
    Engine::Transform* GetTargetRadialMenuPlant(const std::string& id);
    Engine::Transform* GetTargetRadialMenuBird(const std::string& id);
    Engine::Transform* GetTargetRadialMenuBirds(const std::string& id);
    Engine::Transform* GetTargetRadialMenuFurniture(const std::string& id);
    Engine::Transform* GetTargetRadialMenuBirdHarvest(const std::string& id);
    Engine::Transform* GetTargetRadialMenuUnlock(const std::string& id);
    Engine::Transform* GetRadialMenuCameraButton(const std::string& id);
    Engine::Transform* GetTargetUnoccupiedPlantSlot(const std::string& id);
    Engine::Transform* GetTargetUnoccupiedFurnitureSlot(const std::string& id);
    Engine::Transform* GetTargetUnoccupiedNest(const std::string& id);
    Engine::Transform* GetTargetLockedSlot(const std::string& id);
    Engine::Transform* GetTargetBirdPlacement(const std::string& id);
    Engine::Transform* GetEntityByDataID(const std::string& id);
    Engine::Transform* GetBirdOrPlantNotOnCooldown(const std::string& id);
    Engine::Transform* GetTargetPlantThatGeneratesItem(const std::string& id);
    Engine::Transform* GetTargetDeliveryBuyButton(const std::string& id);
    Engine::Transform* GetTargetCraftableButton(const std::string& id);
    Engine::Transform* GetAdvertisementPurchaseButton(const std::string& id);
    Engine::Transform* GetCameraShutterButton(const std::string& id);
    Engine::Transform* GetTargetDeliveryHUDButton(const std::string& id);
    Engine::Transform* GetTargetCraftingInventoryHUDButton(const std::string& id);
    Engine::Transform* GetTargetAdvertisingHUDButton(const std::string& id);
    Engine::Transform* GetTargetReservationMenuBird(const std::string& id);
    Engine::Transform* GetTargetDeliveryStub(const std::string& id);
    Engine::Transform* GetTargetCraftingStub(const std::string& id);
    Engine::Transform* GetTargetAdvertisementsButton(const std::string& id);
    Engine::Transform* GetTargetAdvertisementStub(const std::string& id);
    Engine::Transform* GetTargetCraftingMenuAmenityTab(const std::string& id);
    Engine::Transform* GetTargetBirdWantingAmenity(const std::string& id);
    Engine::Transform* GetTargetRadialMenuAmenityVisit(const std::string& id);
    Engine::Transform* GetTargetNestWithNoCharges(const std::string& id);
    Engine::Transform* GetTargetRadialMenuNests(const std::string& id);
    Engine::Transform* GetTargetUnoccupiedAmenitySlot(const std::string& id);
    Engine::Transform* GetTargetRadialMenuBirdHurry(const std::string& id);
    Engine::Transform* GetTargetNonAmenityBirdThatCanBeHurried(const std::string& id);
    Engine::Transform* GetTargetCraftingMenuFurnitureTab(const std::string& id);
    Engine::Transform* GetTargetGuestBookCloseButton(const std::string& id);
    Engine::Transform* GetTargetRadialMenuCleanNest(const std::string& id);
    Engine::Transform* GetTargetCleaningConfirmationButton(const std::string& id);
    Engine::Transform* GetTargetNewSpeciesButton(const std::string& id);
    Engine::Transform* GetTargetRadialCloseButton(const std::string& id);
    Engine::Transform* GetTargetSettingsButton(const std::string& id);
    Engine::Transform* GetTargetARModeToggle(const std::string& id);
    Engine::Transform* GetTargetSavePhotoButton(const std::string& id);
    Engine::Transform* GetTargetBirdRegionSpeciesButton(const std::string& id);
    Engine::Transform* GetTargetBirdInfoCloseButton(const std::string& id);
    Engine::Transform* GetTargetReception(const std::string& id);
    Engine::Transform* GetTargetRadialMenuFAQButton(const std::string& id);
    Engine::Transform* GetTargetTasksHUDButton(const std::string& id);
    Engine::Transform* GetTargetFAQExpandedPanelCloseButton(const std::string& id);

private:
    struct Resolution {
        Engine::Transform* target = nullptr;
        int index = -1;
    };
    // The first candidate found. A candidate that cannot be resolved (a kind without a finder, an id the
    // finder refuses) counts as not found and is reported once.
    Resolution Resolve(const TutorialSoftGuidanceTargetData& record);
    void SubscribeTriggers();

    // Finder helpers (TutorialSoftGuidanceFinders.cpp).
    // The top radial menu's button of that name; null with no menu open or no such button.
    Engine::Transform* TopMenuButton(const std::string& name) const;
    // The found object's attention marker when it has one, else the object itself.
    Engine::Transform* PreferMarker(Engine::Transform* found) const;

    // The records with an arrow: at most one, the head.
    std::map<const TutorialSoftGuidanceTargetData*, SoftGuidanceArrow*> _arrows;
    std::vector<const TutorialSoftGuidanceTargetData*> _queue;
    bool _enabled = false;
    std::vector<Engine::Subscription> _subscriptions;
    // Unresolvable candidates already logged, by record and position.
    std::set<std::pair<const TutorialSoftGuidanceTargetData*, std::size_t>> _reportedCandidates;
    std::map<GuidanceTargetType, TargetFunc> _targetFuncOverrides;

    TutorialManager* _tutorialManager = nullptr;
    BirdEntityManager* _birdEntityManager = nullptr;
    PlantEntityManager* _plantEntityManager = nullptr;
    TreeSlotManager* _treeSlotManager = nullptr;
    FurnitureEntityManager* _furnitureEntityManager = nullptr;
    DataManager* _dataManager = nullptr;
    SoftGuidanceArrow::Factory* _arrowFactory = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
    MainMenuButtonsHUD* _mainMenuButtonsHUD = nullptr;
    MainMenu* _mainMenu = nullptr;
    DeliveryMenuRefactor* _deliveryMenu = nullptr;
    CraftingMenuRefactor* _craftingMenu = nullptr;
    PhotoCameraMenu* _photoCameraMenu = nullptr;
    BirdPlacementPanel* _birdPlacementPanel = nullptr;
    ReservationMenuRefactor* _reservationMenu = nullptr;
    DeliveryInformationPanel* _deliveryInformationPanel = nullptr;
    CraftingInformationPanel* _craftingInformationPanel = nullptr;
    AdvertisingMenuRefactor* _advertisingMenu = nullptr;
    MarketingInformationPanel* _marketingInformationPanel = nullptr;
    AttentionMarkerManager* _attentionMarkerManager = nullptr;
    Guestbook* _guestbook = nullptr;
    CleaningConfirmationPanel* _cleaningConfirmationPanel = nullptr;
    NewSpeciesButton* _newSpeciesButton = nullptr;
    SettingsMenu* _settingsMenu = nullptr;
    VIPInfoPanel* _vipInfoPanel = nullptr;
    WorldManager* _worldManager = nullptr;
    GameTreeManager* _gameTreeManager = nullptr;
    FAQExpandedPanel* _faqExpandedPanel = nullptr;
};

} // namespace Quillmere
