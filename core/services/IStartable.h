#pragma once
// A participant of the ordered start: its start work, run by PrioritizedStartManager in priority order.

#include <memory>

#include "engine/runtime/Routine.h"

namespace Quillmere {

class IStartable {
public:
    IStartable() = default;
    IStartable(const IStartable&) : IStartable() {} // a copy is a participant of its own
    IStartable& operator=(const IStartable&) { return *this; }
    virtual ~IStartable() = default;

    // Work that continues over frames returns a routine; otherwise an empty Routine (no wait).
    virtual Engine::Routine DoPrioritizedStart() = 0;

    // Expires with the participant, so a part destroyed after it registered is passed over.
    std::weak_ptr<const void> StartLifetime() const { return _lifetime; }

private:
    std::shared_ptr<const void> _lifetime = std::make_shared<char>();
};

} // namespace Quillmere
