/*
 * Enters the ordered start at StartOrder::EventsManager, where its step does no work.
 */
#include "world/managers/EventsManager.h"

#include "core/services/PrioritizedStartManager.h"

namespace Quillmere {

void EventsManager::Initialise(PrioritizedStartManager& startManager) {
    startManager.RegisterForInitWithPriority(*this, StartOrder::EventsManager);
}

} // namespace Quillmere
