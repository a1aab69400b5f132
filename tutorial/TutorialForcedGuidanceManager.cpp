/*
 * Opens and locks parts of the game according to tutorial progress. Completed steps come from the
 * player's record and active ones from the tutorial manager, and ApplyForcedGuidance turns them
 * into the state of menus, tabs, slots and buttons. It runs at the start and again on each
 * activation and completion. Rules that concern an open menu are applied when that menu opens,
 * because its buttons exist only then. Initialise has to come before DoPrioritizedStart, which
 * uses the stored pointers.
 */
#include "tutorial/TutorialForcedGuidanceManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/DataManager.h"
#include "core/data/TutorialData.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/items/ResourceManager.h"
#include "economy/tasks/TaskManager.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialButton.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/FAQExpandedPanel.h"
#include "ui/framework/MainMenu.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

namespace {
// These ids are compared as text with the player's completed steps and with the active steps, so
// they must match the tutorial data exactly.
constexpr const char* DeliveryShopStep = "_U012";
constexpr const char* CraftingStep = "_U016";
constexpr const char* AmenitiesStep = "_U025";
constexpr const char* SecondTreeSlotStep = "_U017";
constexpr const char* HurryingStep = "_U029";
constexpr const char* AmenityVisitsStep = "_U026";
constexpr const char* NestCareStep = "_U024"; // watching a video for a nest, removing one
constexpr const char* TasksStep = "_U034";    // the task and cash-shop buttons
constexpr const char* AdvertisingStep = "_U018";
constexpr const char* ARStep = "_U037";
constexpr const char* MinigamesStep = "_U038";
constexpr const char* LockEverythingStep = "_U032";
constexpr const char* NoSleepStep = "_U030";
constexpr const char* FirstBirdCheckedInStep = "_U013";
// The same id as CraftingStep: completing that step both opens the crafting menu and ends the
// first-bird rule in IsFirstBirdReleased.
constexpr const char* FirstBirdReleasedUntilStep = "_U016";
constexpr const char* ClosingLog = "Forced tutorial guidance closing radial menu and reseting camera.";
} // namespace

// Only stores the collaborators, which are not owned, and joins the ordered start. Events are
// subscribed later, in DoPrioritizedStart.
void TutorialForcedGuidanceManager::Initialise(
    RadialMenuManager& radialMenuManager, TutorialManager& tutorialManager, DataManager& dataManager,
    NonARCameraManager& nonARCameraManager, MainMenu& mainMenu, WorldManager& worldManager,
    CraftingMenuRefactor& craftingMenuRefactor, TreeSlotManager& treeSlotManager,
    ReservationMenuRefactor& reservationMenuRefactor, PrioritizedStartManager& startManager,
    MainMenuButtonsHUD& mainMenuButtonsHUD, TaskManager& taskManager,
    AdvertisingMenuRefactor& advertisingMenuRefactor, FAQExpandedPanel& faqExpandedPanel) {
    _radialMenuManager = &radialMenuManager;
    _tutorialManager = &tutorialManager;
    _dataManager = &dataManager;
    _nonARCameraManager = &nonARCameraManager;
    _mainMenu = &mainMenu;
    _worldManager = &worldManager;
    _craftingMenuRefactor = &craftingMenuRefactor;
    _treeSlotManager = &treeSlotManager;
    _reservationMenuRefactor = &reservationMenuRefactor;
    _mainMenuButtonsHUD = &mainMenuButtonsHUD;
    _taskManager = &taskManager;
    _advertisingMenuRefactor = &advertisingMenuRefactor;
    _faqExpandedPanel = &faqExpandedPanel;
    startManager.RegisterForInitWithPriority(*this, StartOrder::SoLast);
}

