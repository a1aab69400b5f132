#pragma once
// The HUD strip of waiting reservations, one bubble each, collapsed to its first row until its button
// expands it; the button blinks while the strip is closed over two or more. A bubble's tap opens the
// reservation menu.

#include <cstddef>

#include "core/data/WorldObjectInstances.h"
#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "ui/hud/HUD.h"
#include "ui/menus/ReservationMiniDisplayPanel.h"

namespace Quillmere {

class MainMenu;
class MiniDisplayMenuButton;
class PrioritizedStartManager;
class ReservationManager;

class MiniReservationsDisplay : public HUD, public IStartable {
public:
    static constexpr const char* ContentPath = "ScrollView/Viewport/Content"; // one child a bubble
    static constexpr const char* ExpandButtonPath = "ExpandButton";
    static constexpr float ScrollViewUpdateDelay = 1.0f; // seconds after a creation or removal

    // Injected: the HUD's manager, then the strip's own collaborators; starts last.
    void Initialize(UIManager& uiManager, MainMenu& mainMenu, ReservationManager& reservationManager,
                    ReservationMiniDisplayPanel::Factory& factory, PrioritizedStartManager& startManager);

    // A bubble for every stored reservation, then one for each created.
    Engine::Routine DoPrioritizedStart() override;

    // Only while the strip is active in the scene: a bubble, and the blink looked at again later.
    void CreateMiniReservation(ReservationInstance& reservation);
    void HandleOnReservationCreated(ReservationInstance& reservation) { CreateMiniReservation(reservation); }
    void DelayedScrollviewUpdate(ReservationInstance* reservation = nullptr);

    // While the strip is active: the expand button blinks while it is closed and two or more rows wait,
    // and stops otherwise.
    void UpdateScrollViewArrows();
    std::size_t WaitingCount() const;

private:
    using HUD::Initialise; // the strip's one injected method is Initialize

    MiniDisplayMenuButton* Button() const;

    MainMenu* _mainMenu = nullptr;
    ReservationManager* _reservationManager = nullptr;
    ReservationMiniDisplayPanel::Factory* _factory = nullptr;
    Engine::Subscription _created;
    Engine::Subscription _removed;
};

} // namespace Quillmere
