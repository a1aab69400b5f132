#pragma once
// The tutorial's state machine over the master data's steps: activates every step whose prerequisites
// hold, completes every active step whose objectives hold or whose completing game event arrived, saves
// each completion with the player, pays its rewards and tells the rest of the tutorial. Only completion
// is saved: the first pass of every start rebuilds the active steps. A pass runs after each of the game
// events it hears; passes nest (a reward or a subscriber can start one inside another).

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/TutorialData.h"
#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "tutorial/TutorialRequirements.h"

namespace Quillmere {

class ARManager;
class BirdEntity;
class BirdEntityManager;
class DataManager;
class EventSpawnManager;
class FAQBookPanel;
class FAQExpandedPanel;
class FurnitureEntity;
class FurnitureEntityManager;
class Guestbook;
class MainMenuButtonsHUD;
class PhotoCameraMenu;
class PlantEntity;
class PlantEntityManager;
class PlayerManager;
class PrioritizedStartManager;
class ReservationManager;
class TaskMenu;
class TreeSlotManager;
class UIManager;
class VIPInfoPanel;
class WorldManager;
struct BirdData;
struct DeliveryInstance;
struct QuantityTuple;

namespace Managers {
class AdvertisingManager;
class DeliveryManager;
} // namespace Managers

class TutorialManager : public IStartable {
public:
    // Injected: registers for the ordered start after the world's registries have restored the world.
    void Initialise(FurnitureEntityManager& furnitureEntityManager, ReservationManager& reservationManager,
                    WorldManager& worldManager, PlayerManager& playerManager, DataManager& dataManager,
                    Managers::AdvertisingManager& advertisingManager, TreeSlotManager& treeSlotManager,
                    Managers::DeliveryManager& deliveryManager, BirdEntityManager& birdEntityManager,
                    PrioritizedStartManager& startManager, PlantEntityManager& plantEntityManager,
                    PhotoCameraMenu& photoCameraMenu, UIManager& uiManager, Guestbook& guestbook,
                    VIPInfoPanel& vipInfoPanel, FAQBookPanel& faqBookPanel, TaskMenu& taskMenu,
                    FAQExpandedPanel& faqExpandedPanel, EventSpawnManager& eventSpawnManager,
                    MainMenuButtonsHUD& mainMenuButtonsHUD, ARManager& arManager);

    // An upgraded save's every step completed and paid at once, without events; then the game events
    // are heard and one pass runs. Ends at once.
    Engine::Routine DoPrioritizedStart() override;

    // The active steps in activation order (the list itself; callers only read it).
    const std::vector<const TutorialData*>& ActiveTutorials() const { return _activeTutorials; }
    const TutorialData* GetActiveTutorialByID(std::string_view id) const;
    // Completes the active step of the id through a pass; false, and no pass, when none is active.
    bool ForceCompleteTutorial(std::string_view id);

    bool IsCurrentlyActive(const TutorialData& step) const;
    bool IsPreviouslyCompleted(const TutorialData& step);
    bool IsComplete(const TutorialData& step) { return MeetsRequirements(step.Objectives); }
    // Prerequisites met, then not active, then not completed.
    bool MeetsPrerequisite(const TutorialData& step);
    bool MeetsRequirements(const WorldStateRequirement& requirement) {
        return _requirements->MeetsRequirements(requirement);
    }

    // One evaluation pass.
    void UpdateActiveTutorials();

