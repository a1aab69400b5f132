/*
 * Passes a frame's tick to the derived manager's work only while its flag, false at construction,
 * is set.
 */
#include "core/services/ToggleableTickable.h"

namespace Quillmere {

void ToggleableTickable::Tick() {
    if (_canTick) DoTick();
}

} // namespace Quillmere
