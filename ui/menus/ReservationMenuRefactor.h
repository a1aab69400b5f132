#pragma once
// The waiting reservations, one row each in the world's order, with the check-in of a row's guest into
// the nest the menu was last opened from, and a button over to the advertising campaigns. Every opening
// rebuilds the rows from the stored reservations, so a restart lists the saved ones.

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/data/WorldObjectInstances.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/MenuRefactorBase.h"
#include "ui/menus/ReservationStub.h"

namespace Engine {
class Button;
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class MainMenu;
class ReservationManager;
class TreeSlotEntity;

class ReservationMenuRefactor : public MenuRefactorBase {
public:
    static constexpr const char* AdvertisingButtonPath = "BackingMask/ButtonPanel/AdvertisingButton";
    static constexpr const char* CooldownLabelPath = "NewReservationText";

    static auto InjectedFields() {
        return std::tuple{&ReservationMenuRefactor::_reservationManager,
                          &ReservationMenuRefactor::_stubFactory, &ReservationMenuRefactor::_mainMenu,
                          &ReservationMenuRefactor::_itemShopSubPanelFactory};
    }

    // Opening. With a slot (a nest's radial menu) the slot is remembered for check-ins until the next
    // opening with a slot; without one the remembered slot stays. Both rebuild the rows.
    void OpenMenu(TreeSlotEntity& currentSlot);
    void OpenMenu() override;

    // Rows. Every stored reservation gets a row, expired or not, in the world's order.
    void RebuildItemPanels();
    void GenerateItemPanels(const std::vector<std::shared_ptr<ReservationInstance>>& reservations);
    const std::vector<Engine::Handle<ReservationStub>>& ReservationStubs() const { return _reservationStubs; }
    bool panelHasVIB = false; // a VIP among the rows of the last rebuild

    // Tappability. Rows whose guest's VIP-or-species id is listed are untappable, also rows built later,
    // until EnableReservations.
    void DisableReservations(std::optional<std::vector<std::string>> toDisable);
    void EnableReservations() { DisableReservations(std::nullopt); }

    // The first row whose guest is of species `id` or is the VIP `id`; null when none.
    Engine::RectTransform* GetBirdReservationStub(const std::string& id) const;
    Engine::Button* BuyAdvertisementButton();
    TreeSlotEntity* CurrentSlot() const { return _currentSlot.Get(); }

    Engine::Event<ReservationMenuRefactor&> OnItemPanelsRebuilt;

protected:
    void OnCreated() override;
    // The desk bell of the rows of the last rebuild.
    void OnEnable() override;

private:
    void AdPress();

    ReservationManager* _reservationManager = nullptr;
    ReservationStub::Factory* _stubFactory = nullptr;
    MainMenu* _mainMenu = nullptr;
    std::vector<Engine::Handle<ReservationStub>> _reservationStubs;
    std::optional<std::vector<std::string>> _disabledReservations;
    Engine::Handle<TreeSlotEntity> _currentSlot;
    Engine::Handle<Engine::Button> _advertisingButton;
    Engine::SceneObject* _reservationCooldownLabel = nullptr;
    Engine::Subscription _reservationCreated;
    Engine::Subscription _adPress;
};

} // namespace Quillmere
