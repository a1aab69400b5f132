#pragma once
// Wiring callbacks onto a user-interface event trigger from code.

#include "engine/ui/EventTrigger.h"

namespace Tarnwick::Extensions {

class TriggerSystemExtensions {
public:
    // Appends to `trigger` a new entry for `type` whose callback list holds `action`.
    static void AddTrigger(Engine::EventTrigger& trigger, Engine::EventTriggerType type,
                           Engine::EventTrigger::Callback action);
};

} // namespace Tarnwick::Extensions
