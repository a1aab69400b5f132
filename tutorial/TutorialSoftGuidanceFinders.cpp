// The soft guidance's finders: one per GuidanceTargetType, each reading the menus, panels, HUD or world
// registries afresh and answering the transform to point at, or null.

#include <array>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "core/data/BirdData.h"
#include "core/data/DataManager.h"
#include "core/data/ItemIdResolver.h"
#include "core/data/QuantityTuple.h"
#include "core/data/WorldObjectInstances.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "interaction/panels/CleaningConfirmationPanel.h"
#include "interaction/radial/RadialButton.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "tutorial/TutorialSoftGuidanceManager.h"
#include "ui/effects/AttentionMarker.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/framework/ARModeButton.h"
#include "ui/framework/FAQExpandedPanel.h"
#include "ui/framework/MainMenu.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/NewSpeciesButton.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/screens/CraftingInformationPanel.h"
#include "ui/screens/DeliveryInformationPanel.h"
#include "ui/screens/MarketingInformationPanel.h"
#include "ui/screens/VIPInfoPanel.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/PlantEntityManager.h"
#include "world/managers/TreeSlotManager.h"

namespace Quillmere {

namespace {

using Finder = Engine::Transform* (TutorialSoftGuidanceManager::*)(const std::string&);
using M = TutorialSoftGuidanceManager;

// By GuidanceTargetType, in its order.
constexpr Finder Finders[] = {
    &M::GetTargetRadialMenuPlant,
    &M::GetTargetRadialMenuBird,
    &M::GetTargetRadialMenuBirds,
    &M::GetTargetRadialMenuFurniture,
    &M::GetTargetRadialMenuBirdHarvest,
    &M::GetTargetRadialMenuUnlock,
    &M::GetRadialMenuCameraButton,
    &M::GetTargetUnoccupiedPlantSlot,
    &M::GetTargetUnoccupiedFurnitureSlot,
    &M::GetTargetUnoccupiedNest,
    &M::GetTargetLockedSlot,
    &M::GetTargetBirdPlacement,
    &M::GetEntityByDataID,
    &M::GetBirdOrPlantNotOnCooldown,
    &M::GetTargetPlantThatGeneratesItem,
    &M::GetTargetDeliveryBuyButton,
    &M::GetTargetCraftableButton,
    &M::GetAdvertisementPurchaseButton,
    &M::GetCameraShutterButton,
    &M::GetTargetDeliveryHUDButton,
    &M::GetTargetCraftingInventoryHUDButton,
    &M::GetTargetAdvertisingHUDButton,
    &M::GetTargetReservationMenuBird,
    &M::GetTargetDeliveryStub,
    &M::GetTargetCraftingStub,
    &M::GetTargetAdvertisementsButton,
    &M::GetTargetAdvertisementStub,
    &M::GetTargetCraftingMenuAmenityTab,
    &M::GetTargetBirdWantingAmenity,
    &M::GetTargetRadialMenuAmenityVisit,
    &M::GetTargetNestWithNoCharges,
    &M::GetTargetRadialMenuNests,
    &M::GetTargetUnoccupiedAmenitySlot,
    &M::GetTargetRadialMenuBirdHurry,
    &M::GetTargetNonAmenityBirdThatCanBeHurried,
    &M::GetTargetCraftingMenuFurnitureTab,
    &M::GetTargetGuestBookCloseButton,
    &M::GetTargetRadialMenuCleanNest,
    &M::GetTargetCleaningConfirmationButton,
    &M::GetTargetNewSpeciesButton,
    &M::GetTargetRadialCloseButton,
    &M::GetTargetSettingsButton,
    &M::GetTargetARModeToggle,
    &M::GetTargetSavePhotoButton,
    &M::GetTargetBirdRegionSpeciesButton,
    &M::GetTargetBirdInfoCloseButton,
    &M::GetTargetReception,
    &M::GetTargetRadialMenuFAQButton,
    &M::GetTargetTasksHUDButton,
    &M::GetTargetFAQExpandedPanelCloseButton,
};
// This checks the number of finders but not their order. Two swapped entries still compile and
// make each kind point at the other's target, so a new kind must be inserted at the same position
// in the enum and in the table.
static_assert(std::size(Finders) == GuidanceTargetTypeCount, "one finder per target kind");

// The id's item kind. An id without a known prefix is an error of the data: the manager logs it once and
// goes on with the record's next candidate.
ItemType ItemKindOf(const std::string& id) {
    // The Try variant reports an unknown prefix as Invalid, which is turned into an exception
    // here. Finders can thus tell bad data, which throws, from a target that is merely not on
    // screen, which gives null.
    const ItemType kind = ItemIdResolver::TryGetItemTypeFromID(id);
    if (kind == ItemType::Invalid) throw std::invalid_argument(id + " is not a valid item identifier");
    return kind;
}

// The radial button of an item is named by its name key, or by the id when it has none.
std::string ItemButtonName(const DataManager& data, const std::string& id) {
    // Called for its exception only, the kind being dropped. Without it an unknown id could fall
    // through to value_or and be searched for as a button name, hiding the error in the data.
    ItemKindOf(id);
    return data.GetNameOfItem(id).value_or(id);
}

// Passes null through, so a finder can wrap a lookup that may fail without testing it first.
template <class T> Engine::Transform* TransformOf(T* component) {
    return component ? &component->GetTransform() : nullptr;
}

// The first of the registry's entities, in its order, that matches.
template <class List, class Predicate> auto FirstOf(const List& list, Predicate matches) {
    using Entry = std::remove_cvref_t<decltype(*list.begin())>;
    // Null entries are skipped here, so the predicates can take a reference. The entry type is
    // stripped of const and reference so that both returns have the same plain pointer type, as
    // the deduced return type requires.
    for (Entry entry : list)
        if (entry && matches(*entry)) return entry;
    return Entry{nullptr};
}

// A VIP guest answers to two ids, its species and its VIP id. The VIPID is compared only for a
// VIP, so an ordinary bird cannot match through that field.
bool IsBirdOf(const BirdInstance& bird, const std::string& id) {
    return bird.DataID == id || (bird.IsVIP() && bird.VIPID == id);
}

} // namespace

// Maps a target kind to a callable bound to this manager. With 50 finders, 0 gives
// GetTargetRadialMenuPlant and 49 the last entry, while -1 and 50 give an empty TargetFunc. The
// range check is needed because the value indexes the array directly. The callable holds the raw
// this pointer and must not be used after the manager is gone.
TutorialSoftGuidanceManager::TargetFunc TutorialSoftGuidanceManager::GetTargetFunc(GuidanceTargetType type) {
    const auto index = static_cast<std::int32_t>(type);
    if (index < 0 || index >= GuidanceTargetTypeCount) return {};
    const Finder finder = Finders[index];
    return [this, finder](const std::string& targetID) { return (this->*finder)(targetID); };
}

// Helpers.

Engine::Transform* TutorialSoftGuidanceManager::TopMenuButton(const std::string& name) const {
    // Searches only the menu that is current now. No open menu and no button of that name both end
    // as null, so callers cannot tell them apart.
    RadialMenu* menu = _radialMenuManager->CurrentMenu();
    return menu ? TransformOf(menu->GetButtonByName(name)) : nullptr;
}

// If an attention marker is attached to the found object, the guidance points at the marker;
// otherwise it points at the object itself. Null has to be returned early because the marker is
// looked up through the object, and this also lets finders pass a failed search straight in.
Engine::Transform* TutorialSoftGuidanceManager::PreferMarker(Engine::Transform* found) const {
    if (!found) return nullptr;
    AttentionMarker* marker = _attentionMarkerManager->GetAttentionMarkerForTarget(found->GetSceneObject());
    return marker ? &marker->GetTransform() : found;
}

// The radial menus.

Engine::Transform* TutorialSoftGuidanceManager::GetTargetRadialMenuPlant(const std::string& id) {
    // The name is worked out before the menu is looked at, so an id of unknown kind throws even
    // when no radial menu is open. The furniture and amenity visit finders share this path and
    // that behaviour.
    return PreferMarker(TopMenuButton(ItemButtonName(*_dataManager, id)));
}

// Guest buttons are looked up by the name in the species or VIP record rather than through
// ItemButtonName. A bird or VIP id without a record throws as bad data, again whether or not a
// menu is open.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetRadialMenuBird(const std::string& id) {
    const ItemType kind = ItemKindOf(id);
    // Stays in use for a valid id that is neither a bird nor a VIP, so the search goes on with
    // this placeholder instead of throwing.
    std::string name = "-";
    if (kind == ItemType::Bird || kind == ItemType::VIP) {
        const BirdData* species = kind == ItemType::Bird ? _dataManager->GetBirdDataByID(id) : nullptr;
        const VIPData* vip = kind == ItemType::VIP ? _dataManager->GetVIPItemDataByID(id) : nullptr;
        if (!species && !vip) throw std::invalid_argument("no guest record " + id);
        // At most one of the two pointers is set, since the kind picks which lookup runs. The
        // throw above ensures that vip is not null when species is.
        name = species ? species->name : vip->name;
    }
    return PreferMarker(TopMenuButton(name));
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetRadialMenuBirds(const std::string&) {
    return PreferMarker(TopMenuButton("BIRDS"));
}

// A furniture's button is named by its name key, as a seed's is.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetRadialMenuFurniture(const std::string& id) {
    return GetTargetRadialMenuPlant(id);
}

