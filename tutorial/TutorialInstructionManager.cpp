/*
 * Turns the state of menus, panels and plants into one line of guidance per active tutorial step.
 * Once switched on, nearly every watched event leads to the same full pass: each active step's
 * objective is mapped to a stage number, the stage picks an entry of the step's dialogue, and the
 * localised text is announced if it differs from the one last announced. Stages are read afresh
 * from the interface and never stored, so the guidance moves back as readily as forward. The two
 * things remembered are the last text per step, which suppresses repeats, and the subscriptions,
 * whose presence marks the manager as on. Injection has to come before the start, since switching
 * on does nothing until the tutorial manager is set.
 */
#include "tutorial/TutorialInstructionManager.h"

#include <algorithm>
#include <utility>

#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/ShopItemData.h"
#include "core/data/WorldObjectInstances.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/items/ResourceManager.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "interaction/panels/CleaningConfirmationPanel.h"
#include "interaction/radial/RadialMenuManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/screens/CraftingInformationPanel.h"
#include "ui/screens/DeliveryInformationPanel.h"
#include "ui/screens/MarketingInformationPanel.h"
#include "world/entities/PlantEntity.h"
#include "world/managers/PlantEntityManager.h"

namespace Quillmere {

// Keeps plain pointers to everything passed in and owns none of it, so those objects must outlive
// this one. Nothing is subscribed or announced here; that waits for the ordered start, for which
// the last line registers.
void TutorialInstructionManager::Initialize(
    TutorialManager& tutorialManager, DataManager& dataManager, RadialMenuManager& radialMenuManager,
    MainMenu& mainMenu, Managers::DeliveryManager& deliveryManager, PlantEntityManager& plantEntityManager,
    BirdPlacementPanel& birdPlacementPanel, DeliveryMenuRefactor& deliveryMenuRefactor,
    DeliveryInformationPanel& deliveryInformationPanel, CraftingMenuRefactor& craftingMenuRefactor,
    CraftingInformationPanel& craftingInformationPanel, ReservationMenuRefactor& reservationMenuRefactor,
    AdvertisingMenuRefactor& advertisingMenuRefactor, MarketingInformationPanel& marketingInformationPanel,
    FurnitureEntityManager& furnitureEntityManager, Guestbook& guestbook,
    CleaningConfirmationPanel& cleaningConfirmationPanel, SettingsMenu& settingsMenu,
    PrioritizedStartManager& startManager, AnalyticsManager& analyticsManager,
    LocalisationManager& localisationManager) {
    _tutorialManager = &tutorialManager;
    _dataManager = &dataManager;
    _radialMenuManager = &radialMenuManager;
    _mainMenu = &mainMenu;
    _deliveryManager = &deliveryManager;
    _plantEntityManager = &plantEntityManager;
    _birdPlacementPanel = &birdPlacementPanel;
    _deliveryMenuRefactor = &deliveryMenuRefactor;
    _deliveryInformationPanel = &deliveryInformationPanel;
    _craftingMenuRefactor = &craftingMenuRefactor;
    _craftingInformationPanel = &craftingInformationPanel;
    _reservationMenuRefactor = &reservationMenuRefactor;
    _advertisingMenuRefactor = &advertisingMenuRefactor;
    _marketingInformationPanel = &marketingInformationPanel;
    _furnitureEntityManager = &furnitureEntityManager;
    _guestbook = &guestbook;
    _cleaningConfirmationPanel = &cleaningConfirmationPanel;
    _settingsMenu = &settingsMenu;
    _analyticsManager = &analyticsManager;
    _localisationManager = &localisationManager;
    startManager.RegisterForInitWithPriority(*this, StartOrder::SoLast);
}

// Goes through the same switch that other callers use, so if instructions were already on by then,
// this only refreshes them and adds no second set of handlers.
Engine::Routine TutorialInstructionManager::DoPrioritizedStart() {
    EnableInstructions(true);
    return {};
}

void TutorialInstructionManager::EnableInstructions(bool enabled) {
    // Uninjected (a popup shown without the tutorial) there is nothing to follow.
    if (!_tutorialManager) return;
    // The pass runs before the test of whether to subscribe. If a listener switches instructions
    // on from inside an announcement, the inner call subscribes, and the outer call then finds the
    // list filled and leaves it alone.
    if (enabled) {
        UpdateInstructions();
        if (!InstructionsEnabled()) Subscribe();
    } else if (InstructionsEnabled()) {
        // Withdrawing the texts and dropping the handlers belong together: the emptied
        // subscription list is itself the off state, so a second switch-off finds nothing to do
        // and raises no further withdrawals.
        HideInstructions();
        _subscriptions.clear();
    }
}

// Called only while the list is empty; a second call on a filled list would run every handler
// twice per event. The handlers capture this object, and the scoped subscriptions held here tie
// their life to the list. A new stage test that reads another menu or panel needs its event added
// here, or its text stays stale until some other event triggers a pass.
void TutorialInstructionManager::Subscribe() {
    auto& s = _subscriptions;
    s.push_back(_tutorialManager->OnTutorialActivated.SubscribeScoped(
        [this](const TutorialData& step) { HandleOnTutorialActivated(step); }));
    s.push_back(_tutorialManager->OnTutorialComplete.SubscribeScoped(
        [this](const TutorialData& step) { HandleOnTutorialComplete(step); }));
    // Submenus count as much as top-level radial menus, because the stage tests ask which item or
    // button the open menu holds, and that changes when a submenu opens or closes.
    for (Engine::Event<RadialMenu&>* radial :
         {&_radialMenuManager->OnOpened, &_radialMenuManager->OnClosed, &_radialMenuManager->OnSubMenuOpened,
          &_radialMenuManager->OnSubMenuClosed})
        s.push_back(radial->SubscribeScoped([this](RadialMenu& menu) { HandleOnRadialMenu(menu); }));
    s.push_back(_mainMenu->OnMenuChanged().SubscribeScoped([this](Menu) { HandleOnMainMenu(); }));
    // The three plant events matter to ingredient steps, whose stage depends on whether a
    // producing plant has a charge ready.
    s.push_back(_plantEntityManager->OnPlantEndCooldown.SubscribeScoped(
        [this](PlantEntity& plant) { HandleOnPlantEndCooldown(plant); }));
    s.push_back(_plantEntityManager->OnPlantHarvest.SubscribeScoped(
        [this](PlantEntity& plant, const std::vector<QuantityTuple>&) { HandleOnPlantHarvest(plant); }));
    s.push_back(_plantEntityManager->OnPlantChargeAccumulated.SubscribeScoped(
        [this](PlantEntity& plant) { HandleOnPlantChargeAccumulated(plant); }));
    s.push_back(
        _birdPlacementPanel->OnShowing().SubscribeScoped([this] { HandleOnBirdPlacementPanelShown(); }));
    s.push_back(
        _birdPlacementPanel->OnHiding().SubscribeScoped([this] { HandleOnBirdPlacementPanelHiding(); }));
    s.push_back(_deliveryMenuRefactor->OnOpened().SubscribeScoped(
        [this](MenuBase&) { HandleOnDeliveryMenuOpened(); }));
    s.push_back(_deliveryMenuRefactor->OnClosed().SubscribeScoped(
        [this](MenuBase&) { HandleOnDeliveryMenuClosed(); }));
    s.push_back(_deliveryInformationPanel->OnShown().SubscribeScoped(
        [this] { HandleOnDeliveryInformationPanelShown(); }));
    s.push_back(_deliveryInformationPanel->OnHidden().SubscribeScoped(
        [this] { HandleOnDeliveryInformationPanelHidden(); }));
    s.push_back(_craftingMenuRefactor->OnOpened().SubscribeScoped(
        [this](MenuBase&) { HandleOnCraftingMenuOpened(); }));
    s.push_back(_craftingMenuRefactor->OnClosed().SubscribeScoped(
        [this](MenuBase&) { HandleOnCraftingMenuClosed(); }));
    s.push_back(_craftingMenuRefactor->OnViewChanged().SubscribeScoped(
        [this](CraftingMenuRefactor&, int) { HandleOnCraftingMenuViewChanged(); }));
    s.push_back(_craftingInformationPanel->OnShown().SubscribeScoped(
        [this] { HandleOnCraftingInformationPanelShown(); }));
    s.push_back(_craftingInformationPanel->OnHidden().SubscribeScoped(
        [this] { HandleOnCraftingInformationPanelHidden(); }));
    s.push_back(_reservationMenuRefactor->OnItemPanelsRebuilt.SubscribeScoped(
        [this](ReservationMenuRefactor&) { HandleOnReservationMenuItemPanelsRebuilt(); }));
    s.push_back(_reservationMenuRefactor->OnClosed().SubscribeScoped(
        [this](MenuBase&) { HandleOnReservationMenuClosed(); }));
    s.push_back(_advertisingMenuRefactor->OnOpened().SubscribeScoped(
        [this](MenuBase&) { HandleOnAdvertisingMenuOpened(); }));
    s.push_back(_advertisingMenuRefactor->OnClosed().SubscribeScoped(
        [this](MenuBase&) { HandleOnAdvertisingMenuClosed(); }));
    s.push_back(_marketingInformationPanel->OnShown().SubscribeScoped(
        [this] { HandleOnMarketingInformationPanelShown(); }));
    s.push_back(_marketingInformationPanel->OnHidden().SubscribeScoped(
        [this] { HandleOnMarketingInformationPanelHidden(); }));
    s.push_back(_guestbook->OnOpened().SubscribeScoped([this](MenuBase&) { HandleOnGuestBookOpened(); }));
    s.push_back(_cleaningConfirmationPanel->OnShowing().SubscribeScoped(
        [this] { HandleOnCleaningConfirmationPanelShowing(); }));
    s.push_back(_cleaningConfirmationPanel->OnHiding().SubscribeScoped(
        [this] { HandleOnCleaningConfirmationPanelHiding(); }));
    s.push_back(
        _settingsMenu->OnOpening().SubscribeScoped([this](MenuBase&) { HandleOnSettingsMenuOpening(); }));
    s.push_back(
        _settingsMenu->OnClosing().SubscribeScoped([this](MenuBase&) { HandleOnSettingsMenuClosing(); }));
}

// Announcing.

std::string TutorialInstructionManager::GetCurrentInstructionForTutorial(const TutorialData& step) const {
    return _localisationManager->GetStringByID(
        GetInstructionFromTutorialData(step, GetTutorialInstructionIndex(step)));
}

std::string TutorialInstructionManager::GetInstructionFromTutorialData(const TutorialData& step,
                                                                       int index) const {
    // An unknown dialogue and one without entries both give an empty id, and the index into the
    // list below is only reached when there is at least one entry.
    const DialogData* dialog = _dataManager->GetDialogDataByID(step.StartDialogID);
    if (!dialog || dialog->Instructions.empty()) return {};
    const auto& entries = dialog->Instructions;
    // The count of filled entries serves as the limit, which matches the last filled position when
    // blanks sit at the end of the list. With the entries "a", "b" and a blank, the count is 2 and
    // the last index 1, so stage 3 is held at "b" and a dialogue may have fewer lines than its
    // objective has stages.
    const auto counted = std::count_if(entries.begin(), entries.end(),
                                       [](const std::string& entry) { return !entry.empty(); });
    // The floor of 0 keeps the bounds valid for the clamp when every entry is blank; the first,
    // blank entry is then returned.
    const int last = std::max(static_cast<int>(counted) - 1, 0);
    return entries[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

void TutorialInstructionManager::UpdateInstructions() {
    // A copy: an announcement's subscriber may start a pass that changes the active list.
    const std::vector<const TutorialData*> active = _tutorialManager->ActiveTutorials();
    for (const TutorialData* step : active)
        ShowInstruction(*step);
}

void TutorialInstructionManager::ShowInstruction(const TutorialData& step) {
    const std::string text = GetCurrentInstructionForTutorial(step);
    // An empty text leaves the step's earlier text standing; it does not withdraw it. Withdrawal
    // happens only through the hide methods.
    if (text.empty()) return;
    const auto found = _currentInstructions.find(step.id);
    // This comparison is what lets handlers run a full pass on every event without flooding
    // listeners or analytics. Only the last text is remembered, so going from stage 0 to 1 and
    // back to 0 with different texts announces, and reports, three times.
    if (found != _currentInstructions.end() && found->second == text) return;
    // Recorded before the event is raised, so a pass started by a listener finds the text already
    // current and does not announce it again without end.
    _currentInstructions[step.id] = text;
    _analyticsManager->SendTutorialStepEvent(step.id);
    OnTutorialInstructionChanged.Raise(step.id, text);
}

void TutorialInstructionManager::HideInstruction(const TutorialData& step) {
    // A step that never had a text announced, or already had it withdrawn, raises nothing, so
    // listeners get a withdrawal only for something they were shown.
    if (_currentInstructions.erase(step.id) == 0) return;
    OnTutorialInstructionChanged.Raise(step.id, std::nullopt);
}

void TutorialInstructionManager::HideInstructions() {
    // The map is emptied before the first withdrawal is raised, and the loop walks the moved-out
    // copy, so a listener that causes a change to the map cannot disturb the iteration. The empty
    // map also means that switching on again announces every step's text anew.
    const auto withdrawn = std::exchange(_currentInstructions, {});
    for (const auto& [id, text] : withdrawn)
        OnTutorialInstructionChanged.Raise(id, std::nullopt);
}

// The stage reached.

int TutorialInstructionManager::GetTutorialInstructionIndex(const TutorialData& step) const {
    // The order of these tests is the priority when a step sets several objectives: one with both
    // furniture and an item follows the furniture stages alone. The stage measures progress
    // through the interface, not whether the objective has been met. A step with none of these
    // fields stays on its first entry.
    const WorldStateRequirement& o = step.Objectives;
    if (!o.Decoration.IsEmpty()) return GetDecorationRequirementInstructionIndex(step);
    if (!o.Furniture.IsEmpty()) return GetFurnitureRequirementInstructionIndex(step);
    if (!o.Roosting.IsEmpty()) return GetRoostingRequirementInstructionIndex(step);
    if (!o.Harvest.IsEmpty()) return GetHarvestRequirementInstructionIndex(step);
    if (!o.Item.IsEmpty()) return GetItemRequirementInstructionIndex(step);
    if (!o.UnlockedSlot.empty()) return GetUnlockRequirementInstuctionIndex(step);
    if (!o.GachaPurchased.IsEmpty()) return GetGachaPurchasedRequirementInstructionIndex(step);
    if (!o.Advertising.empty()) return GetAdvertisingRequirementInstructionIndex(step);
    if (!o.TakePhoto.empty()) return GetTakePhotoRequirementInstructionIndex(step);
    if (o.BirdHurried) return GetBirdHurriedInstructionIndex(step);
    if (o.ClosedGuestBook) return GetClosedGuestBookInstructionIndex(step);
    if (!o.NestCleaned.empty()) return GetNestCleanedInstructionIndex(step);
    if (o.ARMode) return GetARModeInstructionIndex(step);
    if (o.OpenedFAQMenu) return GetOpenedFAQMenuInstruction(step);
    return 0;
}

// Radial menus are recognised by a button they contain, so the names passed in must match those
// the menus are built with.
bool TutorialInstructionManager::MenuHolds(const char* buttonName) const {
    return _radialMenuManager->IsMenuWithButtonOpen(buttonName);
}

// Two stages: 1 while the radial menu belonging to this decoration is open, otherwise 0.
int TutorialInstructionManager::GetDecorationRequirementInstructionIndex(const TutorialData& step) const {
    return _radialMenuManager->IsMenuForItemOpen(step.Objectives.Decoration.id) ? 1 : 0;
}

int TutorialInstructionManager::GetFurnitureRequirementInstructionIndex(const TutorialData& step) const {
    return _radialMenuManager->IsMenuForItemOpen(step.Objectives.Furniture.id) ? 1 : 0;
}

// Tested from the furthest stage back, so the most advanced match wins when several hold at once.
// For a step about one guest: the placement panel for that guest gives 3, the guest's own radial
// menu 2, a menu with the birds button 1, and nothing open 0.
int TutorialInstructionManager::GetRoostingRequirementInstructionIndex(const TutorialData& step) const {
    const std::string& guest = step.Objectives.Roosting.id;
    const auto& reservation = _birdPlacementPanel->Reservation();
    // The reservation may be absent, so it is checked before it is read. The step may name the
    // guest by either of two ids, and both are compared. A panel showing another guest does not
    // count, and the radial tests below decide instead.
    if (_birdPlacementPanel->Showing() && reservation &&
        (reservation->birdInstance.DataID == guest || reservation->birdInstance.VIPID == guest))
        return 3;
    if (_radialMenuManager->IsMenuForItemOpen(guest)) return 2;
    if (MenuHolds(RadialMenuManager::BIRDS_BUTTON_NAME)) return 1;
    return 0;
}

// Needs both an open radial menu and the right bird as its target; the target alone is not enough,
// and a menu opened on another bird leaves the stage at 0.
int TutorialInstructionManager::GetHarvestRequirementInstructionIndex(const TutorialData& step) const {
    return _radialMenuManager->MenusShowing() &&
                   _radialMenuManager->IsTargetingBird(step.Objectives.Harvest.id)
               ? 1
               : 0;
}

int TutorialInstructionManager::GetItemRequirementInstructionIndex(const TutorialData& step) const {
    const std::string& item = step.Objectives.Item.id;
    switch (ResourceManager::GetItemTypeFromID(item)) {
    case ItemType::Furniture: {
        // Furniture that is not found in the data is treated as not being a nest, so its step is
        // guided to the amenity tab.
        const FurnitureData* furniture = _dataManager->GetFurnitureDataByID(item);
        const bool nest = furniture && furniture->isNest;
        // The information panel outranks the menu and its tabs. Without it, a closed crafting menu
        // gives 0, the wrong tab 1 and the right tab 2; for a nest, the furniture tab is the right
        // one.
        if (_craftingInformationPanel->Showing() && _craftingInformationPanel->ItemID == item) return 3;
        if (!_craftingMenuRefactor->IsOpen()) return 0;
        const bool onItsTab =
            nest ? _craftingMenuRefactor->IsFurnitureTabOpen() : _craftingMenuRefactor->IsAmenityTabOpen();
        return onItsTab ? 2 : 1;
    }
    case ItemType::Ingredient:
        // A delivery that includes the ingredient takes precedence and plants are then not
        // consulted: with such a delivery and a ripe plant, the stage is still 0 until the
        // delivery menu is the active one. Stage 1 therefore fits either route, and the step's
        // dialogue has to suit the one its item uses.
        if (!_deliveryManager->GetAllDeliveriesThatIncludeItem(item).empty())
            return _mainMenu->ActiveMenu() == _deliveryMenuRefactor ? 1 : 0;
        // One producing plant with a charge ready is enough. Harvesting the last ready charge
        // brings the stage back to 0.
        for (const PlantEntity* plant : _plantEntityManager->GetAllPlantsThatProduceItem(item))
            if (plant->ChargesReady() > 0) return 1;
        return 0;
    default:
        return 0;
    }
}

int TutorialInstructionManager::GetUnlockRequirementInstuctionIndex(const TutorialData&) const {
    return MenuHolds(RadialMenuManager::UNLOCK_BUTTON_NAME) ? 1 : 0;
}

// Only the panel of the very delivery the step asks for counts as stage 2; with another delivery's
// panel showing, the result depends on whether the menu is open, giving 1 or 0.
int TutorialInstructionManager::GetGachaPurchasedRequirementInstructionIndex(const TutorialData& step) const {
    if (_deliveryInformationPanel->Showing() &&
        _deliveryInformationPanel->DeliveryID == step.Objectives.GachaPurchased.id)
        return 2;
    return _deliveryMenuRefactor->IsOpen() ? 1 : 0;
}

// Has the longest path, read backwards: the panel of the wanted advertisement 4, the advertising
// menu 3, the reservation menu 2, a radial menu with the birds button 1. The order matters where
// menus overlap: with both the reservation and advertising menus open, the answer is 3.
int TutorialInstructionManager::GetAdvertisingRequirementInstructionIndex(const TutorialData& step) const {
    if (_marketingInformationPanel->Showing() &&
        _marketingInformationPanel->AdvertisementID() == step.Objectives.Advertising)
        return 4;
    if (_advertisingMenuRefactor->IsOpen()) return 3;
    if (_reservationMenuRefactor->IsOpen()) return 2;
    if (MenuHolds(RadialMenuManager::BIRDS_BUTTON_NAME)) return 1;
    return 0;
}

int TutorialInstructionManager::GetTakePhotoRequirementInstructionIndex(const TutorialData& step) const {
    // The cast gives null both for no active menu and for a menu of another kind, so no separate
    // null check is needed.
    if (dynamic_cast<PhotoCameraMenu*>(_mainMenu->ActiveMenu())) return 2;
    if (!MenuHolds(RadialMenuManager::CAMERA_BUTTON_NAME)) return 0;
    const auto& subjects = step.Objectives.TakePhoto;
    // Any one of the wanted subjects will do, and blank entries are skipped so that they cannot
    // match a target. A menu with the camera button opened on some other bird stays at stage 0.
    const bool targeted = std::any_of(subjects.begin(), subjects.end(), [&](const QuantityTuple& subject) {
        return !subject.IsEmpty() && _radialMenuManager->IsTargetingBird(subject.id);
    });
    return targeted ? 1 : 0;
}

// The hurry button must be in an open radial menu that also has a bird as its target; which bird
// it is does not matter.
int TutorialInstructionManager::GetBirdHurriedInstructionIndex(const TutorialData&) const {
    return _radialMenuManager->TargetBird() && MenuHolds(RadialMenuManager::HURRY_BUTTON_NAME) ? 1 : 0;
}

// The open book is tested first, so it gives 2 even if a radial menu is still current. Stage 1
// accepts any radial menu, whatever it holds.
int TutorialInstructionManager::GetClosedGuestBookInstructionIndex(const TutorialData&) const {
    if (_guestbook->IsOpen()) return 2;
    return _radialMenuManager->CurrentMenu() ? 1 : 0;
}

// The confirmation panel is tested before the radial menu, so stage 2 holds whether or not the
// menu with the cleaning button is still open.
int TutorialInstructionManager::GetNestCleanedInstructionIndex(const TutorialData&) const {
    if (_cleaningConfirmationPanel->Showing()) return 2;
    return MenuHolds(RadialMenuManager::CLEAN_NEST_NAME) ? 1 : 0;
}

// Two stages only: the settings menu is open or it is not.
int TutorialInstructionManager::GetARModeInstructionIndex(const TutorialData&) const {
    return _settingsMenu->IsOpen() ? 1 : 0;
}

int TutorialInstructionManager::GetOpenedFAQMenuInstruction(const TutorialData&) const {
    return MenuHolds(RadialMenuManager::HELP_NAME) ? 1 : 0;
}

// Handlers.

void TutorialInstructionManager::HandleOnTutorialActivated(const TutorialData& step) {
    ShowInstruction(step);
}

// Forgets the step's text as well as withdrawing it, so the same step activated again later would
// be announced afresh.
void TutorialInstructionManager::HandleOnTutorialComplete(const TutorialData& step) {
    HideInstruction(step);
}

// The menu passed in is ignored, as are the arguments of the handlers below: each pass asks the
// managers for the current state, and repeats are dropped before they reach listeners.
void TutorialInstructionManager::HandleOnRadialMenu(RadialMenu&) {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnMainMenu() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnPlantEndCooldown(PlantEntity&) {
    UpdateInstructions();
}
// Needed for the way back: a harvest can use up the ready charge that held an ingredient step at
// stage 1.
void TutorialInstructionManager::HandleOnPlantHarvest(PlantEntity&) {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnPlantChargeAccumulated(PlantEntity&) {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnBirdPlacementPanelShown() {
    UpdateInstructions();
}
// The pass reads whether the panel is showing at the moment of this event, not from the event
// itself, so the stage follows what the panel reports just then.
void TutorialInstructionManager::HandleOnBirdPlacementPanelHiding() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnDeliveryMenuOpened() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnDeliveryMenuClosed() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnDeliveryInformationPanelShown() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnDeliveryInformationPanelHidden() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnCraftingMenuOpened() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnCraftingMenuClosed() {
    UpdateInstructions();
}
// Switching tabs opens and closes nothing, so without this event a furniture step would stay on
// stage 1 after the player reached the right tab.
void TutorialInstructionManager::HandleOnCraftingMenuViewChanged() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnCraftingInformationPanelShown() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnCraftingInformationPanelHidden() {
    UpdateInstructions();
}
// The rebuild of its rows is the event through which the reservation menu's appearance is noticed,
// which moves an advertising step to stage 2.
void TutorialInstructionManager::HandleOnReservationMenuItemPanelsRebuilt() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnReservationMenuClosed() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnAdvertisingMenuOpened() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnAdvertisingMenuClosed() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnMarketingInformationPanelShown() {
    UpdateInstructions();
}
// Hiding the panel takes an advertising step from stage 4 back to whichever menu is still open, 3
// for the advertising menu.
void TutorialInstructionManager::HandleOnMarketingInformationPanelHidden() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnGuestBookOpened() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnCleaningConfirmationPanelShowing() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnCleaningConfirmationPanelHiding() {
    UpdateInstructions();
}
// As with the other panels, the stage comes from asking the menu whether it is open during this
// event, which is what an augmented-reality step depends on.
void TutorialInstructionManager::HandleOnSettingsMenuOpening() {
    UpdateInstructions();
}
void TutorialInstructionManager::HandleOnSettingsMenuClosing() {
    UpdateInstructions();
}

} // namespace Quillmere
