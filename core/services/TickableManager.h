#pragma once
// A ticking manager that takes part in the ordered start: its start step switches ticking on, so it
// never ticks before its saved state is restored. Overrides either call this last or set CanTick
// themselves.

#include "core/services/IStartable.h"
#include "core/services/ToggleableTickable.h"

namespace Quillmere {

class TickableManager : public ToggleableTickable, public IStartable {
public:
    Engine::Routine DoPrioritizedStart() override; // sets CanTick; no routine
};

} // namespace Quillmere