// Points at the button that serves the targeted bird. If the bird currently wants an item, that is
// the item's button; otherwise it is one of the fixed harvest buttons. The result is null unless a
// menu is open and its target is the bird of the given id.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetRadialMenuBirdHarvest(const std::string& id) {
    if (!_radialMenuManager->CurrentMenu() || !_radialMenuManager->IsTargetingBird(id)) return nullptr;
    // TargetBird is dereferenced without a test of its own, so the IsTargetingBird check has to
    // stay ahead of it.
    const QuantityTuple item = _radialMenuManager->TargetBird()->CurrentHappinessItems();
    if (!item.IsEmpty()) {
        // Once an item is wanted, its button is the only candidate: if the menu lacks it the
        // result is null, and the harvest names are not tried.
        return PreferMarker(TopMenuButton(ItemButtonName(*_dataManager, item.id)));
    }
    // The names are tried in list order and the first one present in the menu wins, so the order
    // of the constant decides when a menu has several of them.
    for (const std::string& name : RADIAL_MENU_BIRD_HARVEST_BUTTON_NAMES)
        if (Engine::Transform* button = TopMenuButton(name)) return PreferMarker(button);
    return nullptr;
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetRadialMenuUnlock(const std::string&) {
    return PreferMarker(TopMenuButton("UNLOCKBUT"));
}

