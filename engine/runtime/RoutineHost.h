#pragma once
// Something that runs routines: components, and plain services that have no scene object. A host's
// routines stop when it stops them or goes. Main thread only.

#include <string>

#include "engine/runtime/Routine.h"

namespace Engine {

class RoutineHost {
public:
    RoutineHost() = default;
    virtual ~RoutineHost(); // stops every routine of this host
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;

    // Runs the routine at once up to its first wait. Returns 0 (and logs) when the host cannot run
    // routines now, such as an inactive or disabled component; the routine is then dropped unrun.
    RoutineId StartRoutine(Routine routine);
    // Stopping a routine stops the routines nested in it, never one it waits for by id. Stopping a
    // routine from inside itself takes effect at its next wait.
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRunning(RoutineId id) const;

protected:
    // Why this host cannot start routines now, or empty when it can.
    virtual std::string RoutineRefusal() const { return {}; }

private:
    friend class RoutineScheduler;
    int _routineCount = 0; // running routines of this host
};

} // namespace Engine
