#pragma once
// The calendar events' place in the ordered start. The events of the master data have no behaviour in
// this game yet, so its start step does nothing with them.

#include "core/services/IStartable.h"

namespace Quillmere {

class PrioritizedStartManager;

class EventsManager : public IStartable {
public:
    // Whether the calendar events show in the menus; nothing turns them on.
    static constexpr bool EVENTS_ENABLED = false;

    // Injected: registers for the ordered start after the tasks.
    void Initialise(PrioritizedStartManager& startManager);

    Engine::Routine DoPrioritizedStart() override { return {}; }
};

} // namespace Quillmere
