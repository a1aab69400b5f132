/*
 * Registers a callback on an event trigger; each call adds a separate entry, even for a type
 * already present.
 */
#include "shared/extensions/TriggerSystemExtensions.h"

namespace Tarnwick::Extensions {

void TriggerSystemExtensions::AddTrigger(Engine::EventTrigger& trigger, Engine::EventTriggerType type,
                                         Engine::EventTrigger::Callback action) {
    trigger.Triggers().push_back({type, {std::move(action)}});
}

} // namespace Tarnwick::Extensions
