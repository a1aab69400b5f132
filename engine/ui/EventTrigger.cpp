#include "engine/ui/EventTrigger.h"

namespace Engine {

void EventTrigger::Execute(EventTriggerType type, PointerEventData& data) {
    if (!IsActiveAndEnabled()) return;
    // A callback may add entries; run what was there when the event arrived.
    std::vector<Callback> due;
    for (const Entry& entry : _triggers) {
        if (entry.eventID == type) due.insert(due.end(), entry.callback.begin(), entry.callback.end());
    }
    for (auto& callback : due) {
        if (callback) callback(data);
    }
}

} // namespace Engine