// The button name is the same for any bird, so the target check is what ties the answer to the
// requested id. Without it the guidance could point at the camera button of a different bird's
// menu.
Engine::Transform* TutorialSoftGuidanceManager::GetRadialMenuCameraButton(const std::string& id) {
    if (!_radialMenuManager->IsTargetingBird(id)) return nullptr;
    return PreferMarker(TopMenuButton("CAMERA"));
}

// The amenity's button is named like any other item's, by name key or id, so the plant lookup
// serves unchanged.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetRadialMenuAmenityVisit(const std::string& id) {
    return GetTargetRadialMenuPlant(id);
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetRadialMenuNests(const std::string&) {
    return PreferMarker(TopMenuButton("NESTS"));
}

// Needs some bird as the menu's target, but not a particular one: the id is ignored.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetRadialMenuBirdHurry(const std::string&) {
    if (!_radialMenuManager->TargetBird()) return nullptr;
    return PreferMarker(TopMenuButton("HURRY"));
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetRadialMenuCleanNest(const std::string&) {
    return PreferMarker(TopMenuButton("CLEANNEST"));
}

// The menu supplies this transform itself rather than through a named button, and it is returned
// without looking for an attention marker.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetRadialCloseButton(const std::string&) {
    RadialMenu* menu = _radialMenuManager->CurrentMenu();
    return menu ? menu->CloseButtonTransform() : nullptr;
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetRadialMenuFAQButton(const std::string&) {
    return PreferMarker(TopMenuButton("HELPNAME"));
}

// The tree's slots and furniture.

