/*
 * Checks each request against this host before passing it to the shared scheduler, which also
 * maintains the _routineCount read here.
 */
#include "engine/runtime/RoutineHost.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/RoutineScheduler.h"

namespace Engine {

RoutineHost::~RoutineHost() {
    StopAllRoutines();
}

RoutineId RoutineHost::StartRoutine(Routine routine) {
    if (std::string refusal = RoutineRefusal(); !refusal.empty()) {
        Log::Error("Routine not started: " + refusal);
        return {};
    }
    return RoutineScheduler::Instance().Start(this, std::move(routine));
}

void RoutineHost::StopRoutine(RoutineId id) {
    // Ids that have ended or belong to another host fail this check and are ignored.
    if (RoutineScheduler::Instance().IsRunningOn(id.value, this)) RoutineScheduler::Instance().Stop(id.value);
}

void RoutineHost::StopAllRoutines() {
    // The count spares idle hosts a scheduler call.
    if (_routineCount > 0) RoutineScheduler::Instance().StopAll(this);
}

bool RoutineHost::IsRunning(RoutineId id) const {
    return RoutineScheduler::Instance().IsRunningOn(id.value, this);
}

} // namespace Engine
