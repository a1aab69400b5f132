/*
 * Collects start participants and runs them as a routine on a shared host. Registration fills a
 * list, Start launches DoStart on the host, and DoStart works through a sorted copy. The ids of
 * unfinished passes are kept so the destructor can stop them.
 */
#include "core/services/PrioritizedStartManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"

namespace Quillmere {

PrioritizedStartManager::~PrioritizedStartManager() {
    if (RoutineContainer* host = _host.Get()) {
        for (Engine::RoutineId pass : _passes)
            host->StopRoutine(pass);
    }
}

void PrioritizedStartManager::RegisterForInitWithPriority(IStartable& item, std::int32_t priority) {
    // Expired entries go first, since a new participant may occupy a destroyed one's address and
    // would be rejected as a duplicate.
    std::erase_if(startPriority, [](const Entry& entry) { return entry.lifetime.expired(); });
    for (const Entry& entry : startPriority) {
        if (entry.item == &item)
            throw std::invalid_argument("An item with the same key has already been added.");
    }
    startPriority.push_back({&item, item.StartLifetime(), priority});
}

void PrioritizedStartManager::Start(std::function<void()> onComplete) {
    if (!_routineEntity)
        throw std::logic_error("PrioritizedStartManager has no routine host; it must be injected");
    _host = _routineEntity;
    std::erase_if(_passes, [this](Engine::RoutineId pass) { return !_host->IsRunning(pass); });
    Engine::RoutineId pass = _routineEntity->StartRoutine(DoStart(std::move(onComplete)));
    // A pass that finishes inside StartRoutine needs no stopping later, so it is not recorded.
    if (pass && _routineEntity->IsRunning(pass)) _passes.push_back(pass);
}

Engine::Routine PrioritizedStartManager::DoStart(std::function<void()> onComplete) {
    // The copy keeps the loop valid if a participant registers while the pass is suspended; that
    // newcomer waits for the next pass.
    auto snapshot = startPriority;
    // Priorities registered as 2, 1, -1, 1 run as -1, 1, 1, 2, with the two ones in their original
    // order.
    std::stable_sort(snapshot.begin(), snapshot.end(),
                     [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
    for (const auto& [participant, lifetime, priority] : snapshot) {
        if (lifetime.expired()) continue; // destroyed since it registered, or by an earlier step
        // One participant's failure must not keep the later ones (and "GameLoaded") from starting.
        Engine::Routine step;
        try {
            step = participant->DoPrioritizedStart();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("Ordered start step failed (priority ") +
                               std::to_string(priority) + "): " + error.what());
            continue;
        }
        if (step.IsValid()) co_await step;
    }
    if (onComplete) onComplete();
}

} // namespace Quillmere