Engine::Transform* TutorialSoftGuidanceManager::GetTargetUnoccupiedPlantSlot(const std::string&) {
    // All three conditions must hold for the same slot, and the first such slot in registry order
    // is taken, so the answer can move to another slot once this one is filled or changed.
    return PreferMarker(TransformOf(FirstOf(_treeSlotManager->GetSlots(), [](const TreeSlotEntity& slot) {
        return !slot.IsOccupied() && slot.Type == TreeSlotType::Plant && !slot.IsLocked();
    })));
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetUnoccupiedFurnitureSlot(const std::string&) {
    return PreferMarker(TransformOf(FirstOf(_treeSlotManager->GetSlots(), [](const TreeSlotEntity& slot) {
        return !slot.IsOccupied() && slot.Type == TreeSlotType::Furniture;
    })));
}

// Any empty nest will do, whatever its id or charges. This is the same condition as
// MeetsNestAvailableRequirement, so keep the two in step.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetUnoccupiedNest(const std::string&) {
    return PreferMarker(
        TransformOf(FirstOf(_furnitureEntityManager->GetFurniture(),
                            [](const FurnitureEntity& f) { return f.IsNest() && f.IsEmpty(); })));
}

// Selects by the slot's id alone and does not check whether it is still locked. Slots without a
// data record are skipped before their id is read. Unlike MeetsUnlockedSlotRequirement, it does
// not look for duplicates: the first match is used.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetLockedSlot(const std::string& id) {
    return PreferMarker(TransformOf(FirstOf(_treeSlotManager->GetSlots(), [&](const TreeSlotEntity& slot) {
        return slot.Data() && slot.Data()->id == id;
    })));
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetNestWithNoCharges(const std::string& id) {
    return PreferMarker(
        TransformOf(FirstOf(_furnitureEntityManager->GetFurniture(), [&](const FurnitureEntity& f) {
            // Instance is tested before its charges are read. The nest must also be empty, so a
            // used-up nest with a guest still in it is not pointed at.
            return f.IsNest() && f.Instance && f.DataID() == id && f.Instance->ChargesRemaining() == 0 &&
                   f.IsEmpty();
        })));
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetUnoccupiedAmenitySlot(const std::string&) {
    return PreferMarker(TransformOf(FirstOf(_treeSlotManager->GetSlots(), [](const TreeSlotEntity& slot) {
        return slot.IsUnoccupied() && slot.Type == TreeSlotType::Amenity;
    })));
}

// The reception comes from the tree manager directly, and no attention marker is preferred over
// it.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetReception(const std::string&) {
    return TransformOf(_gameTreeManager->Reception());
}

// Guests and plants.

Engine::Transform* TutorialSoftGuidanceManager::GetEntityByDataID(const std::string& id) {
    // The kind decides which registry is searched. An unknown prefix throws, while a known kind
    // that has no registry here, handled by the default case, quietly gives null.
    const ItemType kind = ItemKindOf(id);
    // Generic so that one predicate can serve furniture, plants and birds, which are separate
    // types that each have a DataID.
    const auto withDataID = [&](const auto& entity) { return entity.DataID() == id; };
    switch (kind) {
    case ItemType::Furniture:
        return PreferMarker(TransformOf(FirstOf(_furnitureEntityManager->GetFurniture(), withDataID)));
    case ItemType::Seed:
        return PreferMarker(TransformOf(FirstOf(_plantEntityManager->GetPlants(), withDataID)));
    // Compares the species only, so a VIP guest of that species can be the bird returned.
    case ItemType::Bird:
        return PreferMarker(TransformOf(FirstOf(_birdEntityManager->GetBirds(), withDataID)));
    case ItemType::VIP:
        return PreferMarker(TransformOf(FirstOf(_birdEntityManager->GetBirds(), [&](const BirdEntity& bird) {
            // Instance may be null and is tested first. A VIP is identified by the instance's
            // VIPID, since DataID holds its species.
            return bird.Instance && bird.Instance->VIPID == id;
        })));
    default:
        return nullptr;
    }
}

// The id serves only to choose between plants and birds and is not compared with the entities. A
// seed id gives the first plant off cooldown, whichever plant that is, and a species id the first
// such bird. Other known kinds, VIP included, give null.
Engine::Transform* TutorialSoftGuidanceManager::GetBirdOrPlantNotOnCooldown(const std::string& id) {
    const ItemType kind = ItemKindOf(id);
    if (kind == ItemType::Seed)
        return PreferMarker(TransformOf(FirstOf(_plantEntityManager->GetPlants(),
                                                [](const PlantEntity& plant) { return !plant.OnCooldown; })));
    if (kind == ItemType::Bird)
        return PreferMarker(TransformOf(FirstOf(
            _birdEntityManager->GetBirds(), [](const BirdEntity& bird) { return !bird.IsOnCooldown(); })));
    return nullptr;
}

