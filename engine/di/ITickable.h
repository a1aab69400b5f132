#pragma once
// A manager on a container's per-frame tick list (Container::BindTickable): Tick runs once per frame
// from the moment its container has started.

namespace Engine {

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

} // namespace Engine
