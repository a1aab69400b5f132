#pragma once
// The periodic save: every `frequency` seconds of game time, one queued world save. The first save
// comes one period after the start; starting again restarts the count. Main thread only.

#include "engine/runtime/Routine.h"
#include "engine/runtime/RoutineHost.h"
#include "platform/PersistenceManager.h"

namespace Tarnwick {

template <class W, class P> class SaveLoopManager {
public:
    // `routineContainer` hosts the loop; it must outlive this manager's loop (both live for the run).
    void Initialize(PersistenceManager<W, P>& persistenceManager, Engine::RoutineHost& routineContainer) {
        _persistenceManager = &persistenceManager;
        _routineContainer = &routineContainer;
    }

    void StartSaveLoop(float frequency) {
        StopSaveLoop();
        _saveLoop = _routineContainer->StartRoutine(SaveLoop(frequency));
    }
    void StopSaveLoop() {
        if (_saveLoop && _routineContainer && _routineContainer->IsRunning(_saveLoop))
            _routineContainer->StopRoutine(_saveLoop);
        _saveLoop = {};
        if (_persistenceManager) _persistenceManager->ClearSaveQueue();
    }
    bool IsRunning() const { return static_cast<bool>(_saveLoop); }

private:
    Engine::Routine SaveLoop(float frequency) {
        while (true) {
            co_await Engine::WaitForSeconds{frequency};
            _persistenceManager->QueueSave();
        }
    }

    PersistenceManager<W, P>* _persistenceManager = nullptr;
    Engine::RoutineHost* _routineContainer = nullptr;
    Engine::RoutineId _saveLoop;
};

} // namespace Tarnwick
