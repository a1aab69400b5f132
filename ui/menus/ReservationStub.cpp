/*
 * Fills a reservation row, counts its time down and turns a confirmed tap into a guest in the
 * nest. The factory creates the row, SetElements binds the reservation and slot, and the picture
 * follows when its request is answered. A tap goes through OpenCheckinPanel to the popup, whose
 * confirm calls CheckIn. CheckIn tests everything again, because the reservation, the slot and the
 * nest can all change while the popup is open.
 */
#include "ui/menus/ReservationStub.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/services/TimeManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "interaction/radial/RadialMenuManager.h"
#include "shared/extensions/TimeSpanExtension.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/ReservationManager.h"

namespace Quillmere {

ReservationStub* ReservationStub::Factory::Create(Engine::Transform& parent, Reservation reservation,
                                                  TreeSlotEntity* currentSlot) {
    ReservationStub* stub = BuildUnder(parent.GetSceneObject());
    const BirdInstance& bird = reservation->birdInstance;
    stub->GetSceneObject().SetName(bird.GetVIPOrDataID());
    // Filling comes before the picture request, so the image part has been looked up even if the
    // request is answered immediately.
    stub->SetElements(reservation, currentSlot, bird.IsVIP());
    _assetManager->GetSpriteByIDAsync(
        bird.GetVIPOrDataID(),
        [row = Engine::Handle<ReservationStub>(stub)](std::shared_ptr<const Engine::Sprite> sprite) {
            if (row) row->SetSprite(std::move(sprite));
        });
    return stub;
}

void ReservationStub::Factory::Initialise(AssetManager& assetManager) {
    _assetManager = &assetManager;
}

void ReservationStub::Initialise(LocalisationManager& localisationManager, DataManager& dataManager,
                                 BirdEntityManager& birdEntityManager, ReservationManager& reservationManager,
                                 RadialMenuManager& radialMenuManager,
                                 BirdPlacementPanel& birdPlacementPanel) {
    _localisationManager = &localisationManager;
    _dataManager = &dataManager;
    _birdEntityManager = &birdEntityManager;
    _reservationManager = &reservationManager;
    _radialMenuManager = &radialMenuManager;
    _birdPlacementPanel = &birdPlacementPanel;
}

// Awake and SetElements both call this. Whichever runs first does the lookups, and the flag makes
// the later call return at once.
void ReservationStub::EnsureCreated() {
    if (_created) return;
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    Engine::SceneObject* stub = self.FindChild(StubPath);
    _button = stub ? stub->GetComponent<Engine::Button>() : nullptr;
    if (Engine::SceneObject* name = self.FindChild(NamePath)) _name = name->GetComponent<Engine::Text>();
    if (Engine::SceneObject* duration = self.FindChild(DurationPath))
        _duration = duration->GetComponent<Engine::Text>();
    if (Engine::SceneObject* image = self.FindChild(ImagePath)) _image = image->GetComponent<Engine::Image>();
    _vib = self.FindChild(VIBPath);
}

void ReservationStub::SetElements(Reservation reservation, TreeSlotEntity* currentSlot, bool isVIB) {
    EnsureCreated();
    if (!_image) return;
    _reservation = std::move(reservation);
    _currentSlot = currentSlot;
    const BirdInstance& bird = _reservation->birdInstance;
    std::string nameID;
    // A VIP takes its name from the VIP data and not from its species, even though it may have a
    // species id as well.
    if (bird.IsVIP()) {
        if (const VIPData* vip = _dataManager->GetVIPItemDataByID(bird.VIPID)) nameID = vip->name;
    } else if (const BirdData* species = _dataManager->GetBirdDataByID(bird.DataID)) {
        nameID = species->name;
    }
    if (_name) _name->SetText(_localisationManager->GetStringByID(nameID));
    if (_button) _tap = _button->OnClick.SubscribeScoped([this] { OpenCheckinPanel(); });
    if (_vib) _vib->SetActive(isVIB);
    // A row filled while active counts down at once.
    if (GetSceneObject().IsActiveInHierarchy()) {
        // OnEnable may already have started a Counter that is waiting for a reservation. Without
        // this stop, two routines would write the same label.
        StopAllRoutines();
        StartRoutine(Counter());
    }
}

void ReservationStub::SetSprite(std::shared_ptr<const Engine::Sprite> sprite) {
    if (_image) _image->SetSprite(std::move(sprite));
}

// A row without a button reports false here, and the setter below has no effect on it.
bool ReservationStub::Enabled() const {
    return _button && _button->GetInteractable();
}

void ReservationStub::Enabled(bool enabled) {
    if (_button) _button->SetInteractable(enabled);
}

void ReservationStub::OnEnable() {
    StopAllRoutines();
    StartRoutine(Counter());
}

void ReservationStub::OnDisable() {
    StopAllRoutines();
}

Engine::Routine ReservationStub::Counter() {
    // OnEnable can start this routine before SetElements has stored a reservation, so it waits
    // frame by frame until there is one.
    while (!_reservation)
        co_await Engine::NextFrame{};
    // A reservation without a time limit has no countdown to show.
    if (_reservation->maxTime <= 0) {
        if (_duration) _duration->SetText("");
        co_return;
    }
    // The clock is read only here. After that the routine subtracts one per wait, so any drift
    // lasts until the row is activated or filled again and a new Counter starts.
    std::int64_t remaining =
        _reservation->maxTime - _reservation->SpentDuration(TimeManager::GetCurrentTimeStamp());
    while (true) {
        // The subtraction comes before the display: with 90 seconds left the first text shows 89.
        // With 1 left, or when already overdue, the result is below 1 and the last-chance text
        // appears at once. The routine then ends, and the row itself stays.
        --remaining;
        if (remaining < 1) {
            if (_duration) _duration->SetText(_localisationManager->GetStringByID("LASTCHANCE"));
            co_return;
        }
        if (_duration) {
            using Tarnwick::Extensions::TimeSpanExtension;
            const std::string clock = TimeSpanExtension::ToPrettyString(std::chrono::seconds(remaining));
            // The label either places the time in its slot or is followed by it.
            const std::string label = _localisationManager->GetStringByID("TIMELEFT");
            _duration->SetText(label.find("[0]") != std::string::npos
                                   ? _localisationManager->GetStringByID("TIMELEFT", {clock})
                                   : label + clock);
        }
        co_await Engine::WaitForSeconds{1.0f};
    }
}

void ReservationStub::OpenCheckinPanel() {
    if (!_reservation || !_currentSlot) return;
    // The popup can outlive this row, since reopening the menu rebuilds the rows. The confirm
    // callback therefore holds a handle and does nothing once the row is gone.
    _birdPlacementPanel->Show(
        _reservation,
        [row = Engine::Handle<ReservationStub>(this)] {
            if (row) row->CheckIn();
        },
        _currentSlot->GetFurniture());
}

// The order matters: all the tests come first, then the bird is created, and only then are the
// reservation and the charge spent. An early return thus costs the player nothing.
void ReservationStub::CheckIn() {
    if (!_reservation || !_currentSlot) return;
    FurnitureEntity* nest = _currentSlot->GetFurniture();
    if (!nest) return;
    // The search compares shared pointers, so it looks for this very reservation and not for
    // another one with an equal guest.
    const auto& stored = _reservationManager->GetReservations();
    // An expired or already seated reservation must not seat a second guest.
    if (std::find(stored.begin(), stored.end(), _reservation) == stored.end()) return;
    if (!nest->AnyAvailableAttachPoint() || !nest->HasCharges()) return;
    BirdEntity* bird = nullptr;
    try {
        // The bird gets its own copy of the guest's data, so the entity in the world and the
        // reservation do not share one BirdInstance.
        bird = _birdEntityManager->CreateBirdInWorldFromInstance(
            std::make_shared<BirdInstance>(_reservation->birdInstance), *nest);
    } catch (const std::exception& error) {
        // Creation failed before anything was removed or charged, so the reservation stays stored,
        // the menu stays open and the player can try again.
        Engine::Log::Error(std::string("Check-in failed: ") + error.what());
        return;
    }
    _reservationManager->RemoveReservation(_reservation);
    nest->UseCharge();
    _radialMenuManager->CreateCloseMenu(*bird);
    // A row with no reservation menu above it skips the closing; the check-in is already complete
    // by then.
    if (auto* menu = GetSceneObject().GetComponentInParent<ReservationMenuRefactor>(true)) menu->CloseMenu();
}

} // namespace Quillmere
