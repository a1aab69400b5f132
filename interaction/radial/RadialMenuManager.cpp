/*
 * Keeps the open radial menus as a stack whose back entry is the menu in use, and keeps camera,
 * target bird and current slot in step with it. A builder assembles button records and passes them
 * on to be made into a menu, which is pushed and laid out above the others. Closing pops the menu
 * before telling it to close, so the handlers that follow judge by what remains whether the whole
 * stack or just a submenu has ended. Bird flights, expired reservations, camera zooms and closing
 * panels feed in through subscriptions made at injection or when a bird is targeted.
 */
#include "interaction/radial/RadialMenuManager.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "core/services/AudioManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenu.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/MainMenu.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/ReviewBookPanel.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/ReservationManager.h"

namespace Quillmere {

// Must run once, before any menu opens: the dependencies are kept as plain pointers that this
// class does not own, and a second call would add a second set of subscriptions, so each handler
// would run twice per event.
void RadialMenuManager::Initialise(
    ObjectCreationManager& objectCreationManager, PlayerManager& playerManager, DataManager& dataManager,
    TreeSlotManager& treeSlotManager, NonARCameraManager& nonARCameraManager, WorldManager& worldManager,
    AssetManager& assetManager, BirdEntityManager& birdEntityManager, PlantEntityManager& plantEntityManager,
    FurnitureEntityManager& furnitureEntityManager, MainMenu& mainMenu,
    BirdPlacementPanel& birdPlacementPanel, ReservationManager& reservationManager,
    ReviewBookPanel& reviewBookPanel, FAQBookPanel& faqBookPanel, Guestbook& guestbook,
    ReservationMenuRefactor& reservationMenuRefactor, MinigameManager& minigameManager, SkipPanel& skipPanel,
    CraftingMenuRefactor& craftingMenuRefactor, VIPInfoPanel& vipInfoPanel,
    CleaningConfirmationPanel& cleaningConfirmationPanel, AudioManager& audioManager,
    PopUpManager& popUpManager, VideoAdManager& videoAdManager, CustomisationPanel& customisationPanel,
    LocalisationManager& localisationManager) {
    _objectCreationManager = &objectCreationManager;
    _playerManager = &playerManager;
    _dataManager = &dataManager;
    _treeSlotManager = &treeSlotManager;
    _nonARCameraManager = &nonARCameraManager;
    _worldManager = &worldManager;
    _assetManager = &assetManager;
    _birdEntityManager = &birdEntityManager;
    _plantEntityManager = &plantEntityManager;
    _furnitureEntityManager = &furnitureEntityManager;
    _mainMenu = &mainMenu;
    _birdPlacementPanel = &birdPlacementPanel;
    _reservationManager = &reservationManager;
    _reviewBookPanel = &reviewBookPanel;
    _faqBookPanel = &faqBookPanel;
    _guestbook = &guestbook;
    _reservationMenuRefactor = &reservationMenuRefactor;
    _minigameManager = &minigameManager;
    _skipPanel = &skipPanel;
    _craftingMenuRefactor = &craftingMenuRefactor;
    _vipInfoPanel = &vipInfoPanel;
    _cleaningConfirmationPanel = &cleaningConfirmationPanel;
    _audioManager = &audioManager;
    _popUpManager = &popUpManager;
    _videoAdManager = &videoAdManager;
    _localisationManager = &localisationManager;
    _subscriptions.push_back(reservationManager.OnReservationExpired.SubscribeScoped(
        [this](ReservationInstance& reservation) { HandleOnReservationExpired(reservation); }));
    _subscriptions.push_back(
        nonARCameraManager.OnObjectZoomedIn.SubscribeScoped([this] { HandleOnObjectZoomed(true); }));
    _subscriptions.push_back(
        nonARCameraManager.OnObjectZoomedOut.SubscribeScoped([this] { HandleOnObjectZoomed(false); }));
    _subscriptions.push_back(reservationMenuRefactor.OnClosed().SubscribeScoped(
        [this](MenuBase&) { HandleOnReservationMenuClosed(); }));
    _customisationPanel = &customisationPanel;
    _subscriptions.push_back(customisationPanel.OnHidden().SubscribeScoped([this] { ShowMenus(); }));
    _menusShowing = true;
}

// Queries.

RadialMenu* RadialMenuManager::CurrentMenu() const {
    // Null both for an empty stack and for a top entry whose menu object has gone, so callers test
    // the result rather than the stack size.
    return _radialMenus.empty() ? nullptr : _radialMenus.back().Get();
}

// Accepts either the bird's data id or, when it has an instance, that instance's VIP id. With no
// target bird the answer is false.
bool RadialMenuManager::IsTargetingBird(const std::string& id) const {
    BirdEntity* bird = TargetBird();
    return bird && (id == bird->DataID() || (bird->Instance && id == bird->Instance->VIPID));
}

// Looks at the top menu alone; a button on a menu further down does not count.
bool RadialMenuManager::IsMenuWithButtonOpen(const std::string& buttonName) const {
    RadialMenu* menu = CurrentMenu();
    return menu && menu->GetButtonByName(buttonName);
}

// Buttons are found by name, not id, so the id is first turned into the item's name. An id without
// a name gives false, as does a call made before injection.
bool RadialMenuManager::IsMenuForItemOpen(const std::string& itemID) const {
    if (!_dataManager) return false;
    const auto name = _dataManager->GetNameOfItem(itemID);
    return name && IsMenuWithButtonOpen(*name);
}

// Compares the data id only, so unlike IsTargetingBird a VIP id does not match here.
bool RadialMenuManager::IsBirdHappinessMenuOpen(const std::string& birdID) const {
    BirdEntity* bird = TargetBird();
    if (!bird || bird->DataID() != birdID) return false;
    const QuantityTuple item = bird->CurrentHappinessItems();
    return !item.IsEmpty() && IsMenuForItemOpen(item.id);
}

// Opening.

bool RadialMenuManager::CanCreateMenu(const std::string& id, const Engine::SceneObject& target) const {
    // Searches the whole stack, not just the top. The same id may be open on two different
    // objects, but not twice on one.
    return std::none_of(_radialMenus.begin(), _radialMenus.end(), [&](const auto& menu) {
        return menu && menu->ID == id && menu->Target.Get() == &target;
    });
}

RadialMenu* RadialMenuManager::GetNewInfiniteRadialMenu(const std::string& id,
                                                        std::vector<RadialMenuButtonData> buttons,
                                                        Engine::SceneObject& target) {
    // A seed menu is replaced, never nested under.
    if (_activePlantMenu) {
        // The flag goes down first, so a menu opened by a listener during the closing does not
        // enter this branch again. The camera is aimed after the closing because closing the last
        // menu resets its target.
        _activePlantMenu = false;
        CloseAllMenus();
        _nonARCameraManager->SetCameraTarget(&target, true, false);
    }
    RadialMenu* menu = _objectCreationManager->CreateRadialMenu(id, std::move(buttons));
    menu->Target = &target;
    menu->OnClosed.Subscribe(Engine::Handle<RadialMenu>(menu),
                             [this](RadialMenu& closed) { HandleOnMenuClosed(closed); });
    // Pushed before the layout, which treats the back entry as the top menu at full size.
    _radialMenus.emplace_back(menu);
    if (_menusShowing)
        AnimateMenus();
    else
        menu->GetSceneObject().SetActive(false);
    Engine::Log::Info("Radial menu " + id + " opened on " + target.GetName());
    // A size of one means the new menu started the stack, which is also the case after a seed menu
    // has been replaced.
    if (_radialMenus.size() == 1)
        OnOpened.Raise(*menu);
    else
        OnSubMenuOpened.Raise(*menu);
    return menu;
}

void RadialMenuManager::AnimateMenus() {
    // All lower menus share one level, whatever their depth: with three open, the two lower ones
    // both get level 4 and draw at a quarter size, while the top gets level 1.
    const int count = static_cast<int>(_radialMenus.size());
    // The lower menus give up the shared back-key entry before the top one takes it.
    for (int i = 0; i + 1 < count; ++i)
        if (RadialMenu* menu = _radialMenus[static_cast<std::size_t>(i)].Get())
            menu->AnimateNestedInfiniteMenu(count + 1);
    if (RadialMenu* top = CurrentMenu()) top->AnimateNestedMenu(1, false);
}

// Acts on whichever menu is on top now, so it has to be called before the next one is pushed;
// afterwards it would switch off the new menu's input instead.
void RadialMenuManager::DisablePreviousMaskButton() {
    if (RadialMenu* top = CurrentMenu()) top->EnableMaskButton(false);
}

// Closing.

void RadialMenuManager::CloseMenu(bool animate) {
    if (_radialMenus.empty()) return;
    Engine::Handle<RadialMenu> top = _radialMenus.back();
    // Popped before it is closed, because closing raises OnClosed and HandleOnMenuClosed decides
    // by the remaining stack. Popped later, the last menu would be reported as a submenu.
    _radialMenus.pop_back();
    if (top) top->CloseMenu();
    // Asked again after the close, since listeners have run in between. Only an emptied stack
    // releases the bird, the slot and the camera.
    if (_radialMenus.empty()) {
        SetTargetBird(nullptr);
        _currentSlot.Reset();
        _nonARCameraManager->ResetCameraTarget();
        return;
    }
    if (RadialMenu* next = CurrentMenu())
        _nonARCameraManager->SetCameraTarget(next->Target.Get(), false, true);
    if (animate) AnimateMenus();
}

// Expects the menu to be off the stack already. The bird is released before OnClosed is raised, so
// listeners find no target, whereas the slot is still current until CloseMenu resets it
// afterwards.
void RadialMenuManager::HandleOnMenuClosed(RadialMenu& menu) {
    Engine::Log::Info("Radial menu " + menu.ID + " closed");
    if (_radialMenus.empty()) {
        SetTargetBird(nullptr);
        OnClosed.Raise(menu);
    } else {
        OnSubMenuClosed.Raise(menu);
    }
}

// Closes from the top down without laying out menus that are about to go. Three open menus give
// two OnSubMenuClosed and then one OnClosed.
void RadialMenuManager::CloseAllMenus() {
    while (!_radialMenus.empty())
        CloseMenu(false);
}

// With a menu left underneath, CloseMenu has already aimed the camera at its target, so the method
// stops there. With nothing open, the press still plays its sound, resets the camera and drops the
// bird.
void RadialMenuManager::BackButtonPressed() {
    CloseMenu(true);
    _audioManager->PlayAudioClipOneShot("UI/Button_Press", AudioGlobalClipTypes::SFX);
    if (!_radialMenus.empty()) {
        Engine::Log::Info("exited submenu");
        return;
    }
    _nonARCameraManager->ResetCameraTarget();
    SetTargetBird(nullptr);
}

// Hidden menus stay on the stack, and the cleared flag makes any menu opened meanwhile start
// inactive too.
void RadialMenuManager::HideMenus() {
    _menusShowing = false;
    for (const auto& menu : _radialMenus)
        if (menu) menu->GetSceneObject().SetActive(false);
}

void RadialMenuManager::ShowMenus() {
    _menusShowing = true;
    for (const auto& menu : _radialMenus)
        if (menu) menu->GetSceneObject().SetActive(true);
}

// The target bird.

void RadialMenuManager::SetTargetBird(BirdEntity* bird) {
    // Dropping the old subscriptions first keeps a former target's flights from closing the new
    // target's menus. Null just ends the targeting.
    _birdSubscriptions.clear();
    _birdEntity = bird;
    if (!bird) return;
    for (auto* event : {&bird->OnFlownIn, &bird->OnFlownOut, &bird->OnFlownToFurniture})
        _birdSubscriptions.push_back(
            event->SubscribeScoped([this](BirdEntity& b) { HandleOnBirdArrived(b); }));
    _birdSubscriptions.push_back(
        bird->OnBeginFlight.SubscribeScoped([this](BirdEntity& b) { HandleOnBirdFlight(b); }));
}

void RadialMenuManager::HandleOnBirdArrived(BirdEntity& bird) {
    // Closing an open stack also clears the target bird and its subscriptions, so the next menu is
    // built from the parameter and not from the stored bird.
    CloseAllMenus();
    CreateHurryRadialMenu(bird);
}

void RadialMenuManager::HandleOnBirdFlight(BirdEntity& bird) {
    CloseAllMenus();
    CreateCloseMenu(bird);
}

// What other parts of the game report.

void RadialMenuManager::HandleOnReservationExpired(ReservationInstance& reservation) {
    const BirdInstance& bird = reservation.birdInstance;
    // A VIP's button carries the name belonging to its VIP id, so that id is looked up instead of
    // the data id. A match on the top menu closes the whole stack.
    const auto name = _dataManager->GetNameOfItem(bird.IsVIP() ? bird.VIPID : bird.DataID);
    if (!name || !IsMenuWithButtonOpen(*name)) return;
    CloseAllMenus();
    Engine::Log::Info("Reservation removed while menu open - closing menu.");
}

void RadialMenuManager::HandleOnObjectZoomed(bool zoomedIn) {
    RadialMenu* menu = CurrentMenu();
    if (!menu) return;
    menu->ChangeZoomButton(zoomedIn, [this] {
        // The slot is looked up when the button is tapped, not when the zoom happened. Without a
        // slot or furniture the camera gets a null target.
        TreeSlotEntity* slot = CurrentSlot();
        FurnitureEntity* furniture = slot ? slot->GetFurniture() : nullptr;
        _nonARCameraManager->SetCameraTarget(furniture ? &furniture->GetSceneObject() : nullptr, false,
                                             false);
    });
}

// The reservation list opened from a tap on an amenity in use leaves a slot current with no menu open;
// it would otherwise refuse every other slot's menus.
void RadialMenuManager::HandleOnReservationMenuClosed() {
    if (_radialMenus.empty()) _currentSlot.Reset();
}

// Shared by the builders.

RadialMenuButtonData RadialMenuManager::Record(std::string icon, std::string name,
                                               std::function<void()> action,
                                               std::optional<std::string> quantity,
                                               std::optional<QuantityTuple> tuple, bool isUpdatableQuantity) {
    // Fixes the VIP id as empty and leaves out the plant refresh and the entity, so a button
    // needing any of these has to build its record directly.
    return RadialMenuButtonData(std::move(icon), std::move(name), std::move(action), std::move(quantity),
                                std::move(tuple), "", isUpdatableQuantity, false, 0, nullptr);
}

bool RadialMenuManager::IsOtherSlotCurrent(const TreeSlotEntity* slot) const {
    // False when no slot is current, so the first slot tapped is not refused.
    return _currentSlot && _currentSlot.Get() != slot;
}

// The reception.

void RadialMenuManager::CreateReceptionMenu(TreeSlotEntity& slot) {
    if ((_currentSlot && _currentSlot.Get() != &slot) ||
        !CanCreateMenu(RECEPTION_MENU_NAME, slot.GetSceneObject()))
        return;
    _currentSlot = &slot;
    std::vector<RadialMenuButtonData> buttons;
    // The actions run on a tap, long after this method returns, and therefore capture only the
    // manager and not the local list or the slot.
    buttons.push_back(Record(ALBUM_ICON, GALLERY_NAME, [this] { OpenPhotoGallery(); }));
    buttons.push_back(Record(HELP_ICON, HELP_NAME, [this] { OpenHelpPanel(); }));
    buttons.push_back(Record(REVIEWS_ICON, REVIEWS_NAME, [this] { OpenReviewBook(); }));
    GetNewInfiniteRadialMenu(RECEPTION_MENU_NAME, std::move(buttons), slot.GetSceneObject());
    // Comes after the menu is made, so this framing replaces the one set when a seed menu is
    // swapped out.
    _nonARCameraManager->SetCameraTarget(&slot.GetSceneObject(), false, true);
}

void RadialMenuManager::OpenPhotoGallery() {
    _guestbook->OpenMenu();
}

void RadialMenuManager::OpenHelpPanel() {
    _faqBookPanel->Show(true);
}

void RadialMenuManager::OpenReviewBook() {
    _reviewBookPanel->Show(true);
}

} // namespace Quillmere
