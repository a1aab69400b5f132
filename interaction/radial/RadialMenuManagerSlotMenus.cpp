// The radial menus of a tree slot: plant a seed, place or remove a nest or an amenity, unlock.

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/DataManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/AmenityEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/PlantEntityManager.h"

namespace Quillmere {
namespace {

// View numbers for the crafting menu, used when a slot is empty and the player holds nothing that
// fits: the nest path picks one of the two by slot type, the amenity path uses only the second.
constexpr int NestsView = 0;
constexpr int AmenitiesView = 1;

// Picks what a nest or amenity menu is attached to: the furniture when the slot holds some,
// otherwise the slot itself. The callers use the one result for the CanCreateMenu check, the
// camera and the menu, so the three agree.
Engine::SceneObject& TargetOf(TreeSlotEntity& slot) {
    FurnitureEntity* furniture = slot.GetFurniture();
    return furniture ? furniture->GetSceneObject() : slot.GetSceneObject();
}

} // namespace

// Furniture that is not empty counts as in use at once. Otherwise the birds are searched for one
// whose record names this piece, either as its own furniture or as the one it visits, so a bird
// counts even while the furniture itself reports empty.
bool RadialMenuManager::IsInUse(const FurnitureEntity& furniture) const {
    if (!furniture.IsEmpty()) return true;
    const std::string id = furniture.InstanceID();
    const auto& birds = _birdEntityManager->GetBirds();
    return std::any_of(birds.begin(), birds.end(), [&](const BirdEntity* bird) {
        // Birds without an Instance are passed over. The test for an empty id matters because two
        // empty strings are equal: without it, furniture with no id would match a bird whose
        // furniture fields are unset.
        return bird->Instance && !id.empty() &&
               (bird->Instance->FurnitureInstanceID == id || bird->Instance->FurnitureVisitID == id);
    });
}

// Guard for the click handlers; true means the caller must stop. The menus already leave out their
// buttons for furniture in use, but a bird can arrive while a menu is open, so the question is
// asked again at the click.
bool RadialMenuManager::RefuseInUse(const FurnitureEntity& furniture) const {
    if (!IsInUse(furniture)) return false;
    Engine::Log::Warning("A guest is using " + furniture.DataID() + " " + furniture.InstanceID() +
                         ": it stays where it is");
    return true;
}

// "Plant".

void RadialMenuManager::CreatePlantRadialMenu(TreeSlotEntity& slot) {
    if (!CanCreateMenu(PLANT_MENU_NAME, slot.GetSceneObject())) return;
    std::vector<std::string> seeds;
    for (const SeedData& seed : _dataManager->GetSeedData())
        seeds.push_back(seed.id);
    // With none of the listed seeds held, the shop opens instead, and the return comes before the
    // current slot or the plant flag is touched.
    if (!_playerManager->HasAny(seeds)) {
        _mainMenu->ChangeActiveMenu(Menu::Shop);
        return;
    }
    DisablePreviousMaskButton();
    _currentSlot = &slot;
    // The button callbacks run after this method has returned, so they keep a handle and test it
    // at the click instead of holding the slot reference.
    const Engine::Handle<TreeSlotEntity> bed(&slot);
    std::vector<RadialMenuButtonData> buttons;
    // One button per seed id held, labelled with the item's name, or with the id when it has no
    // name. The quantity is turned into text here, so it shows the count at the time the menu was
    // built.
    for (const std::string& seedID : _playerManager->GetAllSeedIDsHeld())
        buttons.push_back(Record(
            seedID, _dataManager->GetNameOfItem(seedID).value_or(seedID),
            [this, bed, seedID] {
                if (bed) HandleOnPlantItemClicked(*bed, seedID);
            },
            std::to_string(_playerManager->GetItemQuant(seedID))));
    GetNewInfiniteRadialMenu(PLANT_MENU_NAME, std::move(buttons), slot.GetSceneObject());
    _activePlantMenu = true;
}

// The seed is taken from the inventory before the plant is created, so a failed removal plants
// nothing. A slot that already has a plant costs no seed. In each case the menus close, the camera
// is reset and the plant flag is cleared.
void RadialMenuManager::HandleOnPlantItemClicked(TreeSlotEntity& slot, const std::string& seedID) {
    if (!slot.GetPlant()) {
        if (_playerManager->RemoveItem(seedID, 1))
            _plantEntityManager->CreatePlantInWorldFromSeedID(seedID, slot);
        else
            Engine::Log::Warning("No " + seedID + " to plant in " + slot.TreeSlotID);
    }
    CloseAllMenus();
    _nonARCameraManager->ResetCameraTarget();
    _activePlantMenu = false;
}

// "Nest" and "Amenity".

void RadialMenuManager::CreateNestRadialMenu(TreeSlotEntity& slot, bool) {
    Engine::SceneObject& target = TargetOf(slot);
    if (!CanCreateMenu(NEST_MENU_NAME, target)) return;
    FurnitureEntity* furniture = slot.GetFurniture();
    std::vector<std::string> nests;
    // Keeps only the nests of the inventory; an id without furniture data is left out.
    for (const std::string& id : _playerManager->GetFurnitureItemsInInventory())
        if (const FurnitureData* data = _dataManager->GetFurnitureDataByID(id); data && data->isNest)
            nests.push_back(id);
    // The crafting menu replaces the radial one only when there is nothing to remove and nothing
    // to place. A slot with furniture goes on even without nests in the inventory, so that its
    // remove button can be offered.
    if (!furniture && nests.empty()) {
        _craftingMenuRefactor->OpenMenu(slot.Type == TreeSlotType::Amenity ? AmenitiesView : NestsView);
        return;
    }
    _currentSlot = &slot;
    const Engine::Handle<TreeSlotEntity> place(&slot);
    std::vector<RadialMenuButtonData> buttons;
    // A nest with a guest keeps its place: nothing to remove it or put another there.
    if (!furniture || !IsInUse(*furniture)) {
        // RemoveNestAvailable governs only the remove button; the buttons that place another nest
        // are added whatever its value.
        if (furniture && RemoveNestAvailable)
            buttons.push_back(Record(REMOVE_NEST_ICON, REMOVE_NEST_BUTTON_NAME, [this, place] {
                if (place) HandleOnRemoveNest(*place);
            }));
        for (const std::string& id : nests)
            buttons.push_back(Record(id, _dataManager->GetNameOfItem(id).value_or(id), [this, place, id] {
                if (place) HandleOnFurnitureItemClicked(*place, id);
            }));
    }
    _nonARCameraManager->SetCameraTarget(&target, false, true);
    GetNewInfiniteRadialMenu(NEST_MENU_NAME, std::move(buttons), target);
}

// Closing first and then calling CreateNestRadialMenu again makes the choices follow the slot's
// new state: if it is now empty and no nest is held, the player lands in the crafting menu.
void RadialMenuManager::HandleOnRemoveNest(TreeSlotEntity& slot) {
    FurnitureEntity* nest = slot.GetFurniture();
    if (!nest || RefuseInUse(*nest)) return;
    // A removed nest is gone: it does not go back to the inventory.
    _furnitureEntityManager->RemoveFurnitureFromWorld(nest->InstanceID());
    CloseAllMenus();
    CreateNestRadialMenu(slot, false);
}

// Same course as the nest menu, with the isNest test reversed, no switch that hides the remove
// button, and the crafting menu reached through the main menu.
void RadialMenuManager::CreateAmenityRadialMenu(TreeSlotEntity& slot) {
    Engine::SceneObject& target = TargetOf(slot);
    if (!CanCreateMenu(AMENITY_MENU_NAME, target)) return;
    FurnitureEntity* furniture = slot.GetFurniture();
    std::vector<std::string> amenities;
    for (const std::string& id : _playerManager->GetFurnitureItemsInInventory())
        if (const FurnitureData* data = _dataManager->GetFurnitureDataByID(id); data && !data->isNest)
            amenities.push_back(id);
    if (!furniture && amenities.empty()) {
        _mainMenu->ChangeActiveMenu(Menu::InventoryCrafting);
        // The view is changed only if the crafting menu really became the active one, since the
        // request above may have led to another menu.
        if (_mainMenu->ActiveMenu() == _craftingMenuRefactor)
            _craftingMenuRefactor->ChangeView(AmenitiesView);
        return;
    }
    _currentSlot = &slot;
    const Engine::Handle<TreeSlotEntity> place(&slot);
    std::vector<RadialMenuButtonData> buttons;
    if (!furniture || !IsInUse(*furniture)) {
        if (furniture)
            buttons.push_back(Record(REMOVE_AMENITY_ICON, REMOVE_AMENITY_BUTTON_NAME, [this, place] {
                if (place) HandleOnRemoveAmenity(*place);
            }));
        for (const std::string& id : amenities)
            buttons.push_back(Record(id, _dataManager->GetNameOfItem(id).value_or(id), [this, place, id] {
                if (place) HandleOnFurnitureItemClicked(*place, id);
            }));
    }
    _nonARCameraManager->SetCameraTarget(&target, false, true);
    GetNewInfiniteRadialMenu(AMENITY_MENU_NAME, std::move(buttons), target);
}

void RadialMenuManager::HandleOnRemoveAmenity(TreeSlotEntity& slot) {
    FurnitureEntity* amenity = slot.GetFurniture();
    if (!amenity || RefuseInUse(*amenity)) return;
    // The data id is read while the amenity is still in the world; after the removal the pointer
    // must not be used. Unlike a nest, the amenity returns to the inventory, so the menu reopened
    // below can offer it again.
    _playerManager->AddItem(amenity->DataID(), 1);
    _furnitureEntityManager->RemoveFurnitureFromWorld(amenity->InstanceID());
    CloseAllMenus();
    CreateAmenityRadialMenu(slot);
}

// Shared by the nest and amenity menus, so the old and the new piece may be of different kinds.
// For example, a nest placed over an amenity gives back the amenity, destroys it, creates the
// nest, closes all menus and goes on to the bird selection.
void RadialMenuManager::HandleOnFurnitureItemClicked(TreeSlotEntity& slot, const std::string& itemID) {
    FurnitureEntity* old = slot.GetFurniture();
    if (old && RefuseInUse(*old)) return;
    // The item is taken before anything changes in the tree: without it nothing is placed or lost.
    if (!_playerManager->RemoveItem(itemID, 1)) {
        Engine::Log::Warning("No " + itemID + " to place in " + slot.TreeSlotID);
        CloseAllMenus();
        return;
    }
    // Remembered before Destroy, because the old pointer says nothing reliable afterwards.
    const bool replaced = old != nullptr;
    if (old) {
        // A replaced amenity goes back to the inventory; a replaced nest does not.
        if (!old->IsNest()) _playerManager->AddItem(old->DataID(), 1);
        // The old piece goes before the new one is created in the same slot.
        old->Destroy();
    }
    FurnitureEntity* created = _furnitureEntityManager->CreateFurnitureInWorldFromDataID(itemID, slot);
    if (replaced)
        CloseAllMenus();
    else
        CloseMenu(true);
    if (!created) return;
    // A new amenity leads back to the amenity menu, built on the slot the created piece reports; a
    // new nest leads to the choice of a bird.
    if (!created->IsNest()) {
        if (created->TreeSlot) CreateAmenityRadialMenu(*created->TreeSlot);
        return;
    }
    CreateOrSkipBirdAndFurnitureSelectionMenu(*created);
}

// "Unlock".

void RadialMenuManager::CreateUnlockRadialMenu(TreeSlotEntity& slot) {
    if (!CanCreateMenu(UNLOCK_MENU_NAME, slot.GetSceneObject())) return;
    _currentSlot = &slot;
    const Engine::Handle<TreeSlotEntity> locked(&slot);
    // A slot without data leaves the cost unset. The button is still made, but
    // HandleOnSlotUnlocked then returns without doing anything.
    std::optional<QuantityTuple> cost;
    if (const TreeSlotData* data = slot.Data()) cost = data->UnlockCost;
    std::vector<RadialMenuButtonData> buttons;
    buttons.push_back(Record(
        UNLOCK_ICON, UNLOCK_BUTTON_NAME,
        [this, locked] {
            if (locked) HandleOnSlotUnlocked(*locked);
        },
        std::nullopt, cost));
    GetNewInfiniteRadialMenu(UNLOCK_MENU_NAME, std::move(buttons), slot.GetSceneObject());
}

void RadialMenuManager::HandleOnSlotUnlocked(TreeSlotEntity& slot) {
    const TreeSlotData* data = slot.Data();
    // Missing data or too few of the required items ends the click with the menu still open; it
    // closes only after a successful unlock.
    if (!data || !_playerManager->HasRequiredItem(data->UnlockCost)) return;
    // Recorded only once paid: a refused payment leaves the slot locked in the save too.
    if (!slot.PayToUnlock()) return;
    _playerManager->SetTreeSlotUnlocked(data->id);
    CloseMenu(true);
}

} // namespace Quillmere
