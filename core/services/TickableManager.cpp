/*
 * Switches ticking on as the start step and returns an empty routine, leaving the caller nothing
 * to run.
 */
#include "core/services/TickableManager.h"

namespace Quillmere {

Engine::Routine TickableManager::DoPrioritizedStart() {
    SetCanTick(true);
    return {};
}

} // namespace Quillmere
