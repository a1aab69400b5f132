#pragma once
// The ordered start: parts register when they are injected, with a priority; Start then runs every
// registered part's start step in ascending priority (equal priorities in registration order), each
// step's routine to its end before the next step begins. A step that throws is logged as an error and
// the pass goes on with the next; a participant destroyed since it registered is passed over. One
// instance per scene container.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/services/IStartable.h"
#include "core/services/RoutineContainer.h"
#include "core/services/StartOrder.h"
#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"

namespace Quillmere {

class PrioritizedStartManager {
public:
    PrioritizedStartManager() = default;
    ~PrioritizedStartManager(); // stops a pass still running: its participants go with this scene
    PrioritizedStartManager(const PrioritizedStartManager&) = delete;
    PrioritizedStartManager& operator=(const PrioritizedStartManager&) = delete;

    static auto InjectedFields() { return std::tuple{&PrioritizedStartManager::_routineEntity}; }

    // Registration, open for the whole life of the instance. A participant registered twice throws
    // std::invalid_argument and keeps its first entry.
    void RegisterForInitWithPriority(IStartable& item, std::int32_t priority);
    void RegisterForInitWithPriority(IStartable& item, StartOrder priority) {
        RegisterForInitWithPriority(item, static_cast<std::int32_t>(priority));
    }

    // Runs a pass on the project-wide routine host; its first step runs inside this call. Every call
    // starts a new pass over everyone registered by then. `onComplete` runs after the last step.
    void Start(std::function<void()> onComplete = {});

private:
    Engine::Routine DoStart(std::function<void()> onComplete);

    RoutineContainer* _routineEntity = nullptr;
    struct Entry {
        IStartable* item;
        std::weak_ptr<const void> lifetime;
        std::int32_t priority;
    };
    std::vector<Entry> startPriority;       // registration order
    Engine::Handle<RoutineContainer> _host; // where the passes run
    std::vector<Engine::RoutineId> _passes;
};

} // namespace Quillmere