// Runs fully during the call and returns an empty routine. The subscriptions come first, so the
// handlers are in place before steps are force-completed.
Engine::Routine TutorialForcedGuidanceManager::DoPrioritizedStart() {
    auto& s = _subscriptions;
    s.push_back(_radialMenuManager->OnOpened.SubscribeScoped(
        [this](RadialMenu& menu) { HandleOnRadialMenuOpened(menu); }));
    // Sub menus bring their own buttons, so they go through the same handler as the first menu.
    s.push_back(_radialMenuManager->OnSubMenuOpened.SubscribeScoped(
        [this](RadialMenu& menu) { HandleOnRadialMenuOpened(menu); }));
    s.push_back(_tutorialManager->OnTutorialActivated.SubscribeScoped(
        [this](const TutorialData& step) { HandleOnTutorialActivated(step); }));
    s.push_back(_tutorialManager->OnTutorialComplete.SubscribeScoped(
        [this](const TutorialData& step) { HandleOnTutorialComplete(step); }));
    s.push_back(_reservationMenuRefactor->OnItemPanelsRebuilt.SubscribeScoped(
        [this](ReservationMenuRefactor&) { HandleOnReservationMenuRebuilt(); }));
    s.push_back(_reservationMenuRefactor->OnClosed().SubscribeScoped(
        [this](MenuBase&) { HandleOnReservationMenuClosed(); }));
    s.push_back(_advertisingMenuRefactor->OnOpened().SubscribeScoped(
        [this](MenuBase&) { HandleOnAdvertisingMenuOpened(); }));
    s.push_back(_advertisingMenuRefactor->OnClosed().SubscribeScoped(
        [this](MenuBase&) { HandleOnAdvertisingMenuClosed(); }));
    s.push_back(_craftingMenuRefactor->OnOpened().SubscribeScoped(
        [this](MenuBase& menu) { HandleOnCraftingMenuOpened(menu); }));

    // These steps are completed in each session, whatever the player has done before.
    for (const std::string& id : FORCE_COMPLETE_TUTORIALS_ON_SESSION_START)
        _tutorialManager->ForceCompleteTutorial(id);
    // A flag on the player completes the whole tutorial, one step of the data after another.
    if (_worldManager->GetPlayerInstance().ForceCompleteAllTutorials) {
        for (const TutorialData& step : _dataManager->GetTutorialData())
            _tutorialManager->ForceCompleteTutorial(step.id);
    }
    // Sets the gates once for the saved progress, so a session in which no step changes still
    // starts with the right locks.
    ApplyForcedGuidance();
    return {};
}

// Gates.

void TutorialForcedGuidanceManager::ApplyForcedGuidance() {
    // Each gate is computed anew from the current progress and nothing is carried over from the
    // last call, so the method can run at any time and in any number. A gate tied to completion
    // stays shut while its step is active; one that uses IsActiveOrCompleted opens with the step,
    // so that the player can do what the step asks.
    _mainMenu->EnableMenu(Menu::Shop, IsCompleted(DeliveryShopStep));
    _mainMenu->EnableMenu(Menu::InventoryCrafting, IsCompleted(CraftingStep));
    // One answer serves both the crafting tab and the tree slots, so the two cannot disagree.
    const bool amenities = CanEnableAmenityTab();
    _craftingMenuRefactor->SetTabUnlocked(CraftingMenuRefactor::AMENITY_TAB_INDEX, amenities);
    _treeSlotManager->SecondTreeSlotUnlocked = IsCompleted(SecondTreeSlotStep);
    _treeSlotManager->AmenitiesUnlocked = amenities;
    // Comes after both flags are written, so that the slots are set by the new values.
    _treeSlotManager->SetSlotsLockState();
    _radialMenuManager->EntitiesHurryable = IsActiveOrCompleted(HurryingStep);
    _radialMenuManager->AmenitiesAvailable = IsActiveOrCompleted(AmenityVisitsStep);
    _radialMenuManager->VideoWatchingAvailable = IsCompleted(NestCareStep);
    _radialMenuManager->RemoveNestAvailable = IsCompleted(NestCareStep);
    const bool tasks = IsCompleted(TasksStep);
    // Runs on each pass once the step is completed, not just on the first, and before the task
    // button is enabled.
    if (tasks) _taskManager->InitialiseCurrentTasks(true);
    _mainMenuButtonsHUD->TaskButtonEnabled(tasks);
    _mainMenuButtonsHUD->CashShopButtonEnabled(tasks);
    if (CanDoCheckIns()) {
        _reservationMenuRefactor->EnableReservations();
    } else {
        // The list of blocked guests is built again on each pass while check-ins are closed, so it
        // follows the current data.
        DisableCheckIns();
    }
    EnableAdvertisingButton(CanEnableAdvertisingButton());
    // The HUD may have no AR button. ForceDisable takes the opposite of the rule, hence the
    // negation.
    if (ARModeButton* button = _mainMenuButtonsHUD->ARModeButton())
        button->ForceDisable(!CanEnableARButton());
}