    // The game events. Each adds the active steps whose objective the event meets to the pending ones,
    // then runs a pass whether or not any matched.
    void HandleOnItemQuantityChanged();
    void HandleOnSoftCurrencyChanged();
    void HandleOnXPModified(std::int32_t amount);
    void HandleOnAdvertisementPurchased(const std::string& advertisementID);
    void HandleOnPlantCreated(PlantEntity& plant);
    void HandleOnPlantHarvest(PlantEntity& plant, const std::vector<QuantityTuple>& items);
    void HandleOnPlantRemoved(PlantEntity& plant);
    void HandleOnPlantEndCooldown(PlantEntity& plant);
    void HandleOnBirdArrived(BirdEntity& bird);
    void HandleOnBirdLeaving(BirdEntity& bird);
    void HandleOnBirdHarvest(BirdEntity& bird, const std::vector<QuantityTuple>& items);
    void HandleOnBirdEndCooldown(BirdEntity& bird);
    void HandleOnBirdBeginCooldown(BirdEntity& bird);
    void HandleOnBirdHurried(BirdEntity& bird);
    void HandleOnReservationCreated();
    void HandleOnFurnitureAddedToWorld(FurnitureEntity& furniture);
    void HandleOnPaidToUnlockSlot();
    void HandleOnDeliveryArrived(const DeliveryInstance& delivery);
    // Met when every listed guest of a known kind is in the photo.
    void HandleOnBirdPhotoTaken(const std::vector<BirdEntity*>& birds);
    void HandleOnPhotoTakenMenuClosed();
    void HandleOnGuestBookClosing();
    void HandleOnNestRegainedCharges(FurnitureEntity& furniture);
    void HandleOnBirdInformationPanelShown(const BirdData& bird);
    void HandleOnFAQBookPanelShown();
    void HandleOnTaskMenuOpened();
    void HandleOnFAQExpandedPanelHidden();
    void HandleOnMinigameReady();
    void HandleOnARModeButtonTapped();
    // The availability check answered: an AR step may now activate.
    void HandleOnARInitialized();
    // Runs a pass; nothing raises it.
    void HandleOnCameraButtonTapped();

    Engine::Event<const TutorialData&> OnTutorialActivated;
    // After the step's id was saved, before its rewards are paid.
    Engine::Event<const TutorialData&> OnTutorialComplete;
    // Once a scene, after the pass that leaves every step of the data completed.
    Engine::Event<> OnAllTutorialsComplete;

private:
    // Steps whose objective passes `matches` become pending; then a pass.
    template <class Matches> void CompleteMatching(Matches matches);
    void Subscribe();
    void ForceCompleteAllTutorials();
    void PayRewards(const TutorialData& step);
    bool AllTutorialsCompleted();

    FurnitureEntityManager* _furnitureEntityManager = nullptr;
    WorldManager* _worldManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    DataManager* _dataManager = nullptr;
    Managers::AdvertisingManager* _advertisingManager = nullptr;
    ReservationManager* _reservationManager = nullptr;
    TreeSlotManager* _treeSlotManager = nullptr;
    Managers::DeliveryManager* _deliveryManager = nullptr;
    BirdEntityManager* _birdEntityManager = nullptr;
    PlantEntityManager* _plantEntityManager = nullptr;
    PhotoCameraMenu* _photoCameraMenu = nullptr;
    UIManager* _uiManager = nullptr;
    Guestbook* _guestbook = nullptr;
    VIPInfoPanel* _vipInfoPanel = nullptr;
    FAQBookPanel* _faqBookPanel = nullptr;
    TaskMenu* _taskMenu = nullptr;
    FAQExpandedPanel* _faqExpandedPanel = nullptr;
    EventSpawnManager* _eventSpawnManager = nullptr;
    MainMenuButtonsHUD* _mainMenuButtonsHUD = nullptr;
    ARManager* _arManager = nullptr;
    std::unique_ptr<TutorialRequirements> _requirements;

    std::vector<const TutorialData*> _activeTutorials;
    std::vector<const TutorialData*> _completedTutorials; // pending, consumed by the next pass
    std::vector<Engine::Subscription> _subscriptions;
    int _passDepth = 0;
    bool _completedInPass = false; // by the outermost pass running or one inside it
    bool _allCompleteRaised = false;
    std::set<std::string> _warnedRewards;
};

} // namespace Quillmere
