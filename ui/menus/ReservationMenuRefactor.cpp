/*
 * Shows the list of reservations as rows, one stub for each. Opening the menu and the creation of
 * a reservation both lead to RebuildItemPanels, which throws away the old rows and has the stub
 * factory make new ones. The ids in _disabledReservations outlast a rebuild, so
 * DisableReservations affects the present rows as well as those made later.
 */
#include "ui/menus/ReservationMenuRefactor.h"

#include <algorithm>

#include "core/services/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/framework/MainMenu.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/ReservationManager.h"

namespace Quillmere {

void ReservationMenuRefactor::OpenMenu(TreeSlotEntity& currentSlot) {
    // Stored before opening, because the rebuild hands the slot to each new row. Opening without
    // an argument uses the slot from the last such call.
    _currentSlot = &currentSlot;
    OpenMenu();
}

void ReservationMenuRefactor::OpenMenu() {
    MenuRefactorBase::OpenMenu();
    RebuildItemPanels();
}

void ReservationMenuRefactor::OnCreated() {
    MenuRefactorBase::OnCreated();
    // A menu woken before its injection (a rig's) has no reservations to follow.
    if (_reservationManager) {
        _reservationCreated = _reservationManager->OnReservationCreated.SubscribeScoped(
            [this](ReservationInstance&) { RebuildItemPanels(); });
    }
    _reservationCooldownLabel = GetSceneObject().FindChild(CooldownLabelPath);
    if (_reservationCooldownLabel) _reservationCooldownLabel->SetActive(false);
    if (Engine::Button* button = BuyAdvertisementButton())
        _adPress = button->OnClick.SubscribeScoped([this] { AdPress(); });
}

void ReservationMenuRefactor::OnEnable() {
    if (_audioManager)
        _audioManager->PlayAudioClipOneShot(panelHasVIB ? "SFX/Desk_Ring_VIB" : "SFX/Desk_Ring_",
                                            AudioGlobalClipTypes::SFX);
}

void ReservationMenuRefactor::RebuildItemPanels() {
    // Does nothing until both the manager and the factory are there, and then no event is raised
    // either.
    if (!_reservationManager || !_stubFactory) return;
    GenerateItemPanels(_reservationManager->GetReservations());
    OnItemPanelsRebuilt.Raise(*this);
}

void ReservationMenuRefactor::GenerateItemPanels(
    const std::vector<std::shared_ptr<ReservationInstance>>& reservations) {
    Engine::Transform* content = ContentParent();
    if (!content) return;
    // Children are destroyed only if rows were made before, so the first build leaves alone
    // whatever already lies under the content.
    if (!_reservationStubs.empty()) Tarnwick::Extensions::SceneObjectExtension::DestroyAllChildren(*content);
    _reservationStubs.clear();
    panelHasVIB = false;
    // A copy: a row's creation may not change the list, but its handlers are not ours to trust.
    const std::vector<std::shared_ptr<ReservationInstance>> list = reservations;
    for (const auto& reservation : list) {
        ReservationStub* stub = _stubFactory->Create(*content, reservation, _currentSlot.Get());
        const BirdInstance& bird = reservation->birdInstance;
        if (bird.IsVIP()) panelHasVIB = true;
        _reservationStubs.emplace_back(stub);
        const std::string& id = bird.GetVIPOrDataID();
        // A new row knows nothing of an earlier DisableReservations call, so the kept list is
        // applied to it here.
        if (_disabledReservations && std::find(_disabledReservations->begin(), _disabledReservations->end(),
                                               id) != _disabledReservations->end()) {
            stub->Enabled(false);
            Engine::Log::Info("Reservation stub for " + id + " disabled");
        }
    }
}

// Sets each row both ways: with rows A and B and the list {B}, A is enabled and B disabled. No
// list, or an empty one, enables every row.
void ReservationMenuRefactor::DisableReservations(std::optional<std::vector<std::string>> toDisable) {
    _disabledReservations = std::move(toDisable);
    for (const auto& stub : _reservationStubs) {
        if (!stub) continue;
        const auto& reservation = stub->ReservationInstance();
        const bool listed =
            _disabledReservations && reservation &&
            std::find(_disabledReservations->begin(), _disabledReservations->end(),
                      reservation->birdInstance.GetVIPOrDataID()) != _disabledReservations->end();
        stub->Enabled(!listed);
    }
}

Engine::RectTransform* ReservationMenuRefactor::GetBirdReservationStub(const std::string& id) const {
    for (const auto& stub : _reservationStubs) {
        if (!stub || !stub->ReservationInstance()) continue;
        const BirdInstance& bird = stub->ReservationInstance()->birdInstance;
        // A VIP answers to its own id and to its DataID, so a search for a DataID may return a
        // VIP's row. The first match in list order wins.
        if (bird.DataID == id || (bird.IsVIP() && bird.VIPID == id))
            return dynamic_cast<Engine::RectTransform*>(&stub->GetSceneObject().GetTransform());
    }
    return nullptr;
}

Engine::Button* ReservationMenuRefactor::BuyAdvertisementButton() {
    // A button once found is kept; while there is none, each call searches again.
    if (!_advertisingButton) {
        if (Engine::SceneObject* button = GetSceneObject().FindChild(AdvertisingButtonPath))
            _advertisingButton = button->GetComponent<Engine::Button>();
    }
    return _advertisingButton.Get();
}

void ReservationMenuRefactor::AdPress() {
    if (_mainMenu) _mainMenu->ChangeActiveMenu(Menu::Advertising);
}

} // namespace Quillmere