bool TutorialForcedGuidanceManager::CanEnableAmenityTab() {
    return IsActiveOrCompleted(AmenitiesStep);
}

// Check-ins are closed from the moment the first step becomes active until the second is
// completed. Before the first step they are open; with the first completed and the second still
// waiting or active they are closed; with both completed they are open again.
bool TutorialForcedGuidanceManager::CanDoCheckIns() const {
    const std::string& from = DISABLE_CHECKINS_BETWEEN[0];
    const std::string& until = DISABLE_CHECKINS_BETWEEN[1];
    return !IsActive(from) && !(IsCompleted(from) && !IsCompleted(until));
}

// The constant lists the guests who stay bookable, but the menu takes the ones to block, so the
// list is turned round here. Birds and VIPs are checked against the same exceptions.
void TutorialForcedGuidanceManager::DisableCheckIns() {
    auto bookable = [](const std::string& id) {
        return std::find(DISABLE_CHECKINS_EXCEPT_FOR.begin(), DISABLE_CHECKINS_EXCEPT_FOR.end(), id) !=
               DISABLE_CHECKINS_EXCEPT_FOR.end();
    };
    std::vector<std::string> disabled;
    for (const BirdData& bird : _dataManager->GetAllBirds())
        if (!bookable(bird.id)) disabled.push_back(bird.id);
    for (const VIPData& vip : _dataManager->GetVIPData())
        if (!bookable(vip.id)) disabled.push_back(vip.id);
    _reservationMenuRefactor->DisableReservations(std::move(disabled));
}

// Two conditions must hold: the advertising step has been reached, and progress is outside a
// closed stretch that works like the one for check-ins. Reaching the step is therefore not enough
// while that stretch lasts.
bool TutorialForcedGuidanceManager::CanEnableAdvertisingButton() const {
    const std::string& from = DISABLE_ADVERTISING_BETWEEN[0];
    const std::string& until = DISABLE_ADVERTISING_BETWEEN[1];
    return IsActiveOrCompleted(AdvertisingStep) && !IsActive(from) &&
           !(IsCompleted(from) && !IsCompleted(until));
}

void TutorialForcedGuidanceManager::EnableAdvertisingButton(bool enabled) {
    // The button belongs to the reservation menu and may not exist yet; then nothing is set.
    if (Engine::Button* button = _reservationMenuRefactor->BuyAdvertisementButton())
        button->SetInteractable(enabled);
}

// A device without AR never shows the button, whatever this rule says.
bool TutorialForcedGuidanceManager::CanEnableARButton() const {
    return IsActiveOrCompleted(ARStep);
}

// Events.

void TutorialForcedGuidanceManager::HandleOnTutorialActivated(const TutorialData& step) {
    // A step that sends the player to gather berries needs a free view, so open menus are closed
    // and the camera is let go before the gates are updated.
    if (IsCollectBerriesTutorial(step)) {
        Engine::Log::Info(ClosingLog);
        CloseMenusAndResetCamera();
    }
    // Two steps introduce a feature with its help page, which opens as soon as the step becomes
    // active.
    if (step.id == ARStep) {
        _faqExpandedPanel->Show(FAQType::AR);
    } else if (step.id == MinigamesStep) {
        _faqExpandedPanel->Show(FAQType::Minigames);
    }
    ApplyForcedGuidance();
}

// The step itself does not matter, since the gates are computed from the whole progress.
void TutorialForcedGuidanceManager::HandleOnTutorialComplete(const TutorialData&) {
    ApplyForcedGuidance();
}

void TutorialForcedGuidanceManager::HandleOnCraftingMenuOpened(MenuBase&) {
    // While the amenities step is active the crafting menu opens on its amenity tab, so the player
    // does not have to look for it. ApplyForcedGuidance unlocks that tab while the step is active.
    if (IsActive(AmenitiesStep)) _craftingMenuRefactor->ChangeView(CraftingMenuRefactor::AMENITY_TAB_INDEX);
}