// The plant manager narrows the search to plants that produce the item, so only readiness is left
// to test: a plant with 0 charges ready is passed over. No kind check is made, so this finder does
// not itself throw for an unknown id.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetPlantThatGeneratesItem(const std::string& id) {
    return PreferMarker(
        TransformOf(FirstOf(_plantEntityManager->GetAllPlantsThatProduceItem(id),
                            [](const PlantEntity& plant) { return plant.ChargesReady() > 0; })));
}

// Uses the conditions of MeetsBirdWantsAmenityRequirement, so a step waiting for such a bird and
// the guidance towards it agree on which birds qualify.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetBirdWantingAmenity(const std::string& id) {
    return PreferMarker(TransformOf(FirstOf(_birdEntityManager->GetBirds(), [&](const BirdEntity& bird) {
        const QuantityTuple wanted = bird.CurrentHappinessItems();
        return !wanted.IsEmpty() && wanted.id == id && !bird.IsOnCooldown();
    })));
}

// A bird with a furniture visit recorded is left out. Instance is tested before the visit id is
// read, and CanBeHurried is asked of the bird itself instead of deriving it from the cooldown.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetNonAmenityBirdThatCanBeHurried(const std::string&) {
    return PreferMarker(TransformOf(FirstOf(_birdEntityManager->GetBirds(), [](const BirdEntity& bird) {
        return bird.CanBeHurried() && bird.Instance && bird.Instance->FurnitureVisitID.empty();
    })));
}

// Popups.

Engine::Transform* TutorialSoftGuidanceManager::GetTargetBirdPlacement(const std::string& id) {
    const auto& reservation = _birdPlacementPanel->Reservation();
    // The reservation can be empty, so it is tested before birdInstance is read. A panel showing
    // another guest gives null, which keeps the guidance from pointing at the check-in button for
    // the wrong bird.
    if (!_birdPlacementPanel->Showing() || !reservation || !IsBirdOf(reservation->birdInstance, id))
        return nullptr;
    return _birdPlacementPanel->CheckInButtonTransform();
}

// The panel serves one delivery at a time, so its DeliveryID must match as well as the panel being
// visible. The crafting and marketing finders below follow the same pattern with their own ids.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetDeliveryBuyButton(const std::string& id) {
    if (!_deliveryInformationPanel->Showing() || _deliveryInformationPanel->DeliveryID != id) return nullptr;
    return _deliveryInformationPanel->PurchaseButtonTransform();
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetCraftableButton(const std::string& id) {
    if (!_craftingInformationPanel->Showing() || _craftingInformationPanel->ItemID != id) return nullptr;
    return _craftingInformationPanel->CraftButtonTransform();
}

// A hidden panel is rejected before its advertisement id is asked for.
Engine::Transform* TutorialSoftGuidanceManager::GetAdvertisementPurchaseButton(const std::string& id) {
    if (!_marketingInformationPanel->Showing() || _marketingInformationPanel->AdvertisementID() != id)
        return nullptr;
    return _marketingInformationPanel->PurchaseAdvertisementButtonTransform();
}

// Visibility is the only condition, since the id is ignored: whichever nest the panel was opened
// for, its button is returned.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetCleaningConfirmationButton(const std::string&) {
    return _cleaningConfirmationPanel->Showing() ? _cleaningConfirmationPanel->CleanButtonTransform()
                                                 : nullptr;
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetBirdInfoCloseButton(const std::string&) {
    return _vipInfoPanel->Showing() ? _vipInfoPanel->CloseButtonTransform() : nullptr;
}

// The panel hands out a button component rather than a transform, hence TransformOf, which also
// covers a missing button.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetFAQExpandedPanelCloseButton(const std::string&) {
    return _faqExpandedPanel->Showing() ? TransformOf(_faqExpandedPanel->CloseButton()) : nullptr;
}

// Full-screen menus.

