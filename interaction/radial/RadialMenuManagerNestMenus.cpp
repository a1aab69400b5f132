// The radial menus of a placed nest or amenity: check a guest in, change the nest, clean it; and the
// nest buttons no menu offers.

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "core/data/WorldObjectInstances.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "interaction/panels/CleaningConfirmationPanel.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/VideoAdManager.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/AmenityEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/ReservationManager.h"

namespace Quillmere {

// Amenities and nests part here. An amenity in use opens the reservation list and then its own
// menu as well, while a free one opens just the menu. A nest needs a free attach point. Nothing
// happens while another slot is current.
void RadialMenuManager::CreateOrSkipBirdAndFurnitureSelectionMenu(FurnitureEntity& furniture) {
    if (IsOtherSlotCurrent(furniture.TreeSlot)) return;
    if (dynamic_cast<AmenityEntity*>(&furniture)) {
        _currentSlot = furniture.TreeSlot;
        if (IsInUse(furniture)) CreateOrSkipBirdSelectionMenu(furniture);
        CreateBirdAndFurnitureSelectionMenu(furniture);
        return;
    }
    // A full nest opens nothing, and leaves no slot current behind.
    if (!furniture.AnyAvailableAttachPoint()) return;
    _currentSlot = furniture.TreeSlot;
    CreateBirdAndFurnitureSelectionMenu(furniture);
}

// `HasCharges()` picks exactly one of two buttons, guests with charges left or cleaning without,
// so the menu is never empty. The change button depends only on its gate. The current slot is not
// set here, which is why the method above does it first.
void RadialMenuManager::CreateBirdAndFurnitureSelectionMenu(FurnitureEntity& furniture) {
    if (!CanCreateMenu(BIRD_AND_FURNITURE_MENU_NAME, furniture.GetSceneObject())) return;
    std::vector<RadialMenuButtonData> buttons;
    if (furniture.HasCharges()) buttons.push_back(GenerateBirdButton(furniture));
    if (RemoveNestAvailable) buttons.push_back(GenerateFurnitureButton(furniture));
    if (!furniture.HasCharges()) buttons.push_back(GenerateCleanNestButton(furniture));
    _nonARCameraManager->SetCameraTarget(&furniture.GetSceneObject(), false, true);
    GetNewInfiniteRadialMenu(BIRD_AND_FURNITURE_MENU_NAME, std::move(buttons), furniture.GetSceneObject());
}

void RadialMenuManager::CreateOrSkipBirdSelectionMenu(FurnitureEntity& furniture) {
    _currentSlot = furniture.TreeSlot;
    // Watching stops so that a guest's flights no longer steer the menus once the list is open.
    // This happens even for furniture without a slot, for which no list opens.
    SetTargetBird(nullptr);
    if (furniture.TreeSlot) _reservationMenuRefactor->OpenMenu(*furniture.TreeSlot);
}

// The buttons.

RadialMenuButtonData RadialMenuManager::GenerateBirdButton(FurnitureEntity& furniture) {
    return Record(BIRDS_ICON, BIRDS_BUTTON_NAME, [this, nest = Engine::Handle<FurnitureEntity>(&furniture)] {
        if (nest) CreateOrSkipBirdSelectionMenu(*nest);
    });
}

RadialMenuButtonData RadialMenuManager::GenerateFurnitureButton(FurnitureEntity& furniture) {
    return Record(NESTS_ICON, NESTS_BUTTON_NAME, [this, nest = Engine::Handle<FurnitureEntity>(&furniture)] {
        if (nest) HandleOnFurnitureButtonPressed(*nest);
    });
}

void RadialMenuManager::HandleOnFurnitureButtonPressed(FurnitureEntity& furniture) {
    if (furniture.TreeSlot) CreateNestRadialMenu(*furniture.TreeSlot, false);
}

RadialMenuButtonData RadialMenuManager::GenerateCleanNestButton(FurnitureEntity& furniture) {
    const Engine::Handle<FurnitureEntity> nest(&furniture);
    // Kept in a member, so each newly built clean button replaces it, and a tap subscribes
    // whichever callback is stored at that moment.
    _doHandleOnCleaningConfirmationClosed = [this, nest] {
        if (nest) HandleOnCleaningConfirmationClosed(*nest);
    };
    return Record(CLEAN_ICON, CLEAN_NEST_NAME, [this, nest] {
        if (!nest) return;
        _cleaningConfirmationPanel->Show(*nest);
        // Subscribed on the tap and not when the menu is built, so only a panel opened from this
        // button leads to a rebuild. Assigning replaces an earlier subscription.
        _cleaningConfirmationHiding =
            _cleaningConfirmationPanel->OnHiding().SubscribeScoped(_doHandleOnCleaningConfirmationClosed);
    });
}

void RadialMenuManager::HandleOnCleaningConfirmationClosed(FurnitureEntity& furniture) {
    // Dropping the subscription makes this a single reaction: later hidings of the panel do
    // nothing here until the clean button is tapped again.
    _cleaningConfirmationHiding.Reset();
    // The old menu has the same id and object as the one about to be built, so it must go first or
    // `CanCreateMenu` would refuse the new one.
    CloseMenu(true);
    // Rebuilt for the nest as it is now: "BIRDS" when the cleaning gave its charges back.
    CreateBirdAndFurnitureSelectionMenu(furniture);
}

// Offered by no menu.

RadialMenuButtonData RadialMenuManager::GenerateWatchVideoButton(FurnitureEntity& furniture) {
    return Record(WATCH_VIDEO_ICON, WATCH_VIDEO_NAME,
                  [this, nest = Engine::Handle<FurnitureEntity>(&furniture)] {
                      CloseAllMenus();
                      // The video's callback runs later, so it carries the handle on and tests it
                      // again before giving the charges back.
                      _videoAdManager->ShowVideo([nest] {
                          if (nest) nest->RegainAllCharges();
                      });
                  });
}

RadialMenuButtonData RadialMenuManager::GenerateZoomButton(Engine::SceneObject& target) {
    // The icon follows the zoom state at the moment of building, but the name is the same in both
    // states, so a search by name finds the button either way.
    return Record(_nonARCameraManager->IsZoomedIn() ? ZOOM_OUT_ICON : ZOOM_IN_ICON, ZOOM_IN_OUT_BUTTON_NAME,
                  [this, focus = Engine::Handle<Engine::SceneObject>(&target)] {
                      if (focus) HandleZoomClick(*focus, false);
                  });
}

void RadialMenuManager::HandleZoomClick(Engine::SceneObject& target, bool zoomOnly) {
    _nonARCameraManager->SetCameraTarget(&target, false, zoomOnly);
}

void RadialMenuManager::HandleOnBirdItemClicked(std::shared_ptr<ReservationInstance> reservation) {
    if (!reservation) return;
    TreeSlotEntity* slot = CurrentSlot();
    // The nest is fixed when the guest is picked, not when the placement is confirmed. With no
    // current slot or no furniture the handle is empty, and confirming does nothing.
    FurnitureEntity* furniture = slot ? slot->GetFurniture() : nullptr;
    _birdPlacementPanel->Show(
        reservation,
        [this, reservation, nest = Engine::Handle<FurnitureEntity>(furniture)] {
            // Checked at confirmation because the nest may have been removed, filled or used up
            // while the panel was open.
            if (!nest || !nest->AnyAvailableAttachPoint() || !nest->HasCharges()) return;
            const auto& stored = _reservationManager->GetReservations();
            // Compares shared pointers, so it must be the very same reservation object, not an
            // equal one. One that has been removed meanwhile, or already checked in, stops here.
            if (std::find(stored.begin(), stored.end(), reservation) == stored.end()) return;
            BirdEntity* bird = nullptr;
            try {
                // The bird gets its own copy of the instance, so changes to it do not reach the
                // stored reservation.
                bird = _birdEntityManager->CreateBirdInWorldFromInstance(
                    std::make_shared<BirdInstance>(reservation->birdInstance), *nest);
            } catch (const std::exception& error) {
                Engine::Log::Error(std::string("Check-in failed: ") + error.what());
                return; // the reservation stays for another try
            }
            // Reservation and charge are spent only after the creation call has returned, so a
            // check-in that throws costs neither.
            _reservationManager->RemoveReservation(reservation);
            nest->UseCharge();
            CloseAllMenus();
            if (bird) CreateHurryRadialMenu(*bird);
        },
        furniture);
}

void RadialMenuManager::HandleOnBirdButtonPressed(FurnitureEntity& furniture) {
    CreateOrSkipBirdSelectionMenu(furniture);
}

void RadialMenuManager::HandleOnNestInfoClicked(FurnitureEntity& furniture) {
    // Furniture without an instance counts as unused. With 5 nest charges and 2 used, the log
    // reads 3.
    const int used = furniture.Instance ? furniture.Instance->chargesUsed : 0;
    Engine::Log::Info("Charges remaining: " + std::to_string(furniture.Data.nestCharges - used));
}

} // namespace Quillmere
