// The radial menus of a guest bird and of a growing plant.

#include <stdexcept>
#include <string>

#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/data/WorldObjectInstances.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialButton.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/PopUpManager.h"
#include "ui/screens/SkipPanel.h"
#include "ui/screens/VIPInfoPanel.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/TreeSlotManager.h"

namespace Quillmere {
namespace {

// The hurry price as the dial shows it: the hurry currency's glyph, then the amount.
std::string HurryPriceText(const IHurryable& hurryable) {
    // Glyph and amount are joined without a space. The `_HC` key is fixed, so the glyph stays the
    // same whatever id the cost itself carries.
    return GameConstants::CURRENCYID_TO_EMOJIINDEX.at("_HC") + std::to_string(hurryable.HurryCost().quant);
}

} // namespace

// Gives null for a bird without an instance, so callers must accept a missing slot.
TreeSlotEntity* RadialMenuManager::SlotOf(const BirdEntity& bird) const {
    return bird.Instance ? _treeSlotManager->GetTreeSlotEntityByID(bird.Instance->SlotID) : nullptr;
}

// Chooses the menu by what the guest's current step needs: a step that involves items gets the
// "Happiness" menu, any other the "Sleep" menu. Both builders dereference `bird.Instance`, so the
// guest must have one. Callers close the old menus first.
void RadialMenuManager::OpenNextStepMenu(BirdEntity& bird) {
    if (bird.DoesHappinessStepInvolveItems(bird.HappinessStep()))
        CreateBirdHappinessMenu(bird, bird.CurrentHappinessItems());
    else
        CreateBirdSleepMenu(bird, SlotOf(bird));
}

// "BirdHurry".

void RadialMenuManager::CreateHurryRadialMenu(BirdEntity& bird) {
    // The check comes before any state is written, so a refused menu leaves the current slot, the
    // watched bird and the camera as they were.
    if (!CanCreateMenu(BIRD_HURRY_MENU_NAME, bird.GetSceneObject())) return;
    _currentSlot = SlotOf(bird);
    SetTargetBird(&bird);
    // The button and update callbacks run after this method has returned, so they hold a handle
    // and test it before each use instead of keeping a reference to the bird.
    const Engine::Handle<BirdEntity> guest(&bird);
    std::vector<RadialMenuButtonData> buttons;
    buttons.push_back(GenerateBirdInfoButton(*bird.Instance));
    // With the gate shut the menu still opens, with only the info and camera buttons. The cost
    // given here is the starting one; the update callback rewrites the price text.
    if (EntitiesHurryable)
        buttons.push_back(Record(
            HURRY_ICON, HURRY_BUTTON_NAME,
            [this, guest] {
                if (guest) HandleOnHurried(*guest, true);
            },
            std::nullopt, bird.HurryCost()));
    buttons.push_back(GenerateCameraButton(bird.GetSceneObject()));
    _nonARCameraManager->SetCameraTarget(&bird.GetSceneObject(), false, true);
    RadialMenu* menu =
        GetNewInfiniteRadialMenu(BIRD_HURRY_MENU_NAME, std::move(buttons), bird.GetSceneObject());
    menu->SetUpdate([this, guest](RadialMenu& self) {
        if (guest) HandleOnBirdHurryMenuUpdate(*guest, self);
    });
}

// Runs as the menu's update and has two outcomes: while the guest can be hurried it refreshes the
// price, and once it no longer can be, it swaps the whole stack for the next step's menu.
void RadialMenuManager::HandleOnBirdHurryMenuUpdate(BirdEntity& bird, RadialMenu& menu) {
    if (bird.CanBeHurried()) {
        // The lookup gives null when the menu was built with `EntitiesHurryable` false, since the
        // button was then left out.
        if (RadialButton* hurry = menu.GetButtonByName(HURRY_BUTTON_NAME))
            hurry->SetQuantityTupleText(HurryPriceText(bird), std::nullopt);
        return;
    }
    // Closing comes first so that the next step's menu does not stack on this one. `menu` is among
    // those closed, so it must not be used from here on.
    CloseAllMenus();
    OpenNextStepMenu(bird);
}

// Hurrying.

void RadialMenuManager::HandleOnHurried(IHurryable& hurryable, bool closeMenus) {
    // Asked again at the tap because the cooldown may have ended since the button was built.
    // `closeMenus` matters only when the player can pay; the popup branch does not read it. With a
    // cost of 5 and 3 held, the popup appears and nothing is hurried.
    if (!hurryable.CanBeHurried()) return;
    const QuantityTuple cost = hurryable.HurryCost();
    if (_playerManager->HasRequiredItem(cost.id, cost.quant)) {
        HurryEntity(hurryable, closeMenus);
        return;
    }
    // The menus stay open behind the popup.
    _popUpManager->ShowGenericPopup(
        _localisationManager->GetStringByID("MOBUCKSTITLE"),
        _localisationManager->GetStringByID("MOBUCKSDESC"),
        [this] {
            // Only accepting the offer closes the menus, before the shop opens. The other callback
            // is empty, so declining leaves the stack as it was.
            CloseAllMenus();
            _mainMenu->ChangeActiveMenu(Menu::CashShop);
        },
        [] {});
}

// Serves guests and plants alike. The menus close before `Hurry()`, so a follow-up menu for a
// guest is built after the old ones have been told to close.
void RadialMenuManager::HurryEntity(IHurryable& hurryable, bool closeMenus) {
    if (closeMenus)
        CloseAllMenus();
    else
        CloseMenu(true);
    // The cast separates guests from everything else that can be hurried. Something that is not a
    // bird, such as a plant, has no next step and is finished after `Hurry()`.
    auto* bird = dynamic_cast<BirdEntity*>(&hurryable);
    if (!bird) {
        hurryable.Hurry();
        return;
    }
    const Engine::Handle<BirdEntity> guest(bird);
    // Read before `Hurry()` so that it tells where the guest was at the tap, whatever the call
    // changes in the instance.
    const bool visiting = bird->Instance && !bird->Instance->FurnitureVisitID.empty();
    bird->Hurry();
    // A guest at an amenity flies home; its landing opens its menu.
    if (visiting) return;
    // The one log line covers two cases: the bird is gone after `Hurry()`, or it is still on
    // cooldown. Either way there is no step to offer yet.
    if (!guest || guest->IsOnCooldown()) {
        Engine::Log::Info("tried to bring up a hurry menu on a bird that doesn't exist");
        return;
    }
    OpenNextStepMenu(*guest);
}

// "Happiness".

void RadialMenuManager::CreateBirdHappinessMenu(BirdEntity& bird, const QuantityTuple& happinessItem) {
    TreeSlotEntity* slot = SlotOf(bird);
    // Stricter than the hurry and sleep builders: it also refuses when another slot is current.
    // Both tests run before any state changes.
    if (IsOtherSlotCurrent(slot) || !CanCreateMenu(HAPPINESS_MENU_NAME, bird.GetSceneObject())) return;
    SetTargetBird(&bird);
    _currentSlot = slot;
    bool furniture = false;
    // `furniture` starts as false and the catch leaves it so, which sends an unknown id down the
    // counted branch below.
    try {
        furniture = _dataManager->GetItemTypeFromID(happinessItem.id) == ItemType::Furniture;
    } catch (const std::invalid_argument&) {
        // An id of no known kind is served as an ingredient would be.
    }
    // Whether this optional is set decides if the item button exists at all. An ingredient shows
    // held over wanted: 2 held and 3 wanted gives "2/3". Furniture that is not a nest leaves it
    // unset while `AmenitiesAvailable` is false, and the menu then has only the info button.
    std::optional<std::string> text;
    if (!furniture)
        text = std::to_string(_playerManager->GetItemQuant(happinessItem.id)) + "/" +
               std::to_string(happinessItem.quant);
    else if (_dataManager->IsItemNest(happinessItem.id) || AmenitiesAvailable)
        text = "";
    std::vector<RadialMenuButtonData> buttons;
    if (text) {
        const Engine::Handle<BirdEntity> guest(&bird);
        // The item's id doubles as its icon, and also stands in for the name when the data has
        // none. The last argument marks the quantity as updatable.
        buttons.push_back(Record(
            happinessItem.id, _dataManager->GetNameOfItem(happinessItem.id).value_or(happinessItem.id),
            [this, guest, happinessItem] {
                if (guest) HandleBirdHappinessItemClick(*guest, happinessItem);
            },
            text, happinessItem, true));
    }
    buttons.push_back(GenerateBirdInfoButton(*bird.Instance));
    _nonARCameraManager->SetCameraTarget(&bird.GetSceneObject(), false, true);
    GetNewInfiniteRadialMenu(HAPPINESS_MENU_NAME, std::move(buttons), bird.GetSceneObject());
}

void RadialMenuManager::HandleBirdHappinessItemClick(BirdEntity& bird, const QuantityTuple& item) {
    // Without the item the step is not done: the skip panel opens over the menu, which stays open,
    // and the step moves on only if the panel calls back.
    if (!bird.HasHappinessItem(item)) {
        TreeSlotEntity* slot = CurrentSlot();
        _skipPanel->Show(bird, slot ? slot->GetFurniture() : nullptr, item,
                         [this] { HandleSkipHappinessStep(); });
        return;
    }
    const Engine::Handle<BirdEntity> guest(&bird);
    bird.DoCurrentHappinessTask();
    CloseAllMenus();
    if (!guest) return;
    // A guest sent to an amenity gets its menu when it lands back.
    const std::string& visit = guest->Instance->FurnitureVisitID;
    // Both conditions are needed: a visit id whose furniture can no longer be found does not count
    // as a visit, and the guest gets its hurry menu at once.
    if (!visit.empty() && _furnitureEntityManager->GetFurniture(visit)) return;
    CreateHurryRadialMenu(*guest);
}

void RadialMenuManager::HandleSkipHappinessStep() {
    // The bird is the one watched when the panel calls back, not the one the panel was opened for.
    // Holding it in a local handle keeps it reachable even if closing the menu changes the watched
    // bird.
    const Engine::Handle<BirdEntity> guest(TargetBird());
    if (!guest) return;
    guest->SkipCurrentHappinessTask(false);
    CloseMenu(true);
    if (!guest) return;
    CreateHurryRadialMenu(*guest);
    // The new menu stands without a target bird: the guest's flights do not reopen it.
    SetTargetBird(nullptr);
}

// "Sleep".

void RadialMenuManager::CreateBirdSleepMenu(BirdEntity& bird, TreeSlotEntity* treeSlot) {
    // Makes the given slot current without comparing it with the one already current. `treeSlot`
    // may be null, as `SlotOf` can return null.
    if (!CanCreateMenu(SLEEP_MENU_NAME, bird.GetSceneObject())) return;
    SetTargetBird(&bird);
    _currentSlot = treeSlot;
    std::vector<RadialMenuButtonData> buttons;
    buttons.push_back(GenerateBirdInfoButton(*bird.Instance));
    buttons.push_back(GenerateBirdSleepButton(bird));
    // `HandleCameraButton` ignores its argument, so this choice only decides whose handle must
    // still be alive for the tap to work: the slot's, or the bird's when there is no slot.
    buttons.push_back(GenerateCameraButton(treeSlot ? treeSlot->GetSceneObject() : bird.GetSceneObject()));
    _nonARCameraManager->SetCameraTarget(&bird.GetSceneObject(), false, true);
    GetNewInfiniteRadialMenu(SLEEP_MENU_NAME, std::move(buttons), bird.GetSceneObject());
}

RadialMenuButtonData RadialMenuManager::GenerateBirdSleepButton(BirdEntity& bird) {
    const Engine::Handle<BirdEntity> guest(&bird);
    const std::size_t steps = bird.Instance->HappinessStepsCompleted.size();
    // Steps count from zero, so the last one is the size less one. With 4 entries, step 3 gives 3
    // + 1 == 4 and the check-out button; step 2 falls through to sleep or wake.
    if (static_cast<std::size_t>(bird.HappinessStep()) + 1 == steps)
        return Record(CHECKOUT_ICON, CHECK_OUT_BUTTON_NAME, [this, guest] {
            CloseAllMenus();
            if (guest) guest->SkipCurrentHappinessTask(true);
        });
    // Only `Wake` has its own look; every other activity that reaches this line is shown as sleep.
    const bool wake = bird.GetActivity(bird.HappinessStep()) == BirdActivity::Wake;
    return Record(wake ? WAKE_ICON : SLEEP_ICON, wake ? WAKE_BUTTON_NAME : SLEEP_BUTTON_NAME, [this, guest] {
        CloseAllMenus();
        if (!guest) return;
        guest->SkipCurrentHappinessTask(true);
        if (!guest) return;
        // Tested after the step has been completed, so it looks at the new step. With a count of
        // 4, step 2 opens the hurry menu, while step 3 goes on to the nest's own menu. The cast
        // precedes the subtraction, so a count of 0 gives -1 and does not wrap.
        if (guest->HappinessStep() < static_cast<std::int32_t>(guest->StepCount()) - 1) {
            CreateHurryRadialMenu(*guest);
            return;
        }
        // A guest without a slot, or a slot without furniture, ends here with no menu open.
        TreeSlotEntity* slot = SlotOf(*guest);
        if (FurnitureEntity* nest = slot ? slot->GetFurniture() : nullptr)
            CreateOrSkipBirdAndFurnitureSelectionMenu(*nest);
    });
}

// The shared buttons.

RadialMenuButtonData RadialMenuManager::GenerateBirdInfoButton(const BirdInstance& birdInstance) {
    // The lambda captures the instance by value, so the card shows the guest as it was when the
    // menu was built and needs no handle.
    return Record(BIRD_INFO_ICON, BIRD_INFO_BUTTON_NAME,
                  [this, birdInstance] { OpenBirdInfoPanel(birdInstance); });
}

void RadialMenuManager::OpenBirdInfoPanel(const BirdInstance& birdInstance) {
    const BirdData* species = _dataManager->GetBirdDataByID(birdInstance.DataID);
    if (!species) {
        Engine::Log::Warning("No bird card for " + birdInstance.DataID + ": the species is unknown");
        return;
    }
    // The second argument is null for an ordinary guest; VIP data is looked up only when the
    // instance says it is one.
    _vipInfoPanel->Show(*species, birdInstance.IsVIP() ? _dataManager->GetVIPItemDataByID(birdInstance.VIPID)
                                                       : nullptr);
}

RadialMenuButtonData RadialMenuManager::GenerateCameraButton(Engine::SceneObject& target) {
    return Record(CAMERA_ICON, CAMERA_BUTTON_NAME,
                  [this, subject = Engine::Handle<Engine::SceneObject>(&target)] {
                      if (subject) HandleCameraButton(*subject);
                  });
}

void RadialMenuManager::HandleCameraButton(Engine::SceneObject&) {
    _mainMenu->ChangeActiveMenu(Menu::Camera);
}

// "PlantHurry" and "CloseMenu".

void RadialMenuManager::CreateHurryRadialMenu(PlantEntity& plant) {
    // Hurrying is this menu's only button, so a shut gate refuses the whole menu, where a guest's
    // hurry menu merely loses a button.
    if (!CanCreateMenu(PLANT_HURRY_MENU_NAME, plant.GetSceneObject()) || !EntitiesHurryable) return;
    _currentSlot = plant.TreeSlot;
    const Engine::Handle<PlantEntity> growing(&plant);
    std::vector<RadialMenuButtonData> buttons;
    buttons.push_back(Record(
        HURRY_ICON, HURRY_BUTTON_NAME,
        [this, growing] {
            if (growing) HandleOnHurried(*growing, true);
        },
        std::nullopt, plant.HurryCost()));
    RadialMenu* menu =
        GetNewInfiniteRadialMenu(PLANT_HURRY_MENU_NAME, std::move(buttons), plant.GetSceneObject());
    menu->SetUpdate([this, growing](RadialMenu& self) {
        if (growing) HandleOnPlantHurryMenuUpdate(*growing, self);
    });
}

void RadialMenuManager::HandleOnPlantHurryMenuUpdate(PlantEntity& plant, RadialMenu& menu) {
    // A plant has no next step, so the end of its wait closes the stack and opens nothing. The
    // return keeps the closed menu from being touched.
    if (!plant.CanBeHurried()) {
        CloseAllMenus();
        return;
    }
    if (RadialButton* hurry = menu.GetButtonByName(HURRY_BUTTON_NAME))
        hurry->SetQuantityTupleText(HurryPriceText(plant), std::nullopt);
}

// Unlike the other builders here, it makes no `CanCreateMenu` call itself and leaves the current
// slot alone. The button list is empty; the bird is watched so that its flights are followed.
void RadialMenuManager::CreateCloseMenu(BirdEntity& bird) {
    SetTargetBird(&bird);
    GetNewInfiniteRadialMenu("CloseMenu", {}, bird.GetSceneObject());
    _nonARCameraManager->SetCameraTarget(&bird.GetSceneObject(), false, true);
}

} // namespace Quillmere