Engine::Transform* TutorialSoftGuidanceManager::GetCameraShutterButton(const std::string&) {
    // The shutter counts as reachable only while the camera is the main menu's active menu, so the
    // comparison is with ActiveMenu and not with a flag of the camera menu.
    return _mainMenu->ActiveMenu() == _photoCameraMenu ? _photoCameraMenu->ShutterButton() : nullptr;
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetSavePhotoButton(const std::string&) {
    // Both levels are needed: the camera must be the active menu and its photo-taken view must be
    // open. While the camera is active but that view is closed, only the shutter finder has an
    // answer.
    if (_mainMenu->ActiveMenu() != _photoCameraMenu || !_photoCameraMenu->IsPhotoTakenMenuOpen())
        return nullptr;
    return _photoCameraMenu->SaveButtonTransform();
}

// The stub is looked up only while the menu is open, so a closed menu never supplies a target. The
// delivery, crafting and advertisement stubs below keep the same rule.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetReservationMenuBird(const std::string& id) {
    return _reservationMenu->IsOpen() ? _reservationMenu->GetBirdReservationStub(id) : nullptr;
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetAdvertisementsButton(const std::string&) {
    return _reservationMenu->IsOpen() ? TransformOf(_reservationMenu->BuyAdvertisementButton()) : nullptr;
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetDeliveryStub(const std::string& id) {
    return _deliveryMenu->IsOpen() ? _deliveryMenu->GetDeliveryStubTransform(id) : nullptr;
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetCraftingStub(const std::string& id) {
    return _craftingMenu->IsOpen() ? _craftingMenu->GetCraftingStubTransform(id) : nullptr;
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetAdvertisementStub(const std::string& id) {
    return _advertisingMenu->IsOpen() ? _advertisingMenu->GetAdvertisementStubTransfrom(id) : nullptr;
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetCraftingMenuAmenityTab(const std::string&) {
    constexpr int tab = CraftingMenuRefactor::AMENITY_TAB_INDEX;
    // Null once the tab is already selected, since there is nothing left to press. A record can
    // therefore list the tab first and an item's stub after it: the guidance moves on to the stub
    // when the tab is showing.
    if (!_craftingMenu->IsOpen() || _craftingMenu->ViewIndex() == tab) return nullptr;
    return _craftingMenu->GetTabButton(tab);
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetCraftingMenuFurnitureTab(const std::string&) {
    constexpr int tab = CraftingMenuRefactor::FURNITURE_TAB_INDEX;
    // The same rule as for the amenity tab, so when the menu is open on either of these two tabs,
    // just the other one is offered.
    if (!_craftingMenu->IsOpen() || _craftingMenu->ViewIndex() == tab) return nullptr;
    return _craftingMenu->GetTabButton(tab);
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetGuestBookCloseButton(const std::string&) {
    return _guestbook->IsOpen() ? _guestbook->CloseButtonTransform() : nullptr;
}

// Passes the id straight to the guestbook without checking its kind, so an unknown id does not
// throw in this finder.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetBirdRegionSpeciesButton(const std::string& id) {
    return _guestbook->IsOpen() ? _guestbook->GetSpeciesButtonTransform(id) : nullptr;
}

// The HUD; its buttons are found even while the forced guidance hides them.

Engine::Transform* TutorialSoftGuidanceManager::GetTargetDeliveryHUDButton(const std::string&) {
    // The HUD getters return their buttons with no visibility test and no marker lookup, so a HUD
    // candidate tends to be found at once. List it after the more specific candidates in a record,
    // or those may never be reached.
    return _mainMenuButtonsHUD->ShopMenuButton();
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetCraftingInventoryHUDButton(const std::string&) {
    return _mainMenuButtonsHUD->CraftingMenuButton();
}

// Never found: a record that lists it goes on to its next candidate.
Engine::Transform* TutorialSoftGuidanceManager::GetTargetAdvertisingHUDButton(const std::string&) {
    return nullptr;
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetNewSpeciesButton(const std::string&) {
    // The button's own active flag decides here, unlike for the other HUD buttons: while it is
    // inactive the finder gives null.
    return _newSpeciesButton->GetSceneObject().IsActiveSelf() ? &_newSpeciesButton->GetTransform() : nullptr;
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetSettingsButton(const std::string&) {
    return _mainMenuButtonsHUD->SettingsMenuButton();
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetARModeToggle(const std::string&) {
    // The HUD returns a component for this one rather than a transform, so it goes through
    // TransformOf.
    return TransformOf(_mainMenuButtonsHUD->ARModeButton());
}

Engine::Transform* TutorialSoftGuidanceManager::GetTargetTasksHUDButton(const std::string&) {
    return _mainMenuButtonsHUD->TaskMenuButton();
}

} // namespace Quillmere