void TutorialForcedGuidanceManager::HandleOnRadialMenuOpened(RadialMenu& menu) {
    // The first three rules exclude each other in this order: photo, lock everything, berries. An
    // active photo step rules out the other two even when a different bird is targeted, and then
    // no button is disabled here.
    if (const std::string* subject = ActiveTakePhotoSubject()) {
        if (_radialMenuManager->IsTargetingBird(*subject)) {
            Engine::Log::Info("Forced tutorial guidance disabling some radial menu buttons.");
            // For the bird to be photographed only the camera button keeps working, which leaves
            // one way on.
            for (RadialButton* button : menu.GetActiveRadialButtons())
                if (button->GetSceneObject().GetName() != RadialMenuManager::CAMERA_BUTTON_NAME)
                    button->SetButtonActive(false);
        }
    } else if (IsActive(LockEverythingStep)) {
        // The menu still opens, but none of its active buttons responds.
        for (RadialButton* button : menu.GetActiveRadialButtons())
            button->SetButtonActive(false);
    } else if (IsCollectBerriesTutorialActive() && _radialMenuManager->TargetBird()) {
        // The menu is closed only when it was opened on a bird; menus on other targets stay usable
        // during a berry step.
        _radialMenuManager->CloseAllMenus();
        Engine::Log::Info("Forced tutorial guidance closing radial menu.");
    }
    // Checked apart from the chain above, so it can apply on top of it. Between the two first-bird
    // steps the menu with this id is closed as soon as it opens.
    if (IsFirstBirdReleased() && menu.ID == RadialMenuManager::BIRD_AND_FURNITURE_MENU_NAME) {
        Engine::Log::Info(ClosingLog);
        CloseMenusAndResetCamera();
    }
    // Also independent of the other rules: it takes away just the sleep button, if this menu has
    // one.
    if (IsActive(NoSleepStep)) {
        if (RadialButton* sleep = menu.GetButtonByName(RadialMenuManager::SLEEP_BUTTON_NAME))
            sleep->SetButtonActive(false);
    }
}

// Steps.

bool TutorialForcedGuidanceManager::IsCompleted(const std::string& id) const {
    // The record lives on the player instance and is read afresh on each call, so a completion
    // counts as soon as it is recorded there.
    const auto& done = _worldManager->GetPlayerInstance().CompletedTutorialSteps;
    return std::find(done.begin(), done.end(), id) != done.end();
}

bool TutorialForcedGuidanceManager::IsActive(const std::string& id) const {
    return _tutorialManager->GetActiveTutorialByID(id) != nullptr;
}

bool TutorialForcedGuidanceManager::IsTakePhotoTutorial(const TutorialData& step) {
    return !step.Objectives.TakePhoto.empty();
}

// A step counts as a berry step when its item is an ingredient that at least one bird has as a
// happiness item and at least one seed produces. An ingredient no seed produces does not count,
// nor does a step without an item.
bool TutorialForcedGuidanceManager::IsCollectBerriesTutorial(const TutorialData& step) const {
    const std::string& item = step.Objectives.Item.id;
    if (item.empty()) return false;
    // The type lookup throws for an id it cannot classify. Such an item is simply not a berry, and
    // the exception must not reach the event handlers.
    try {
        if (ResourceManager::GetItemTypeFromID(item) != ItemType::Ingredient) return false;
    } catch (const std::invalid_argument&) {
        return false;
    }
    return !_dataManager->GetBirdsThatHaveHappinessItem(item).empty() &&
           !_dataManager->GetSeedsThatProduceItem(item).empty();
}

// True from the completion of the first step until the completion of the second, whether or not
// the second is active yet.
bool TutorialForcedGuidanceManager::IsFirstBirdReleased() const {
    return IsCompleted(FirstBirdCheckedInStep) && !IsCompleted(FirstBirdReleasedUntilStep);
}

// Returns the first subject of the first active photo step, or null without one. The pointer
// refers into the step's own data, so it is for immediate use and must not be kept.
const std::string* TutorialForcedGuidanceManager::ActiveTakePhotoSubject() const {
    for (const TutorialData* step : _tutorialManager->ActiveTutorials())
        if (IsTakePhotoTutorial(*step)) return &step->Objectives.TakePhoto.front().id;
    return nullptr;
}

// One matching step among the active ones is enough.
bool TutorialForcedGuidanceManager::IsCollectBerriesTutorialActive() const {
    const auto& active = _tutorialManager->ActiveTutorials();
    return std::any_of(active.begin(), active.end(),
                       [this](const TutorialData* step) { return IsCollectBerriesTutorial(*step); });
}

void TutorialForcedGuidanceManager::CloseMenusAndResetCamera() {
    _radialMenuManager->CloseAllMenus();
    _nonARCameraManager->ResetCameraTarget();
}

} // namespace Quillmere
