#pragma once
// The event-based audio engine: makes instances of authored events by path ("event:/" + location).

#include <memory>
#include <string>

#include "engine/device/IAudioEventInstance.h"

namespace Engine {

class IAudioEngine {
public:
    virtual ~IAudioEngine() = default;

    // A new, unstarted instance. Throws std::runtime_error when the engine has no such event.
    virtual std::shared_ptr<IAudioEventInstance> CreateInstance(const std::string& eventPath) = 0;
};

} // namespace Engine
