/*
 * Fills the reservation strip with bubbles and keeps its expand button's blinking in step with
 * them. Initialize registers the strip for a prioritized start; that start subscribes to the
 * reservation manager's events and then adds a bubble for each stored bird reservation. Creations
 * and removals both lead to a delayed check, which counts the rows under the content object and
 * starts or stops the blinking.
 */
#include "ui/menus/MiniReservationsDisplay.h"

#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "engine/runtime/DelayedCall.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/framework/MainMenu.h"
#include "ui/hud/MiniDisplayMenuButton.h"
#include "world/managers/ReservationManager.h"

namespace Quillmere {

void MiniReservationsDisplay::Initialize(UIManager& uiManager, MainMenu& mainMenu,
                                         ReservationManager& reservationManager,
                                         ReservationMiniDisplayPanel::Factory& factory,
                                         PrioritizedStartManager& startManager) {
    HUD::Initialise(uiManager);
    _mainMenu = &mainMenu;
    _reservationManager = &reservationManager;
    _factory = &factory;
    startManager.RegisterForInitWithPriority(*this, StartOrder::SoLast);
}

Engine::Routine MiniReservationsDisplay::DoPrioritizedStart() {
    _created = _reservationManager->OnReservationCreated.SubscribeScoped(
        [this](ReservationInstance& reservation) { HandleOnReservationCreated(reservation); });
    _removed = _reservationManager->OnReservationRemoved.SubscribeScoped(
        [this](ReservationInstance& reservation) { DelayedScrollviewUpdate(&reservation); });
    // Held by value, so the loop walks its own list.
    const auto stored = _reservationManager->BirdReservations();
    for (const auto& reservation : stored)
        CreateMiniReservation(*reservation);
    DelayedScrollviewUpdate();
    return {};
}

void MiniReservationsDisplay::CreateMiniReservation(ReservationInstance& reservation) {
    if (!GetSceneObject().IsActiveInHierarchy()) return;
    // The factory keeps the reservation shared: the bubble outlives this call.
    std::shared_ptr<ReservationInstance> shared;
    // The event passes a plain reference, so the owning pointer is found by comparing addresses; a
    // reservation the manager does not hold gets no bubble.
    for (const auto& stored : _reservationManager->GetReservations())
        if (stored.get() == &reservation) shared = stored;
    if (!shared) return;
    ReservationMiniDisplayPanel* bubble = _factory->Create(shared);
    // Captures the menu pointer by value and not the strip, so the tap does not depend on the
    // strip.
    if (Engine::Button* circle = bubble->CircleButton())
        circle->OnClick.Subscribe([menu = _mainMenu] { menu->ChangeActiveMenu(Menu::Reservation); });
    DelayedScrollviewUpdate();
}

// The reservation is not used; the parameter only lets the removal handler pass one. Each call
// schedules a check of its own, so several creations in a row lead to several checks, which is
// harmless because a check recounts from scratch. The handle keeps a check from touching a strip
// that has gone in the meantime.
void MiniReservationsDisplay::DelayedScrollviewUpdate(ReservationInstance* /*reservation*/) {
    Engine::DelayedCall::After(
        ScrollViewUpdateDelay,
        [strip = Engine::Handle<MiniReservationsDisplay>(this)] {
            if (strip) strip->UpdateScrollViewArrows();
        },
        Engine::Handle<Engine::HandleTarget>(this));
}

MiniDisplayMenuButton* MiniReservationsDisplay::Button() const {
    Engine::SceneObject* expand = GetSceneObject().FindChild(ExpandButtonPath);
    return expand ? expand->GetComponent<MiniDisplayMenuButton>() : nullptr;
}

std::size_t MiniReservationsDisplay::WaitingCount() const {
    const Engine::SceneObject* content = GetSceneObject().FindChild(ContentPath);
    if (!content) return 0;
    std::size_t rows = 0;
    for (std::size_t i = 0; i < content->GetChildCount(); ++i) {
        const Engine::SceneObject* row = content->GetChild(i);
        // A destroyed row can still be among the children, so it is left out along with the
        // inactive ones: of three children, one destroyed and one inactive, the count is 1.
        if (row->IsActiveSelf() && !row->IsDestroyed()) ++rows;
    }
    return rows;
}

void MiniReservationsDisplay::UpdateScrollViewArrows() {
    MiniDisplayMenuButton* button = Button();
    // Without a button, or with the strip hidden, the blinking is left as it was.
    if (!button || !GetSceneObject().IsActiveInHierarchy()) return;
    if (button->open || WaitingCount() < 2)
        button->StopFlashing();
    else
        button->StartFlashing();
}

} // namespace Quillmere
