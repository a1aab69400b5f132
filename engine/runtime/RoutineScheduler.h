#pragma once
// Keeps every started routine and resumes each when its wait is over. Hosts start and stop routines
// through it; the frame loop drives its two phases. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Routine.h"

namespace Engine {

class RoutineHost;

// What a started routine is waiting for.
enum class RoutineWait { None, NextFrame, Seconds, RealtimeSeconds, EndOfFrame, Until, Routine };

// One started routine: its outermost coroutine and the innermost one that is waiting.
struct RoutineTask {
    std::uint64_t id = 0;
    RoutineHost* host = nullptr; // null once the host has stopped it or gone
    Routine::Handle outer;
    Routine::Handle current;
    RoutineWait wait = RoutineWait::None;
    std::int64_t waitFrame = 0; // the frame in which the wait began
    double until = 0.0;         // seconds on the clock of the wait
    std::function<bool()> predicate;
    std::int64_t waitEndOfFrame = 0; // end-of-frame phases begun when the wait began
    std::uint64_t awaited = 0;       // the routine being waited for
    bool running = false;
    bool stopped = false; // no longer counted as running; its frame goes at its next wait
    bool ended = false;   // its frame is destroyed
};

class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    // Hosts.
    RoutineId Start(RoutineHost* host, Routine routine);
    void Stop(std::uint64_t id);
    void StopAll(RoutineHost* host);
    bool IsRunning(std::uint64_t id) const;
    bool IsRunningOn(std::uint64_t id, const RoutineHost* host) const;
    std::size_t RunningCount() const { return _byId.size(); }

    // Awaiters: the routine's current coroutine starts waiting, for the next frame and such, or for
    // another routine to end.
    void BeginWait(RoutineTask& task, RoutineWait wait);
    void BeginWaitFor(RoutineTask& task, std::uint64_t awaited);

    // Frame loop phases: after Update, and at the end of the frame.
    void ResumeAfterUpdate();
    void ResumeAtEndOfFrame();

    // Tests: stops every routine.
    void Reset();

private:
    void Resume(RoutineTask& task);
    bool IsDue(const RoutineTask& task, std::int64_t frame) const;
    void Detach(RoutineTask& task);
    void End(RoutineTask& task);
    void WakeWaitersOf(std::uint64_t id);
    // Frees the ended tasks: at the end of each frame phase, and between frames only once they are
    // half of all, so that starting and stopping stay cheap with thousands running.
    void Compact();
    void CompactIfMostlyEnded();

    std::vector<std::unique_ptr<RoutineTask>> _tasks; // in start order
    std::size_t _endedTasks = 0;                      // of _tasks, not yet freed
    std::unordered_map<std::uint64_t, RoutineTask*> _byId;
    // Who waits for whom: awaited id -> waiter ids, in the order they began; an entry whose waiter has
    // gone or waits for something else since is skipped.
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> _waitersOf;
    std::uint64_t _nextId = 1;
    std::int64_t _endOfFramePhases = 0;
    int _busy = 0; // phases and resumes in progress; ended tasks are freed once none is
};

} // namespace Engine
