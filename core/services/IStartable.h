#pragma once
// A participant of the ordered start: its start work, run by PrioritizedStartManager in priority order.

#include "engine/runtime/Routine.h"

namespace Quillmere {

class IStartable {
public:
    virtual ~IStartable() = default;

    // Work that continues over frames returns a routine; otherwise an empty Routine (no wait).
    virtual Engine::Routine DoPrioritizedStart() = 0;
};

} // namespace Quillmere
