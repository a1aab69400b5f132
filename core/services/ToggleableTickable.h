#pragma once
// A manager on the container's per-frame tick list that ignores its ticks until its ordered start
// has switched ticking on.

#include "engine/di/ITickable.h"

namespace Quillmere {

class ToggleableTickable : public Engine::ITickable {
public:
    // The container's per-frame call: DoTick while CanTick holds, else nothing.
    void Tick() final;

    bool CanTick() const { return _canTick; }
    void SetCanTick(bool canTick) { _canTick = canTick; }

protected:
    virtual void DoTick() = 0; // the manager's own per-frame work; it measures its own time

private:
    bool _canTick = false;
};

} // namespace Quillmere
