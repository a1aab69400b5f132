/*
 * Runs the tutorial as repeated passes over the step list held by the data manager. After
 * Initialise and the ordered start, game events reach the handlers through the subscriptions. A
 * handler either just runs a pass or first queues the active steps whose objective the event
 * meets. UpdateActiveTutorials then activates, completes, saves and pays, and calls itself again
 * while steps keep completing. Passes can nest, so they share the active list, the pending list
 * and a depth counter, and the order in which these change matters.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "core/data/BirdData.h"
#include "core/data/DataManager.h"
#include "core/data/ItemIdResolver.h"
#include "core/data/WorldObjectInstances.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "interaction/ar/ARManager.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/FAQExpandedPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/TaskMenu.h"
#include "ui/screens/VIPInfoPanel.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/EventSpawnManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/PlantEntityManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

// Keeps addresses, not copies, so each object passed in must outlive this manager's use of it. It
// has to come before the start, which follows these pointers straight away. The start manager
// alone is not kept, as it is needed just for the registration.
void TutorialManager::Initialise(FurnitureEntityManager& furnitureEntityManager,
                                 ReservationManager& reservationManager, WorldManager& worldManager,
                                 PlayerManager& playerManager, DataManager& dataManager,
                                 Managers::AdvertisingManager& advertisingManager,
                                 TreeSlotManager& treeSlotManager, Managers::DeliveryManager& deliveryManager,
                                 BirdEntityManager& birdEntityManager, PrioritizedStartManager& startManager,
                                 PlantEntityManager& plantEntityManager, PhotoCameraMenu& photoCameraMenu,
                                 UIManager& uiManager, Guestbook& guestbook, VIPInfoPanel& vipInfoPanel,
                                 FAQBookPanel& faqBookPanel, TaskMenu& taskMenu,
                                 FAQExpandedPanel& faqExpandedPanel, EventSpawnManager& eventSpawnManager,
                                 MainMenuButtonsHUD& mainMenuButtonsHUD, ARManager& arManager) {
    _furnitureEntityManager = &furnitureEntityManager;
    _reservationManager = &reservationManager;
    _worldManager = &worldManager;
    _playerManager = &playerManager;
    _dataManager = &dataManager;
    _advertisingManager = &advertisingManager;
    _treeSlotManager = &treeSlotManager;
    _deliveryManager = &deliveryManager;
    _birdEntityManager = &birdEntityManager;
    _plantEntityManager = &plantEntityManager;
    _photoCameraMenu = &photoCameraMenu;
    _uiManager = &uiManager;
    _guestbook = &guestbook;
    _vipInfoPanel = &vipInfoPanel;
    _faqBookPanel = &faqBookPanel;
    _taskMenu = &taskMenu;
    _faqExpandedPanel = &faqExpandedPanel;
    _eventSpawnManager = &eventSpawnManager;
    _mainMenuButtonsHUD = &mainMenuButtonsHUD;
    _arManager = &arManager;
    // The requirement checks get the same objects by reference, so prerequisites and objectives
    // are judged against the live world rather than a snapshot.
    _requirements = std::make_unique<TutorialRequirements>(TutorialRequirements::Sources{
        playerManager, worldManager, birdEntityManager, plantEntityManager, furnitureEntityManager,
        reservationManager, treeSlotManager, eventSpawnManager, arManager});
    startManager.RegisterForInitWithPriority(*this, StartOrder::TutorialManager);
}

// The order matters: the forced completion runs before the handlers exist, and the first pass runs
// after them, so a change that this pass causes, such as a paid reward, is already heard.
Engine::Routine TutorialManager::DoPrioritizedStart() {
    if (_worldManager->GetPlayerInstance().ForceCompleteAllTutorials) ForceCompleteAllTutorials();
    Subscribe();
    UpdateActiveTutorials();
    return {};
}

// Goes around the pass altogether: the steps never enter the active list, and their ids go
// straight into the saved list. The first pass then finds them completed and leaves them alone.
void TutorialManager::ForceCompleteAllTutorials() {
    // Paid by the rule of a pass, so that no empty tuple or campaign id lands in the inventory; nothing
    // hears these payments yet.
    auto& done = _worldManager->GetPlayerInstance().CompletedTutorialSteps;
    for (const TutorialData& step : _dataManager->GetTutorialData()) {
        // Steps the player has already finished are not paid twice. With A saved and A, B, C in
        // the data, just B and C are added and paid; if the flag is still set at a later start,
        // nothing is left to pay.
        if (std::find(done.begin(), done.end(), step.id) != done.end()) continue;
        done.push_back(step.id);
        PayRewards(step);
    }
}

// Call it once: a second call would add a second set of handlers, and each event would then run
// its pass twice. The lambdas capture this, so the subscriptions are held in a member and go away
// together with the manager.
void TutorialManager::Subscribe() {
    auto& s = _subscriptions;
    s.push_back(
        _playerManager->OnItemQuantityChanged.SubscribeScoped([this] { HandleOnItemQuantityChanged(); }));
    s.push_back(
        _playerManager->OnCurrencyQuantityChanged.SubscribeScoped([this] { HandleOnSoftCurrencyChanged(); }));
    s.push_back(
        _playerManager->OnXPModified.SubscribeScoped([this](std::int32_t xp) { HandleOnXPModified(xp); }));
    s.push_back(_advertisingManager->OnAdvertisementPurchased.SubscribeScoped(
        [this](const std::string& id, const Managers::AdvertisingManager::Reservations&) {
            HandleOnAdvertisementPurchased(id);
        }));
    s.push_back(_plantEntityManager->OnPlantCreated.SubscribeScoped(
        [this](PlantEntity& p) { HandleOnPlantCreated(p); }));
    s.push_back(_plantEntityManager->OnPlantHarvest.SubscribeScoped(
        [this](PlantEntity& p, const std::vector<QuantityTuple>& items) { HandleOnPlantHarvest(p, items); }));
    s.push_back(_plantEntityManager->OnPlantRemoving.SubscribeScoped(
        [this](PlantEntity& p) { HandleOnPlantRemoved(p); }));
    s.push_back(_plantEntityManager->OnPlantEndCooldown.SubscribeScoped(
        [this](PlantEntity& p) { HandleOnPlantEndCooldown(p); }));
    s.push_back(
        _birdEntityManager->OnBirdArrived.SubscribeScoped([this](BirdEntity& b) { HandleOnBirdArrived(b); }));
    s.push_back(
        _birdEntityManager->OnBirdLeaving.SubscribeScoped([this](BirdEntity& b) { HandleOnBirdLeaving(b); }));
    s.push_back(_birdEntityManager->OnBirdHarvest.SubscribeScoped(
        [this](BirdEntity& b, const std::vector<QuantityTuple>& items) { HandleOnBirdHarvest(b, items); }));
    s.push_back(_birdEntityManager->OnBirdEndCooldown.SubscribeScoped(
        [this](BirdEntity& b) { HandleOnBirdEndCooldown(b); }));
    s.push_back(_birdEntityManager->OnBirdBeginCooldown.SubscribeScoped(
        [this](BirdEntity& b) { HandleOnBirdBeginCooldown(b); }));
    s.push_back(
        _birdEntityManager->OnBirdHurried.SubscribeScoped([this](BirdEntity& b) { HandleOnBirdHurried(b); }));
    s.push_back(_reservationManager->OnReservationCreated.SubscribeScoped(
        [this](ReservationInstance&) { HandleOnReservationCreated(); }));
    s.push_back(_furnitureEntityManager->OnFurnitureCreated.SubscribeScoped(
        [this](FurnitureEntity& f) { HandleOnFurnitureAddedToWorld(f); }));
    s.push_back(_treeSlotManager->OnPaidToUnlockSlot.SubscribeScoped(
        [this](TreeSlotEntity&) { HandleOnPaidToUnlockSlot(); }));
    s.push_back(_deliveryManager->OnDeliveryArrived.SubscribeScoped(
        [this](DeliveryInstance& d) { HandleOnDeliveryArrived(d); }));
    s.push_back(_photoCameraMenu->OnPhotoTaken().SubscribeScoped(
        [this](const std::vector<BirdEntity*>& birds) { HandleOnBirdPhotoTaken(birds); }));
    s.push_back(_photoCameraMenu->OnPhotoTakenMenuClosed().SubscribeScoped(
        [this] { HandleOnPhotoTakenMenuClosed(); }));
    s.push_back(_guestbook->OnClosing().SubscribeScoped([this](MenuBase&) { HandleOnGuestBookClosing(); }));
    s.push_back(_furnitureEntityManager->OnNestRegainedCharges.SubscribeScoped(
        [this](FurnitureEntity& f) { HandleOnNestRegainedCharges(f); }));
    s.push_back(_vipInfoPanel->OnShown().SubscribeScoped(
        [this](const BirdData& bird) { HandleOnBirdInformationPanelShown(bird); }));
    s.push_back(_faqBookPanel->OnShown().SubscribeScoped([this] { HandleOnFAQBookPanelShown(); }));
    s.push_back(_taskMenu->OnOpened().SubscribeScoped([this](MenuBase&) { HandleOnTaskMenuOpened(); }));
    s.push_back(_faqExpandedPanel->OnHidden().SubscribeScoped([this] { HandleOnFAQExpandedPanelHidden(); }));
    s.push_back(
        _eventSpawnManager->OnCleaningMinigameReady.SubscribeScoped([this] { HandleOnMinigameReady(); }));
    // The HUD can come without this button. The other subscriptions are still made then, but no
    // tap can complete an ARMode step.
    if (ARModeButton* button = _mainMenuButtonsHUD->ARModeButton())
        s.push_back(
            button->OnTapped().SubscribeScoped([this](ARModeButton&) { HandleOnARModeButtonTapped(); }));
    else
        Engine::Log::Warning("The tutorial finds no AR mode button on the HUD");
    s.push_back(_arManager->OnARInitialized().SubscribeScoped([this] { HandleOnARInitialized(); }));
}

// Looks among the active steps only, so a finished or not yet reached step gives null even if its
// id exists in the data. The pointer leads into the data manager's list and is not the caller's to
// delete.
const TutorialData* TutorialManager::GetActiveTutorialByID(std::string_view id) const {
    const auto found = std::find_if(_activeTutorials.begin(), _activeTutorials.end(),
                                    [&](const TutorialData* step) { return step->id == id; });
    return found == _activeTutorials.end() ? nullptr : *found;
}

// Queues the step without looking at its objectives, then lets the pass do the work, so saving,
// events and rewards happen exactly as in a normal completion.
bool TutorialManager::ForceCompleteTutorial(std::string_view id) {
    const TutorialData* step = GetActiveTutorialByID(id);
    if (!step) return false;
    _completedTutorials.push_back(step);
    UpdateActiveTutorials();
    return true;
}

// Compares addresses, not ids: the argument must be the element of the data manager's list itself,
// and a copy of a step counts as not active. For the same reason that list must not move its
// elements while steps are active.
bool TutorialManager::IsCurrentlyActive(const TutorialData& step) const {
    return std::find(_activeTutorials.begin(), _activeTutorials.end(), &step) != _activeTutorials.end();
}

// Compares ids, unlike the active check, because the save holds strings and has to match the data
// again after a restart.
bool TutorialManager::IsPreviouslyCompleted(const TutorialData& step) {
    const auto& done = _worldManager->GetPlayerInstance().CompletedTutorialSteps;
    return std::find(done.begin(), done.end(), step.id) != done.end();
}

bool TutorialManager::MeetsPrerequisite(const TutorialData& step) {
    return MeetsRequirements(step.Prerequisites) && !IsCurrentlyActive(step) && !IsPreviouslyCompleted(step);
}

// One pass has two halves, activation and then completion, so a step whose objectives already hold
// is activated and completed in the same pass. Any event raised or reward paid here can start
// another pass before this one ends, so shared lists are brought up to date before each such call.
void TutorialManager::UpdateActiveTutorials() {
    // Counts the passes now on the stack. The destructor takes the count back on every way out, so
    // the outermost pass reliably sees 1.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(_passDepth);

    // Candidates are gathered first and activated together, so all are judged before any
    // subscriber can change the world.
    std::vector<const TutorialData*> activated;
    for (const TutorialData& step : _dataManager->GetTutorialData()) {
        if (MeetsPrerequisite(step)) activated.push_back(&step);
    }
    // The steps join the active list before their events go out. Otherwise a pass started by a
    // subscriber would find them inactive and activate them a second time.
    _activeTutorials.insert(_activeTutorials.end(), activated.begin(), activated.end());
    for (const TutorialData* step : activated) {
        Engine::Log::Info("Tutorial step " + step->id + " activated");
        OnTutorialActivated.Raise(*step);
    }

    // Local to this pass, so a nested pass can't disturb the loops over it below. A step can be
    // both pending and complete by its objectives, and take keeps it from being saved and paid
    // twice.
    std::vector<const TutorialData*> completed;
    const auto take = [&](const TutorialData* step) {
        if (std::find(completed.begin(), completed.end(), step) == completed.end()) completed.push_back(step);
    };
    // A pending step may have been finished meanwhile by a pass that an activation event started,
    // so it counts only if it is still active. Its objectives are not checked again: the event
    // that queued it is enough.
    for (const TutorialData* step : _completedTutorials) {
        if (IsCurrentlyActive(*step)) take(step);
    }
    // Walks a copy, so the loop doesn't depend on the active list staying unchanged while
    // requirements are evaluated.
    for (const TutorialData* step : std::vector(_activeTutorials)) {
        if (IsComplete(*step)) take(step);
    }
    std::erase_if(_activeTutorials, [&](const TutorialData* step) {
        return std::find(completed.begin(), completed.end(), step) != completed.end();
    });
    // Emptied before the events below, so that nested passes don't meet these entries again and
    // whatever a subscriber queues later is not wiped.
    _completedTutorials.clear();

    // Every id is saved before any event or payment, so that a pass started by one of them cannot
    // take up a step this pass is still completing.
    auto& done = _worldManager->GetPlayerInstance().CompletedTutorialSteps;
    for (const TutorialData* step : completed) {
        done.push_back(step->id);
        Engine::Log::Info("Tutorial step " + step->id + " completed");
    }
    // Event and payment alternate step by step: with A and B completed, the order is A's event,
    // A's rewards, B's event, B's rewards.
    for (const TutorialData* step : completed) {
        OnTutorialComplete.Raise(*step);
        PayRewards(*step);
    }

    // Completions and their rewards may open further steps, so the pass repeats until one
    // completes nothing. This ends because each repeat needs at least one newly completed step,
    // and a saved step never activates again.
    if (!completed.empty()) {
        _completedInPass = true;
        UpdateActiveTutorials();
    }
    // Only the outermost pass decides. If A completes at depth 1 and B at depth 2, depth 3 finds
    // nothing, depths 3 and 2 skip this test, and depth 1 reads the flag they left and raises the
    // event once. The depth is tested first so that inner passes don't reset the flag. A start
    // with everything already completed raises nothing, as no pass completed a step.
    if (_passDepth == 1 && std::exchange(_completedInPass, false) && !_allCompleteRaised &&
        AllTutorialsCompleted()) {
        _allCompleteRaised = true;
        OnAllTutorialsComplete.Raise();
    }
    // Nested passes make this call too, but the outermost makes it last, so the menus end up with
    // the final state of the active list.
    _uiManager->RefreshScaleAllMenus(!_activeTutorials.empty());
}

// Callers save the step's id first, since adding an item can raise a quantity event and start a
// pass from inside this loop.
void TutorialManager::PayRewards(const TutorialData& step) {
    for (const QuantityTuple& reward : step.Reward) {
        if (reward.IsEmpty()) continue;
        const ItemType kind = ItemIdResolver::TryGetItemTypeFromID(reward.id);
        if (kind == ItemType::Invalid) {
            // The set remembers step and reward together, so each such pair is logged once. A bad
            // reward doesn't hold back the others of the step.
            if (_warnedRewards.insert(step.id + " " + reward.id).second)
                Engine::Log::Warning("The tutorial step " + step.id + " rewards " + reward.id +
                                     ", which is not a valid item identifier: not paid");
            continue;
        }
        if (kind == ItemType::Advertising)
            _advertisingManager->AddAdvertisement(reward.id); // one campaign, whatever the quantity
        else
            _playerManager->AddItem(reward);
    }
}

bool TutorialManager::AllTutorialsCompleted() {
    const auto& data = _dataManager->GetTutorialData();
    return std::all_of(data.begin(), data.end(),
                       [&](const TutorialData& step) { return IsPreviouslyCompleted(step); });
}

// The loop only queues; the pass comes afterwards because it changes the list being walked. Just
// the steps active at the moment of the event are tested, so one activated by this very pass has
// to wait for the next such event. A single matching field completes the step, whatever else its
// objectives ask for.
template <class Matches> void TutorialManager::CompleteMatching(Matches matches) {
    for (const TutorialData* step : _activeTutorials) {
        if (matches(step->Objectives)) _completedTutorials.push_back(step);
    }
    UpdateActiveTutorials();
}

// Handlers like this one, with no matching of their own, rely on the pass to evaluate
// prerequisites and objectives afresh, so the event's arguments are not needed.
void TutorialManager::HandleOnItemQuantityChanged() {
    UpdateActiveTutorials();
}

void TutorialManager::HandleOnSoftCurrencyChanged() {
    UpdateActiveTutorials();
}

void TutorialManager::HandleOnXPModified(std::int32_t) {
    UpdateActiveTutorials();
}

// The test for an empty field keeps steps that name no campaign out of the comparison. The other
// handlers that match an id guard theirs in the same way.
void TutorialManager::HandleOnAdvertisementPurchased(const std::string& advertisementID) {
    CompleteMatching([&](const WorldStateRequirement& o) {
        return !o.Advertising.empty() && o.Advertising == advertisementID;
    });
}

void TutorialManager::HandleOnPlantCreated(PlantEntity&) {
    UpdateActiveTutorials();
}

// The harvested plant is matched, not the items it gave, and the quantity in the objective is not
// compared: an objective of 3 is met by the first harvest of that plant.
void TutorialManager::HandleOnPlantHarvest(PlantEntity& plant, const std::vector<QuantityTuple>&) {
    const std::string id = plant.DataID();
    CompleteMatching(
        [&](const WorldStateRequirement& o) { return !o.Harvest.IsEmpty() && o.Harvest.id == id; });
}

void TutorialManager::HandleOnPlantRemoved(PlantEntity&) {
    UpdateActiveTutorials();
}

void TutorialManager::HandleOnPlantEndCooldown(PlantEntity&) {
    UpdateActiveTutorials();
}

void TutorialManager::HandleOnBirdArrived(BirdEntity&) {
    UpdateActiveTutorials();
}

void TutorialManager::HandleOnBirdLeaving(BirdEntity&) {
    UpdateActiveTutorials();
}

// Shares the Harvest field with plants, so the id in the data decides whether a plant or a bird is
// meant.
void TutorialManager::HandleOnBirdHarvest(BirdEntity& bird, const std::vector<QuantityTuple>&) {
    const std::string id = bird.DataID();
    CompleteMatching(
        [&](const WorldStateRequirement& o) { return !o.Harvest.IsEmpty() && o.Harvest.id == id; });
}

void TutorialManager::HandleOnBirdEndCooldown(BirdEntity&) {
    UpdateActiveTutorials();
}

// Goes from the bird's visit to the furniture piece with that instance id, and from there to the
// piece's data id, because objectives name a kind of furniture and not a single piece.
void TutorialManager::HandleOnBirdBeginCooldown(BirdEntity& bird) {
    const std::string& visit = bird.Instance->FurnitureVisitID;
    const auto& furniture = _furnitureEntityManager->GetFurniture();
    const auto amenity = std::find_if(furniture.begin(), furniture.end(), [&](const FurnitureEntity* piece) {
        return piece->InstanceID() == visit;
    });
    // Both failures, a bird with no visit and a piece no longer in the list, give an empty id,
    // which the test below never matches. The end iterator is not dereferenced, since the
    // condition is settled first.
    const std::string amenityID = visit.empty() || amenity == furniture.end() ? "" : (*amenity)->DataID();
    CompleteMatching([&](const WorldStateRequirement& o) {
        return !o.BirdVisitedAmenity.empty() && !amenityID.empty() && o.BirdVisitedAmenity == amenityID;
    });
}

void TutorialManager::HandleOnBirdHurried(BirdEntity&) {
    CompleteMatching([](const WorldStateRequirement& o) { return o.BirdHurried; });
}

void TutorialManager::HandleOnReservationCreated() {
    UpdateActiveTutorials();
}

void TutorialManager::HandleOnFurnitureAddedToWorld(FurnitureEntity&) {
    UpdateActiveTutorials();
}

void TutorialManager::HandleOnPaidToUnlockSlot() {
    UpdateActiveTutorials();
}

// Completes on arrival, not when the order is placed. As with a harvest, the id is compared and
// the quantity is not.
void TutorialManager::HandleOnDeliveryArrived(const DeliveryInstance& delivery) {
    CompleteMatching([&](const WorldStateRequirement& o) {
        return !o.GachaPurchased.IsEmpty() && o.GachaPurchased.id == delivery.DataID;
    });
}

void TutorialManager::HandleOnBirdPhotoTaken(const std::vector<BirdEntity*>& birds) {
    CompleteMatching([&](const WorldStateRequirement& o) {
        // Needed because all_of over an empty list is true: without it, any photo would complete
        // every active step that asks for none.
        if (o.TakePhoto.empty()) return false;
        return std::all_of(o.TakePhoto.begin(), o.TakePhoto.end(), [&](const QuantityTuple& guest) {
            if (guest.IsEmpty()) return true;
            const ItemType kind = _requirements->KindOf(guest.id, "TakePhoto");
            // An id of no known kind fails the whole objective, while a valid id that is neither
            // bird nor VIP is passed over and leaves the decision to the other entries.
            if (kind == ItemType::Invalid) return false;
            if (kind != ItemType::Bird && kind != ItemType::VIP) return true;
            // Each entry is searched for on its own, so with A and B listed a photo of A alone
            // fails, while two entries for the same guest are both met by one bird. Null entries
            // in the photo are skipped.
            return std::any_of(birds.begin(), birds.end(), [&](const BirdEntity* bird) {
                return bird && TutorialRequirements::Matches(*bird, guest.id, kind);
            });
        });
    });
}

void TutorialManager::HandleOnPhotoTakenMenuClosed() {
    CompleteMatching([](const WorldStateRequirement& o) { return o.ClosedPhotoTakenMenu; });
}

void TutorialManager::HandleOnGuestBookClosing() {
    CompleteMatching([](const WorldStateRequirement& o) { return o.ClosedGuestBook; });
}

// Compares the data id, so any piece of the named kind will do, not one particular nest.
void TutorialManager::HandleOnNestRegainedCharges(FurnitureEntity& furniture) {
    const std::string id = furniture.DataID();
    CompleteMatching(
        [&](const WorldStateRequirement& o) { return !o.NestCleaned.empty() && o.NestCleaned == id; });
}

void TutorialManager::HandleOnBirdInformationPanelShown(const BirdData& bird) {
    CompleteMatching([&](const WorldStateRequirement& o) {
        return !o.OpenedSpeciesInfoPanel.empty() && o.OpenedSpeciesInfoPanel == bird.id;
    });
}

void TutorialManager::HandleOnFAQBookPanelShown() {
    CompleteMatching([](const WorldStateRequirement& o) { return o.OpenedFAQMenu; });
}

void TutorialManager::HandleOnTaskMenuOpened() {
    CompleteMatching([](const WorldStateRequirement& o) { return o.OpenedTaskMenu; });
}

void TutorialManager::HandleOnFAQExpandedPanelHidden() {
    CompleteMatching([](const WorldStateRequirement& o) { return o.FAQClosed; });
}

// Meets the flag at the moment the event arrives; a step that becomes active later is not matched
// by an earlier event.
void TutorialManager::HandleOnMinigameReady() {
    CompleteMatching([](const WorldStateRequirement& o) { return o.MinigameAvailable; });
}

void TutorialManager::HandleOnARModeButtonTapped() {
    CompleteMatching([](const WorldStateRequirement& o) { return o.ARMode; });
}

// There is nothing to match here: the requirement checks hold the AR manager themselves, so a
// fresh pass is enough.
void TutorialManager::HandleOnARInitialized() {
    UpdateActiveTutorials();
}

void TutorialManager::HandleOnCameraButtonTapped() {
    UpdateActiveTutorials();
}

} // namespace Quillmere
